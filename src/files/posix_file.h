#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zeridud::posix {

// Closes the descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(other.Release()) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) reset(other.Release());
        return *this;
    }
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int Release() { return std::exchange(fd_, -1); }
    // Closes now and reports the result: on some file systems a failed write shows only here.
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// flock(kind | LOCK_NB), again after a signal: 0 when taken, else errno (EWOULDBLOCK: another open
// file holds it).
int TryLock(int fd, int kind = LOCK_EX);

// Every byte at `offset`, or false with errno set.
bool WriteAllAt(int fd, std::span<const uint8_t> bytes, off_t offset);

// Reads into `bytes` from `done` on until the end of the file or `limit` bytes in all; returns false
// with errno set on a read error. Past the expected size it reads through a small buffer, so that
// seeing the end costs no allocation.
bool ReadUpTo(int fd, std::vector<uint8_t>& bytes, size_t& done, uint64_t limit);

// `path` made absolute with its folder's links resolved (as far as the folder exists), the name
// itself kept: every way of naming one file gives the same name.
std::string CanonicalName(const std::string& path);

}  // namespace zeridud::posix
