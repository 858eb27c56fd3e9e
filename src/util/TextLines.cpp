#include "util/TextLines.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "util/Errors.h"
#include "util/RegularFile.h"

namespace {

// The lines of a file ended by LF or CR LF, a last line without its end kept; a file larger than
// maxBytes is refused before it is read (or, when it grows while it is read, once that much is).
StringList readLines(const std::string& fileName, std::uintmax_t maxBytes)
{
    RegularFile in(fileName);
    const auto tooLarge = [&](const std::string& size) {
        return FileOpenError(fileName + ": the file is too large (" + size + "; the limit is " +
                             std::to_string(maxBytes) + " bytes).");
    };
    if (in.Size() > maxBytes)
        throw tooLarge(std::to_string(in.Size()) + " bytes");
    std::string text;
    text.reserve(static_cast<size_t>(in.Size()));
    char piece[4096];
    for (size_t got; (got = in.Read(piece, sizeof piece)) > 0;) {
        text.append(piece, got);
        if (text.size() > maxBytes)
            throw tooLarge("it grew while it was read");
    }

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

StringList LoadTextFile(const std::string& fileName, std::uintmax_t maxBytes)
{
    return readLines(fileName, maxBytes);
}

StringList LoadSmallTextFile(const std::string& fileName, std::uintmax_t maxBytes)
{
    return readLines(fileName, maxBytes);
}

void SaveTextFile(const std::string& fileName, const StringList& lines)
{
    // A file the person has made read-only is kept, though its folder would let the rename replace
    // it. Its mode bits are asked too: access() lets the superuser write anything.
    struct stat target {};
    const bool replacing = ::stat(fileName.c_str(), &target) == 0 && S_ISREG(target.st_mode);
    if (replacing &&
        ((target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(fileName.c_str(), W_OK) != 0))
        throw FileWriteError(fileName + ": the file is read-only.");

    const std::string temporary = fileName + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out)
        throw FileWriteError(fileName + ": cannot write the file.");
    // The new file takes the place of the old one with the old one's permissions.
    bool ok = !replacing || ::fchmod(fileno(out), target.st_mode & 07777) == 0;
    for (const std::string& line : lines) {
        if (!ok)
            break;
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

void TextBuffer::Flush()
{
    if (size_ == 0)
        return;
    // Emptied first: a drain that throws leaves nothing to be handed on twice.
    const size_t size = size_;
    size_ = 0;
    ++drains_;
    drain_(data_.get(), size, context_);
}

void TextBuffer::writeLong(std::string_view bytes)
{
    Flush();
    ++drains_;
    drain_(bytes.data(), bytes.size(), context_);
}

void TextBuffer::appendLong(std::string_view line)
{
    Flush();
    ++drains_;
    drain_(line.data(), line.size(), context_);
    char* out = Cursor();
    out[0] = '\r';
    out[1] = '\n';
    Advance(2);
}

size_t MemorySource::Read(char* buffer, size_t capacity)
{
    const size_t count = std::min(capacity, bytes_.size());
    std::memcpy(buffer, bytes_.data(), count);
    bytes_.remove_prefix(count);
    return count;
}

namespace {

// Writes where each line of bytes[from, size) after an LF begins at starts[count] on, and
// counts them. Sixteen bytes at a time where the processor can, eight elsewhere: the saved
// games' lines are a few bytes long, and a call or a test per byte would cost more than the
// scan. The writes may run a few places past the count (the caller leaves room).
void findLineStarts(const char* bytes, size_t from, size_t size, uint32_t* starts, size_t& count)
{
    size_t at = from;
#if defined(__SSE2__)
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    for (; at + 16 <= size; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        const uint32_t found = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeeds)));
        const uint32_t base = static_cast<uint32_t>(at + 1);
        // A block holds one or two LFs most often: those are written without a test (a place
        // past the LFs found holds nothing that counts), the rest in a loop.
        const uint32_t second = found & (found - 1);
        uint32_t rest = second & (second - 1);
        starts[count] = base + static_cast<uint32_t>(std::countr_zero(found | 0x10000u));
        starts[count + 1] = base + static_cast<uint32_t>(std::countr_zero(second | 0x10000u));
        count += static_cast<size_t>(found != 0) + static_cast<size_t>(second != 0);
        for (; rest != 0; rest &= rest - 1)
            starts[count++] = base + static_cast<uint32_t>(std::countr_zero(rest));
    }
#else
    constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;
    constexpr uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0AULL;
    for (; at + 8 <= size; at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        // The bytes that were LFs become 0; a byte's high bit is then set in found exactly where
        // the byte is 0 (its low seven bits carry into the high bit otherwise).
        const uint64_t x = word ^ kLineFeeds;
        uint64_t found = ~(((x & kLows) + kLows) | x | kLows);
        while (found) {
            // The first byte of the word is its lowest on a little-endian machine, its highest
            // on a big-endian one.
            if constexpr (std::endian::native == std::endian::little) {
                starts[count++] = static_cast<uint32_t>(at + static_cast<size_t>(std::countr_zero(found)) / 8 + 1);
                found &= found - 1;
            } else {
                const int bit = 63 - std::countl_zero(found);
                starts[count++] = static_cast<uint32_t>(at + static_cast<size_t>(7 - bit / 8) + 1);
                found &= ~(uint64_t{1} << bit);
            }
        }
    }
#endif
    for (; at < size; ++at)
        if (bytes[at] == '\n')
            starts[count++] = static_cast<uint32_t>(at + 1);
}

// Room for the starts of a chunk of capacity bytes: one after every byte, the first, and the
// places the scan writes past its count.
constexpr size_t kStartsSlack = 18;

}  // namespace

StreamedLines::StreamedLines(ByteSource& source, size_t chunkBytes, size_t lookaheadBytes)
    : source_(source), chunkBytes_(std::max<size_t>(chunkBytes, 16)), lookaheadBytes_(lookaheadBytes)
{
}

void StreamedLines::fail(size_t line, const std::string& what) const
{
    throw RecordError("line " + std::to_string(line + 1) + ": " + what);
}

size_t StreamedLines::EndedCount() const
{
    if (!ended_)
        throw std::logic_error("the streamed text has not been read to its end");
    return nextLine_;
}

void StreamedLines::select(const Chunk& chunk)
{
    bytes_ = chunk.bytes.get();
    starts_ = chunk.starts.get();
    first_ = chunk.firstLine;
    count_ = chunk.lines();
}

void StreamedLines::release(Chunk chunk)
{
    if (spare_.size() < 2)
        spare_.push_back(std::move(chunk));
}

namespace {

template <typename Chunk>
void makeRoom(Chunk& chunk, size_t capacity)
{
    if (chunk.capacity >= capacity)
        return;
    std::unique_ptr<char[]> bytes(new char[capacity]);
    std::unique_ptr<uint32_t[]> starts(new uint32_t[capacity + kStartsSlack]);
    if (chunk.size > 0)
        std::memcpy(bytes.get(), chunk.bytes.get(), chunk.size);
    if (chunk.startCount > 0)
        std::memcpy(starts.get(), chunk.starts.get(), chunk.startCount * sizeof(uint32_t));
    chunk.bytes = std::move(bytes);
    chunk.starts = std::move(starts);
    chunk.capacity = capacity;
}

}  // namespace

bool StreamedLines::readChunk()
{
    if (ended_)
        return false;
    const Chunk* previous = chunks_.empty() ? nullptr : &chunks_.back();
    const size_t carry = previous ? previous->size - carryFrom_ : 0;
    Chunk chunk;
    if (!spare_.empty()) {
        chunk = std::move(spare_.back());
        spare_.pop_back();
    }
    chunk.size = 0;
    chunk.startCount = 0;
    makeRoom(chunk, std::max(chunkBytes_, carry * 2));
    if (carry > 0)
        std::memcpy(chunk.bytes.get(), previous->bytes.get() + carryFrom_, carry);
    chunk.size = carry;
    chunk.firstLine = nextLine_;
    chunk.starts[0] = 0;
    chunk.startCount = 1;
    size_t scanned = 0;
    for (;;) {
        try {
            while (chunk.size < chunk.capacity && !sourceEnded_) {
                const size_t got = source_.Read(chunk.bytes.get() + chunk.size, chunk.capacity - chunk.size);
                if (got == 0)
                    sourceEnded_ = true;
                chunk.size += got;
            }
        } catch (const RecordError&) {
            throw;
        } catch (const std::runtime_error& error) {
            // Named after the first line the source did not give whole.
            findLineStarts(chunk.bytes.get(), scanned, chunk.size, chunk.starts.get(), chunk.startCount);
            fail(nextLine_ + chunk.lines(), error.what());
        }
        findLineStarts(chunk.bytes.get(), scanned, chunk.size, chunk.starts.get(), chunk.startCount);
        scanned = chunk.size;
        if (chunk.startCount > 1 || sourceEnded_)
            break;
        // Not one whole line yet: the line is longer than the chunk.
        if (chunk.capacity >= kLongestLine)
            fail(nextLine_, "a line is longer than " + std::to_string(kLongestLine >> 20) + " MB");
        makeRoom(chunk, std::min(chunk.capacity * 2, kLongestLine + 1));
    }
    // The last line of the text may have no LF; it ends where the text does.
    if (sourceEnded_ && chunk.lastStart() < chunk.size)
        chunk.starts[chunk.startCount++] = static_cast<uint32_t>(chunk.size + 1);
    if (!sourceEnded_ && chunk.size - chunk.lastStart() > kLongestLine)
        fail(nextLine_ + chunk.lines(), "a line is longer than " + std::to_string(kLongestLine >> 20) + " MB");
    carryFrom_ = std::min(chunk.lastStart(), chunk.size);
    ended_ = sourceEnded_;
    if (chunk.lines() == 0) {
        release(std::move(chunk));
        return false;
    }
    nextLine_ += chunk.lines();
    chunks_.push_back(std::move(chunk));
    return true;
}

bool StreamedLines::reach(size_t i, bool failFar)
{
    if (!chunks_.empty() && i < chunks_.back().firstLine + chunks_.back().lines())
        return true;
    while (!ended_ && i >= nextLine_) {
        // Only the chunks after the line asked last count: they are held for this question alone.
        size_t ahead = 0;
        for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend() && chunk->firstLine >= first_ + count_; ++chunk)
            ahead += chunk->size;
        if (ahead > lookaheadBytes_) {
            if (!failFar)
                return false;
            fail(i, "line " + std::to_string(i + 1) + " lies too far ahead of the line read to be held");
        }
        if (!readChunk())
            break;
    }
    return i < nextLine_;
}

bool StreamedLines::find(size_t i)
{
    if (!reach(i, true))
        return false;
    if (chunks_.empty() || i < chunks_.front().firstLine)
        throw std::logic_error("line " + std::to_string(i + 1) + " of the streamed text is no longer held");
    size_t at = 0;
    while (i >= chunks_[at].firstLine + chunks_[at].lines())
        ++at;
    // One chunk before the line asked stays, and every chunk that holds one of the lines just
    // before it, for a loader that looks back over a record it has peeked at.
    for (; at > 1 && chunks_[1].firstLine + kHeldBehindLines <= i; --at) {
        release(std::move(chunks_.front()));
        chunks_.pop_front();
    }
    select(chunks_[at]);
    return true;
}

size_t StreamedLines::CountToEnd()
{
    while (readChunk())
        while (chunks_.size() > 1) {
            release(std::move(chunks_.front()));
            chunks_.pop_front();
        }
    // What was asked before may be gone.
    bytes_ = nullptr;
    starts_ = nullptr;
    first_ = 0;
    count_ = 0;
    return nextLine_;
}

size_t LineSpan::size() const
{
    if (!stream_)
        return listSize_;
    return stream_->Ended() ? stream_->EndedCount() : static_cast<size_t>(std::numeric_limits<int>::max());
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
