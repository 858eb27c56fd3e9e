#include "util/TextLines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

#include "util/Errors.h"

namespace {

// The lines of a file ended by LF or CR LF, a last line without its end kept; a file larger than
// maxBytes is refused before it is read, or, when it cannot tell its size, once that much is read.
StringList readLines(const std::string& fileName, std::uintmax_t maxBytes)
{
    const auto tooLarge = [&] {
        return FileOpenError(fileName + ": the file is too large (over " + std::to_string(maxBytes) + " bytes).");
    };
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(fileName, sizeError);
    if (!sizeError && size > maxBytes)
        throw tooLarge();
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw FileOpenError(fileName + ": cannot open the file.");
    std::string text;
    if (!sizeError)
        text.reserve(static_cast<size_t>(size));
    char piece[4096];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes)
            throw tooLarge();
    }
    if (in.bad())
        throw FileOpenError(fileName + ": cannot read the file.");

    StringList lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

}  // namespace

StringList LoadTextFile(const std::string& fileName)
{
    return readLines(fileName, std::numeric_limits<std::uintmax_t>::max());
}

StringList LoadSmallTextFile(const std::string& fileName, std::uintmax_t maxBytes)
{
    return readLines(fileName, maxBytes);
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

TextLineCursor::TextLineCursor(std::string_view text) : text_(text)
{
    count_ = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    // A last line without its line end counts too.
    if (!text.empty() && text.back() != '\n')
        ++count_;
    const size_t lineFeed = text.find('\n');
    end_ = lineFeed == std::string_view::npos ? text.size() : lineFeed;
}

void TextLineCursor::forward() const
{
    start_ = end_ + 1;
    const void* lineFeed = std::memchr(text_.data() + start_, '\n', text_.size() - start_);
    end_ = lineFeed ? static_cast<size_t>(static_cast<const char*>(lineFeed) - text_.data()) : text_.size();
    ++index_;
}

void TextLineCursor::backward() const
{
    end_ = start_ - 1;
    const size_t lineFeed = end_ == 0 ? std::string_view::npos : text_.rfind('\n', end_ - 1);
    start_ = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    --index_;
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
