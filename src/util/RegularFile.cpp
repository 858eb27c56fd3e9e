/*
 * Opens a file read-only without waiting, then checks the open descriptor with fstat and keeps the
 * file only if it is regular. Otherwise the descriptor is closed and FileOpenError says what the
 * file is. Read moves its own offset through ReadAt, whose positioned reads leave that offset
 * alone.
 */
#include "util/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/Errors.h"

namespace {

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something else";
}

}  // namespace

RegularFile::RegularFile(const std::string& fileName) : name_(fileName)
{
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        throw FileOpenError(fileName + ": cannot open the file (" + std::strerror(errno) + ").");
    struct stat held {};
    if (::fstat(fd_, &held) != 0) {
        // errno is saved first because close may change it.
        const int error = errno;
        ::close(fd_);
        throw FileOpenError(fileName + ": cannot open the file (" + std::strerror(error) + ").");
    }
    if (!S_ISREG(held.st_mode)) {
        ::close(fd_);
        throw FileOpenError(fileName + ": the file is " + kindOf(held.st_mode) + ", not a regular file.");
    }
    // This size is taken once at opening; a file that grows afterwards can give Read more bytes.
    size_ = static_cast<std::uint64_t>(held.st_size);
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

size_t RegularFile::Read(char* buffer, size_t capacity)
{
    const size_t got = ReadAt(offset_, buffer, capacity);
    offset_ += got;
    return got;
}

size_t RegularFile::ReadAt(std::uint64_t offset, char* buffer, size_t capacity) const
{
    size_t total = 0;
    while (total < capacity) {
        // pread may return fewer bytes than asked, so the loop goes on until capacity or the end;
        // an interrupted call is retried.
        const ssize_t got = ::pread(fd_, buffer + total, capacity - total, static_cast<off_t>(offset + total));
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileOpenError(name_ + ": cannot read the file (" + std::strerror(errno) + ").");
        }
        total += static_cast<size_t>(got);
    }
    return total;
}

int RegularFile::Release()
{
    const int fd = fd_;
    // With -1 stored, the destructor no longer closes the descriptor.
    fd_ = -1;
    return fd;
}
