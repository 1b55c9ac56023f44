// Preloaded into zeridud-cli by tests to make the world fail where it would:
// - a write() or pwrite() to a regular file whose bytes contain the text in ZERIDUD_FAIL_WRITE_CONTAINING
// fails
//   with ENOSPC, and so does every later write to that file, as on a disk that has just filled up;
// - with ZERIDUD_FAULT_CONTAINING, a write() or pwrite() whose bytes contain that text is the mark of
//   ZERIDUD_FAULT: "killed-mid-write" writes half of those bytes and the process dies by SIGKILL;
//   "fsync-fails" lets it through and the next fsync() of that file fails with EIO; "killed-after-fsync"
//   lets it through and the process dies by SIGKILL right after the next fsync() of that file;
//   ZERIDUD_FAULT_SKIP=N passes over the first N writes that hold the text;
// - with ZERIDUD_WRITE_PIECE=N, a write() or pwrite() to a regular file takes at most N bytes (a
//   short write, as a slow or interrupted one returns), and with ZERIDUD_KILL_AT_WRITE=K the K-th
//   such call takes half of its piece and the process dies by SIGKILL there: a kill at every write.
// - with ZERIDUD_HOLD_AT_WRITE=K and ZERIDUD_HOLD_UNTIL=PATH, the K-th write() or pwrite() to a
//   regular file waits until PATH exists: a writer held half way, for another process to meet;
// - with ZERIDUD_FOLDER_FSYNC_FAILS set, fsync() of a folder fails with EIO;
// - with ZERIDUD_FLOCK_FAILS=PATH, every flock() fails with ENOLCK, as on a file system without
//   locks, and the first failure makes the file PATH, so that a test can tell when it came.
// - with ZERIDUD_NO_TMPFILE set, openat() with O_TMPFILE fails with EOPNOTSUPP and linkat() with
//   EPERM, as on FAT and exFAT.
// Other calls go through untouched.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);
using PwriteFunction = ssize_t (*)(int, const void*, size_t, off_t);
using FsyncFunction = int (*)(int);

std::atomic<int> failedFd{-1};
std::atomic<int> markedFd{-1};

bool RegularFile(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool Contains(const void* buffer, size_t count, const char* needle) {
    return needle != nullptr && *needle != '\0' &&
           memmem(buffer, count, needle, std::strlen(needle)) != nullptr;
}

const char* Fault() {
    static const char* const fault = std::getenv("ZERIDUD_FAULT");
    return fault ? fault : "";
}

size_t EnvNumber(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::strtoul(value, nullptr, 10) : 0;
}

// True, with errno ENOSPC, when the write is to fail as on a full disk.
bool DiskFull(int fd, const void* buffer, size_t count) {
    static const char* const needle = std::getenv("ZERIDUD_FAIL_WRITE_CONTAINING");
    if (needle == nullptr || *needle == '\0' || !RegularFile(fd)) return false;
    if (failedFd.load() != fd && !Contains(buffer, count, needle)) return false;
    failedFd.store(fd);
    errno = ENOSPC;
    return true;
}

// The bytes this call may take: all of them, or one piece; dies at the chosen call.
size_t Piece(int fd, size_t count) {
    static const size_t piece = EnvNumber("ZERIDUD_WRITE_PIECE");
    static const size_t killAt = EnvNumber("ZERIDUD_KILL_AT_WRITE");
    static std::atomic<size_t> calls{0};
    if (piece == 0 || count == 0 || !RegularFile(fd)) return count;
    return ++calls == killAt ? 0 : std::min(count, piece);
}

void Hold(int fd) {
    static const size_t holdAt = EnvNumber("ZERIDUD_HOLD_AT_WRITE");
    static const char* const until = std::getenv("ZERIDUD_HOLD_UNTIL");
    static std::atomic<size_t> calls{0};
    if (holdAt == 0 || until == nullptr || !RegularFile(fd) || ++calls != holdAt) return;
    struct stat st {};
    const timespec pause{0, 5000000};
    while (stat(until, &st) != 0) nanosleep(&pause, nullptr);
}

// True when the call was marked and the process must die after writing `half` of it.
bool MarkFault(int fd, const void* buffer, size_t count) {
    static const char* const needle = std::getenv("ZERIDUD_FAULT_CONTAINING");
    static std::atomic<long> skip{static_cast<long>(EnvNumber("ZERIDUD_FAULT_SKIP"))};
    if (!Contains(buffer, count, needle) || !RegularFile(fd) || skip.fetch_sub(1) > 0) return false;
    markedFd.store(fd);
    return std::strcmp(Fault(), "killed-mid-write") == 0;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    static const auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
    Hold(fd);
    if (DiskFull(fd, buffer, count)) return -1;
    if (MarkFault(fd, buffer, count)) {
        real(fd, buffer, count / 2);
        raise(SIGKILL);
    }
    const size_t piece = Piece(fd, count);
    if (piece == 0 && count != 0) {
        real(fd, buffer, std::max<size_t>(1, std::min<size_t>(count, EnvNumber("ZERIDUD_WRITE_PIECE")) / 2));
        raise(SIGKILL);
    }
    return real(fd, buffer, piece);
}

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    static const auto real = reinterpret_cast<PwriteFunction>(dlsym(RTLD_NEXT, "pwrite"));
    Hold(fd);
    if (DiskFull(fd, buffer, count)) return -1;
    if (MarkFault(fd, buffer, count)) {
        real(fd, buffer, count / 2, offset);
        raise(SIGKILL);
    }
    const size_t piece = Piece(fd, count);
    if (piece == 0 && count != 0) {
        real(fd, buffer, std::max<size_t>(1, std::min<size_t>(count, EnvNumber("ZERIDUD_WRITE_PIECE")) / 2),
             offset);
        raise(SIGKILL);
    }
    return real(fd, buffer, piece, offset);
}

extern "C" ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
    return pwrite(fd, buffer, count, offset);
}

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<FsyncFunction>(dlsym(RTLD_NEXT, "fsync"));
    static const bool foldersFail = std::getenv("ZERIDUD_FOLDER_FSYNC_FAILS") != nullptr;
    struct stat st {};
    if (foldersFail && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    int expected = fd;
    if (fd < 0 || !markedFd.compare_exchange_strong(expected, -1)) return real(fd);
    if (std::strcmp(Fault(), "fsync-fails") == 0) {
        errno = EIO;
        return -1;
    }
    const int result = real(fd);
    if (std::strcmp(Fault(), "killed-after-fsync") == 0) raise(SIGKILL);
    return result;
}

extern "C" int openat(int folder, const char* path, int flags, ...) {
    using OpenatFunction = int (*)(int, const char*, int, ...);
    static const auto real = reinterpret_cast<OpenatFunction>(dlsym(RTLD_NEXT, "openat"));
    static const bool noTmpfile = std::getenv("ZERIDUD_NO_TMPFILE") != nullptr;
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (noTmpfile && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(folder, path, flags, mode);
}

// The same function under its large-file name.
extern "C" int openat64(int folder, const char* path, int flags, ...) __attribute__((alias("openat")));

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    using LinkatFunction = int (*)(int, const char*, int, const char*, int);
    static const auto real = reinterpret_cast<LinkatFunction>(dlsym(RTLD_NEXT, "linkat"));
    if (std::getenv("ZERIDUD_NO_TMPFILE") != nullptr) {
        errno = EPERM;
        return -1;
    }
    return real(fromFolder, from, toFolder, to, flags);
}

extern "C" int flock(int fd, int operation) {
    using FlockFunction = int (*)(int, int);
    static const auto real = reinterpret_cast<FlockFunction>(dlsym(RTLD_NEXT, "flock"));
    static const char* const marker = std::getenv("ZERIDUD_FLOCK_FAILS");
    if (marker == nullptr || *marker == '\0') return real(fd, operation);
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) {
        const int made = open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (made >= 0) close(made);
    }
    errno = ENOLCK;
    return -1;
}
