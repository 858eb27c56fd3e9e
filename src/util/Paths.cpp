/*
 * Turns stored path texts into paths on this file system. NormalizePath makes the separators
 * uniform, ResolvePathCase walks the components and fixes each one's case against the directory
 * built so far, and ResolveInside refuses a name that leaves its folder before joining it on and
 * resolving the whole. The program folder is one process-wide string.
 */
#include "util/Paths.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "util/Errors.h"

namespace fs = std::filesystem;

bool EqualsIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Only A to Z fold to lower case; any other byte, including those above 127, must match
        // exactly.
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string NormalizePath(const std::string& stored)
{
    std::string out;
    out.reserve(stored.size());
    for (char c : stored) {
        if (c == '\\')
            c = '/';
        // A backslash becomes a slash before this check, so a backslash followed by a slash also
        // collapses to one.
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(c);
    }
    return out;
}

namespace {

std::vector<std::string> splitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// The entry of directory that matches name exactly, else without case; name itself when none.
std::string matchEntry(const std::string& directory, const std::string& name)
{
    std::error_code error;
    const fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
    // An exact name is kept without a directory scan. A failed scan keeps the name as given, and
    // of several case-insensitive matches the first the iterator yields wins.
    if (fs::exists(dir / name, error))
        return name;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (EqualsIgnoreCase(entry, name))
            return entry;
    }
    return name;
}

}  // namespace

std::string ResolvePathCase(const std::string& path)
{
    const std::string normal = NormalizePath(path);
    const bool absolute = !normal.empty() && normal.front() == '/';
    // A lone slash is not counted as trailing, since the result already starts with it.
    const bool trailing = normal.size() > 1 && normal.back() == '/';
    std::string result = absolute ? "/" : "";
    for (const std::string& part : splitComponents(normal)) {
        // Each component is matched in the directory resolved so far, where an empty result means
        // the working folder.
        std::string matched = (part == "." || part == "..") ? part : matchEntry(result, part);
        if (!result.empty() && result.back() != '/')
            result += '/';
        result += matched;
    }
    if (trailing && !result.empty() && result.back() != '/')
        result += '/';
    return result;
}

bool IsSinglePathComponent(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

std::string ResolveInside(const std::string& folder, const std::string& name)
{
    const std::string normal = NormalizePath(name);
    // Checked after normalising, so backslash forms are caught too: ..\x becomes ../x and is
    // refused. Any name whose second character is a colon counts as absolute.
    const bool driveLetter = normal.size() >= 2 && normal[1] == ':';
    if (normal.empty())
        throw PathError("an empty file name is not allowed here.");
    if (normal.front() == '/' || driveLetter)
        throw PathError("'" + name + "': an absolute path is not allowed here.");
    for (const std::string& part : splitComponents(normal))
        if (part == "..")
            throw PathError("'" + name + "': a path leading out of its folder is not allowed here.");
    std::string base = NormalizePath(folder);
    // Trailing slashes go, except from a folder of just a slash, so the join adds exactly one
    // separator.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return ResolvePathCase(base.empty() ? normal : base + "/" + normal);
}

namespace {
std::string& programFolderSlot()
{
    // A function-local static is set up on first use, so it holds "." even when called during
    // another file's static initialisation.
    static std::string folder = ".";
    return folder;
}
}  // namespace

void SetProgramFolder(const std::string& folder) { programFolderSlot() = folder.empty() ? std::string(".") : folder; }

const std::string& GetProgramFolder() { return programFolderSlot(); }
