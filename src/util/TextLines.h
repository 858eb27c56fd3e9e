#pragma once
// Lists of text lines: the saved-game records, hand-edited option and text files, and the
// helpers that clean them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using StringList = std::vector<std::string>;

// Where a saved record's lines go: a list of lines, or a file's text with each line followed by
// CR LF. A game saved as text is written without a string per line; a text with a drain is handed
// to it whenever it has grown past a threshold and starts again empty, so a large file goes out
// through one small buffer.
class LineSink {
public:
    // Takes the text, empties it and may throw.
    using Drain = void (*)(std::string& text, void* context);

    LineSink(StringList& lines) : list_(&lines) {}
    // Appends to the text, each line followed by CR LF.
    static LineSink Text(std::string& text) { return LineSink(&text, nullptr, nullptr); }
    // The same, the text given to the drain each time it holds drainAt bytes or more.
    static LineSink Drained(std::string& text, size_t drainAt, Drain drain, void* context)
    {
        LineSink sink(&text, drain, context);
        sink.drainAt_ = drainAt;
        return sink;
    }

    // The line as it is; the caller keeps line breaks out of it.
    void Add(std::string_view line)
    {
        if (text_) {
            text_->append(line);
            text_->append("\r\n", 2);
            DrainIfFull();
        } else {
            list_->emplace_back(line);
        }
    }
    // The text a line is appended to, or none when the lines go to a list.
    std::string* TextTarget() const { return text_; }
    // Hands the text to the drain when it has grown past the threshold; called after each line.
    void DrainIfFull() const
    {
        if (drain_ && text_->size() >= drainAt_)
            drain_(*text_, context_);
    }

private:
    LineSink(std::string* text, Drain drain, void* context) : text_(text), drain_(drain), context_(context) {}

    StringList* list_ = nullptr;
    std::string* text_ = nullptr;
    Drain drain_ = nullptr;
    void* context_ = nullptr;
    size_t drainAt_ = 0;
};

// The lines of a whole text (line ends LF or CR LF), found as they are asked for instead of all at
// once: a loader asks for them one after the other, so each is found from the one asked before.
// Counting them is the only pass over the whole text. Not for use by two threads at once.
class TextLineCursor {
public:
    explicit TextLineCursor(std::string_view text);

    size_t size() const { return count_; }
    // Line i of the text, without its line end; i below size().
    std::string_view At(size_t i) const
    {
        while (index_ < i)
            forward();
        while (index_ > i)
            backward();
        size_t end = end_;
        if (end > start_ && text_[end - 1] == '\r')
            --end;
        return text_.substr(start_, end - start_);
    }

private:
    void forward() const;
    void backward() const;

    std::string_view text_;
    size_t count_ = 0;
    // The line last asked for: its number, where it starts and where its LF (or the text) ends.
    mutable size_t index_ = 0;
    mutable size_t start_ = 0;
    mutable size_t end_ = 0;
};

// The lines a saved record is read from: a list of lines, or a whole text's lines. A span refers
// to the lines, it does not keep them.
class LineSpan {
public:
    LineSpan(const StringList& lines) : strings_(lines.data()), size_(lines.size()) {}
    LineSpan(const TextLineCursor& text) : text_(&text), size_(text.size()) {}

    size_t size() const { return size_; }
    std::string_view operator[](size_t i) const { return text_ ? text_->At(i) : std::string_view(strings_[i]); }

private:
    const std::string* strings_ = nullptr;
    const TextLineCursor* text_ = nullptr;
    size_t size_ = 0;
};

// Reads a text file into lines (line breaks "\n" or "\r\n"; a final empty line is not added).
// Throws FileOpenError naming the file when it cannot be opened.
StringList LoadTextFile(const std::string& fileName);

// The files whose size is set by what they hold (the options, the high scores, the quotations and
// their counter, the scenario list) are a few kilobytes at most; one past this limit is damaged.
constexpr std::uintmax_t kSmallTextFileLimit = std::uintmax_t{1} << 20;

// LoadTextFile for such a file: one larger than maxBytes throws FileOpenError naming it, before
// its text is read (and, for a file that cannot tell its size, once maxBytes have been read).
StringList LoadSmallTextFile(const std::string& fileName, std::uintmax_t maxBytes = kSmallTextFileLimit);

// Writes the lines, each followed by a line break, to a temporary file beside the target and
// renames it over the target, so a failed write never leaves half a file. Throws FileWriteError
// naming the file when any step fails; the old file is then untouched.
void SaveTextFile(const std::string& fileName, const StringList& lines);

// Drops lines that are empty or begin with "//" once their leading blanks are set aside.
void DropBlankAndCommentLines(StringList& lines);
// Removes the characters with codes 0 to 32 at both ends of every line.
void TrimLines(StringList& lines);
// DropBlankAndCommentLines, then TrimLines.
void CleanTextLines(StringList& lines);
// Removes and returns line 0. The caller checks that the list is not empty; an empty list throws
// std::out_of_range.
std::string PopFirstLine(StringList& lines);

// Trims the characters with codes 0 to 32 at both ends.
std::string TrimBlanks(const std::string& text);
