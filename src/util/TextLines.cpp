#include "util/TextLines.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

#include "util/Errors.h"

StringList LoadTextFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw FileOpenError(fileName + ": cannot open the file.");
    StringList lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
    }
    if (in.bad())
        throw FileOpenError(fileName + ": cannot read the file.");
    return lines;
}

void SaveTextFile(const std::string& fileName, const StringList& lines)
{
    const std::string temporary = fileName + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out)
        throw FileWriteError(fileName + ": cannot write the file.");
    bool ok = true;
    for (const std::string& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size() || std::fputc('\n', out) == EOF) {
            ok = false;
            break;
        }
    }
    ok = (std::fflush(out) == 0) && ok;
    ok = (::fsync(fileno(out)) == 0) && ok;
    ok = (std::fclose(out) == 0) && ok;
    if (!ok || std::rename(temporary.c_str(), fileName.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw FileWriteError(fileName + ": cannot write the file.");
    }
}

namespace {
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string TrimBlanks(const std::string& text)
{
    size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

void DropBlankAndCommentLines(StringList& lines)
{
    for (size_t i = lines.size(); i-- > 0;) {
        const std::string& line = lines[i];
        size_t first = 0;
        while (first < line.size() && isBlank(line[first]))
            ++first;
        if (first == line.size() || line.compare(first, 2, "//") == 0)
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TrimLines(StringList& lines)
{
    for (size_t i = lines.size(); i-- > 0;)
        lines[i] = TrimBlanks(lines[i]);
}

void CleanTextLines(StringList& lines)
{
    DropBlankAndCommentLines(lines);
    TrimLines(lines);
}

std::string PopFirstLine(StringList& lines)
{
    if (lines.empty())
        throw std::out_of_range("List index out of bounds (0)");
    std::string first = std::move(lines.front());
    lines.erase(lines.begin());
    return first;
}
