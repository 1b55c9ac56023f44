// Preloaded into zeridud-cli by tests: a write() to a regular file whose bytes contain the text in
// ZERIDUD_FAIL_WRITE_CONTAINING fails with ENOSPC, and so does every later write to that file, as on
// a disk that has just filled up. Other writes go through untouched.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

std::atomic<int> failedFd{-1};

bool RegularFile(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    static const auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
    static const char* const needle = std::getenv("ZERIDUD_FAIL_WRITE_CONTAINING");
    if (needle != nullptr && *needle != '\0' && RegularFile(fd)) {
        const bool full =
            failedFd.load() == fd || memmem(buffer, count, needle, std::strlen(needle)) != nullptr;
        if (full) {
            failedFd.store(fd);
            errno = ENOSPC;
            return -1;
        }
    }
    return real(fd, buffer, count);
}
