#pragma once
// A file opened for reading only when it is a regular file. A named pipe would hold the opening
// (or the first read) until some other program writes to it, a device such as a source of zeros
// never ends, and a folder has no bytes: every file the program reads is one the person can have
// put anything in place of, so each is opened without waiting and checked on the open descriptor
// (what is checked is then what is read) before a byte of it is read.

#include <cstddef>
#include <cstdint>
#include <string>

class RegularFile {
public:
    // Opens fileName. Throws FileOpenError naming it when it cannot be opened or is not a
    // regular file, saying what it is instead.
    explicit RegularFile(const std::string& fileName);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    const std::string& Name() const { return name_; }
    // The size at opening.
    std::uint64_t Size() const { return size_; }
    // Reads the next bytes, at most capacity; 0 only at the end. Throws FileOpenError naming the
    // file when the bytes cannot be read.
    size_t Read(char* buffer, size_t capacity);
    // Reads at most capacity bytes from offset without moving the position of Read; fewer only at
    // the end.
    size_t ReadAt(std::uint64_t offset, char* buffer, size_t capacity) const;
    // Hands the descriptor to the caller, who closes it.
    int Release();

private:
    std::string name_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t offset_ = 0;
};
