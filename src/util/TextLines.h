#pragma once
// Lists of text lines: the saved-game records, hand-edited option and text files, and the
// helpers that clean them.

#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using StringList = std::vector<std::string>;

class DecimalTexts;

// A text written in pieces: lines are formatted straight into its bytes, and whenever it holds
// drainAt bytes or more they are handed to the drain and it starts again empty, so a large file
// goes out through one small buffer.
class TextBuffer {
public:
    // Takes the bytes written so far; may throw.
    using Drain = void (*)(const char* data, size_t size, void* context);
    // The room there always is past the threshold: a line up to this long (with its CR LF) is
    // written without a test.
    static constexpr size_t kRoom = 4096;

    TextBuffer(size_t drainAt, Drain drain, void* context)
        : data_(new char[drainAt + kRoom]), drainAt_(drainAt), drain_(drain), context_(context)
    {
    }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    // Where the next line goes; kRoom bytes are free there.
    char* Cursor() { return data_.get() + size_; }
    // The next line is written at the cursor, count bytes with its CR LF.
    void Advance(size_t count)
    {
        size_ += count;
        if (size_ >= drainAt_)
            Flush();
    }
    // The line and CR LF.
    void Append(std::string_view line)
    {
        if (line.size() + 2 > kRoom) {
            appendLong(line);
            return;
        }
        char* out = Cursor();
        if (!line.empty())
            std::memcpy(out, line.data(), line.size());
        out[line.size()] = '\r';
        out[line.size() + 1] = '\n';
        Advance(line.size() + 2);
    }
    // Bytes as they are, line ends included.
    void Write(std::string_view bytes)
    {
        if (bytes.size() > kRoom) {
            writeLong(bytes);
            return;
        }
        if (!bytes.empty())
            std::memcpy(Cursor(), bytes.data(), bytes.size());
        Advance(bytes.size());
    }
    // Hands what is written to the drain.
    void Flush();
    // Where the next bytes go, and how many times the buffer has been drained: bytes written
    // since a mark, with no drain since, are still there to be read back.
    size_t Mark() const { return size_; }
    uint64_t Drains() const { return drains_; }
    std::string_view Since(size_t mark) const { return std::string_view(data_.get() + mark, size_ - mark); }

private:
    void appendLong(std::string_view line);
    void writeLong(std::string_view bytes);

    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
    uint64_t drains_ = 0;
    size_t drainAt_;
    Drain drain_;
    void* context_;
};

// Where a saved record's lines go: a list of lines, a text growing in a string, or a text buffer
// that drains as it fills; each line of a text followed by CR LF.
class LineSink {
public:
    LineSink(StringList& lines) : list_(&lines) {}
    static LineSink Text(std::string& text)
    {
        LineSink sink;
        sink.text_ = &text;
        return sink;
    }
    static LineSink Buffered(TextBuffer& buffer)
    {
        LineSink sink;
        sink.buffer_ = &buffer;
        return sink;
    }

    // The line as it is; the caller keeps line breaks out of it.
    void Add(std::string_view line) const
    {
        if (buffer_) {
            buffer_->Append(line);
        } else if (text_) {
            text_->append(line);
            text_->append("\r\n", 2);
        } else {
            list_->emplace_back(line);
        }
    }
    // Lines written before into a text (each followed by CR LF), as they are.
    void AddLines(std::string_view text) const
    {
        if (buffer_) {
            buffer_->Write(text);
        } else if (text_) {
            text_->append(text);
        } else {
            for (size_t at = 0; at < text.size();) {
                const size_t end = text.find("\r\n", at);
                list_->emplace_back(text.substr(at, end - at));
                if (end == std::string_view::npos)
                    break;
                at = end + 2;
            }
        }
    }
    // The string or the buffer a line is written into; none when the lines go to a list.
    std::string* TextTarget() const { return text_; }
    TextBuffer* BufferTarget() const { return buffer_; }
    // The same sink, remembering the texts of the numbers it writes in texts.
    LineSink RememberingDecimals(DecimalTexts& texts) const
    {
        LineSink sink = *this;
        sink.decimals_ = &texts;
        return sink;
    }
    DecimalTexts* Decimals() const { return decimals_; }

private:
    LineSink() = default;

    StringList* list_ = nullptr;
    std::string* text_ = nullptr;
    TextBuffer* buffer_ = nullptr;
    DecimalTexts* decimals_ = nullptr;
};

// Where a streamed text's bytes come from: a file, a decompressor, a text in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Copies the next bytes, at most capacity, into buffer and returns how many; 0 only at the
    // end. Throws (a std::runtime_error) when the bytes cannot be had.
    virtual size_t Read(char* buffer, size_t capacity) = 0;
};

// The bytes of a text held in memory.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    size_t Read(char* buffer, size_t capacity) override;

private:
    std::string_view bytes_;
};

// The lines of a text (line ends LF or CR LF) read from a source as a loader asks for them, so a
// text of any length is never held whole: a few chunks around the line asked last, and the lines
// ahead that a count has been checked against, are all that is kept. Lines are numbered from 0
// over the whole text. Not for use by two threads at once.
class StreamedLines {
public:
    // A chunk the source is read in (a line longer than a chunk gets a larger one).
    static constexpr size_t kChunkBytes = size_t{1} << 20;
    // How much text may be held ahead of the line asked last to answer Has; a count that needs
    // more is refused.
    static constexpr size_t kLookaheadBytes = size_t{64} << 20;
    // A longer line is refused as damage.
    static constexpr size_t kLongestLine = size_t{16} << 20;
    // How many lines before the one asked last stay held whatever the chunks: a loader may peek
    // at a record's lines and then read the record again from its start.
    static constexpr size_t kHeldBehindLines = 64;

    explicit StreamedLines(ByteSource& source, size_t chunkBytes = kChunkBytes,
                           size_t lookaheadBytes = kLookaheadBytes);
    StreamedLines(const StreamedLines&) = delete;
    StreamedLines& operator=(const StreamedLines&) = delete;

    // Whether line i exists, reading ahead to it when needed. Throws RecordError naming the line
    // when the source fails, a line is too long or line i lies too far ahead to be held.
    bool Has(size_t i)
    {
        return (i >= first_ && i - first_ < count_) || reach(i, true);
    }
    // The same, except that a line too far ahead to be held counts as missing: a count of the
    // items that follow is checked with it, and one that needs lines that far ahead is damage to
    // be refused at the count's own line, as a count past the end of a shorter text is.
    bool HasWithinReach(size_t i)
    {
        return (i >= first_ && i - first_ < count_) || reach(i, false);
    }
    // Line i without its line end, or false when the text has fewer lines. The line stays valid
    // until a line a chunk or more further on is asked for. A line before the chunk before the
    // one asked last, and more than kHeldBehindLines before it, is no longer held: asking for it
    // throws std::logic_error.
    bool Get(size_t i, std::string_view& line)
    {
        if (i - first_ >= count_ && !find(i))
            return false;
        return Held(i, line);
    }
    // Line i when the chunk of the line asked last holds it, without reading or letting go of
    // anything; false otherwise.
    bool Held(size_t i, std::string_view& line) const
    {
        if (i - first_ >= count_)
            return false;
        const char* begin = bytes_ + starts_[i - first_];
        const char* end = bytes_ + starts_[i - first_ + 1] - 1;
        if (end > begin && end[-1] == '\r')
            --end;
        line = std::string_view(begin, static_cast<size_t>(end - begin));
        return true;
    }
    // The bytes of lines first to end - 1 with their line ends, when the chunk of the line asked
    // last holds them all, as Held does; false otherwise.
    bool Bytes(size_t first, size_t end, std::string_view& bytes) const
    {
        if (first < first_ || first >= end || end - first_ > count_)
            return false;
        bytes = std::string_view(bytes_ + starts_[first - first_], starts_[end - first_] - starts_[first - first_]);
        return true;
    }
    // Whether the text has been read to its end, and then its number of lines.
    bool Ended() const { return ended_; }
    size_t EndedCount() const;
    // Reads the rest of the source; the number of lines of the whole text.
    size_t CountToEnd();

private:
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        size_t capacity = 0;
        size_t size = 0;
        // The number of the chunk's first line; starts[k] is where line firstLine + k begins,
        // and starts[lines] one past the end of its last line's LF (or of the text). There is
        // room for a start after every byte and a few more.
        size_t firstLine = 0;
        std::unique_ptr<uint32_t[]> starts;
        size_t startCount = 0;
        size_t lines() const { return startCount == 0 ? 0 : startCount - 1; }
        size_t lastStart() const { return starts[startCount - 1]; }
    };

    // Reads ahead to line i; false when the text ends before it, or (unless failFar) when it lies
    // too far ahead to be held.
    bool reach(size_t i, bool failFar);
    bool find(size_t i);
    // Reads the next chunk; false at the end of the text.
    bool readChunk();
    void select(const Chunk& chunk);
    // Chunks no longer needed are kept for the next ones: fresh memory for every chunk would
    // cost as much as reading it.
    void release(Chunk chunk);
    [[noreturn]] void fail(size_t line, const std::string& what) const;

    ByteSource& source_;
    size_t chunkBytes_;
    size_t lookaheadBytes_;
    std::deque<Chunk> chunks_;
    std::vector<Chunk> spare_;
    // The bytes after the last complete line of the newest chunk, carried into the next one.
    size_t carryFrom_ = 0;
    bool sourceEnded_ = false;
    bool ended_ = false;
    size_t nextLine_ = 0;
    // The chunk of the line asked last.
    const char* bytes_ = nullptr;
    const uint32_t* starts_ = nullptr;
    size_t first_ = 0;
    size_t count_ = 0;
};

// The lines a saved record is read from: a list of lines, or a streamed text. A span refers to
// the lines, it does not keep them.
class LineSpan {
public:
    LineSpan(const StringList& lines) : strings_(lines.data()), listSize_(lines.size()) {}
    LineSpan(StreamedLines& text) : stream_(&text) {}

    // A list's size. A stream's number of lines once it has been read to its end; before that a
    // bound (the largest int) that only says more lines may follow: ask Has.
    size_t size() const;
    bool Has(size_t i) const { return stream_ ? stream_->Has(i) : i < listSize_; }
    // Whether line i exists and, in a streamed text, lies near enough to be held (see
    // StreamedLines::HasWithinReach).
    bool HasWithinReach(size_t i) const { return stream_ ? stream_->HasWithinReach(i) : i < listSize_; }
    // Line i, or false past the end.
    bool Get(size_t i, std::string_view& line) const
    {
        if (stream_)
            return stream_->Get(i, line);
        if (i >= listSize_)
            return false;
        line = strings_[i];
        return true;
    }
    // Line i of a list; of a streamed text only when held at hand (see StreamedLines::Held).
    bool Held(size_t i, std::string_view& line) const
    {
        if (stream_)
            return stream_->Held(i, line);
        return Get(i, line);
    }
    // The bytes of lines first to end - 1 of a streamed text, line ends included, when they are
    // held together (see StreamedLines::Bytes); false for a list.
    bool Bytes(size_t first, size_t end, std::string_view& bytes) const
    {
        return stream_ && stream_->Bytes(first, end, bytes);
    }
    // Line i; empty past the end of a stream (a list's size must be kept to).
    std::string_view operator[](size_t i) const
    {
        std::string_view line;
        if (stream_)
            stream_->Get(i, line);
        else
            line = strings_[i];
        return line;
    }

private:
    const std::string* strings_ = nullptr;
    size_t listSize_ = 0;
    StreamedLines* stream_ = nullptr;
};

// Reads a text file into lines (line breaks "\n" or "\r\n"; a final empty line is not added).
// Throws FileOpenError naming the file when it cannot be opened, is not a regular file (a named
// pipe, a device, a folder) or is larger than maxBytes, the last before its text is read and
// naming its size and the limit.
StringList LoadTextFile(const std::string& fileName,
                        std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

// The files whose size is set by what they hold (the options, the high scores, the quotations and
// their counter, the scenario list) are a few kilobytes at most; one past this limit is damaged.
constexpr std::uintmax_t kSmallTextFileLimit = std::uintmax_t{1} << 20;

// LoadTextFile with the small files' limit.
StringList LoadSmallTextFile(const std::string& fileName, std::uintmax_t maxBytes = kSmallTextFileLimit);

// Writes the lines, each followed by a line break, to a temporary file beside the target and
// renames it over the target, so a failed write never leaves half a file; a file written over
// keeps its permissions. A target file that is read-only (by its mode bits, whoever writes) is
// refused. Throws FileWriteError naming the file when any step fails or the target is refused;
// the old file is then untouched.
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
