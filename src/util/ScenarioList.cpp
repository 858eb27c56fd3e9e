#include "util/ScenarioList.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "util/Errors.h"
#include "util/Paths.h"

namespace fs = std::filesystem;

namespace {

// A list of thousands of bad entries must still give a message that fits on the screen: the first
// problems are spelled out and the rest counted.
constexpr size_t kSpelledOutProblems = 10;
// An entry is shown in a message up to this many characters.
constexpr size_t kShownEntryCharacters = 60;

bool containsIgnoringCase(const StringList& list, const std::string& name)
{
    return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return EqualsIgnoreCase(entry, name); });
}

// The length of the well-formed UTF-8 sequence at text[at], or 0 when there is none (a stray or
// overlong byte, a surrogate, a code point past U+10FFFF, a cut-off sequence).
size_t utf8SequenceLength(const std::string& text, size_t at, char32_t& codePoint)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    codePoint = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    return length;
}

// Control characters, and the invisible marks that reorder or hide the text around them.
bool isPrintable(char32_t c)
{
    return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && !(c >= 0x200B && c <= 0x200F) &&
           !(c >= 0x2028 && c <= 0x202E) && !(c >= 0x2060 && c <= 0x206F) && c != 0xFEFF;
}

// An entry as a message shows it: letters of any script are kept, every byte or character that
// cannot be shown becomes "?", and a long entry is cut short with "...".
std::string shownEntry(const std::string& entry)
{
    std::string shown;
    size_t characters = 0;
    for (size_t at = 0; at < entry.size();) {
        if (characters == kShownEntryCharacters)
            return shown + "...";
        char32_t codePoint = 0;
        const size_t length = utf8SequenceLength(entry, at, codePoint);
        if (length > 0 && isPrintable(codePoint))
            shown.append(entry, at, length);
        else
            shown += '?';
        at += length > 0 ? length : 1;
        ++characters;
    }
    return shown;
}

}  // namespace

std::string LoadScenarioList(StringList& lines, const std::string& fileName, const std::string& scenariosFolder)
{
    lines.clear();
    // One line per problem, each said once however often its entry is written.
    StringList problems;
    std::set<std::string> reported;
    const auto report = [&](const std::string& problem) {
        if (reported.insert(problem).second && problems.size() < kSpelledOutProblems)
            problems.push_back(problem);
    };
    StringList listed;
    try {
        listed = LoadSmallTextFile(ResolvePathCase(fileName));
    } catch (const FileOpenError& error) {
        report(error.what());
    }
    CleanTextLines(listed);
    for (std::string& entry : listed) {
        if (!entry.empty() && (entry.back() == '/' || entry.back() == '\\'))
            entry.pop_back();
        // Each entry names one folder inside the scenarios folder, nothing else.
        if (!IsSinglePathComponent(entry)) {
            report(fileName + ": '" + shownEntry(entry) + "' is not a scenario folder name.");
            continue;
        }
        std::error_code typeError;
        if (!fs::is_directory(ResolvePathCase(scenariosFolder + "/" + entry), typeError)) {
            report(fileName + ": there is no scenario folder '" + shownEntry(entry) + "'.");
            continue;
        }
        lines.push_back(entry);
    }

    StringList further;
    std::error_code error;
    for (fs::directory_iterator it(ResolvePathCase(scenariosFolder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;
        std::error_code typeError;
        if (!it->is_directory(typeError))
            continue;
        if (!containsIgnoringCase(lines, name) && !containsIgnoringCase(further, name))
            further.push_back(name);
    }
    std::sort(further.begin(), further.end());
    lines.insert(lines.end(), further.begin(), further.end());

    if (reported.size() > problems.size())
        problems.push_back("and " + std::to_string(reported.size() - problems.size()) + " more.");
    std::string text;
    for (const std::string& problem : problems)
        text += (text.empty() ? "" : "\n") + problem;
    return text;
}
