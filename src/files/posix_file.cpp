/*
 * Wraps file locking, writing and reading so that interrupted calls and short transfers are
 * retried here and not by the caller, and builds one comparable name for a file. The functions
 * share no state.
 */
#include "files/posix_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace zeridud::posix {

int TryLock(int fd, int kind) {
    int result;
    do {
        result = ::flock(fd, kind | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

bool WriteAllAt(int fd, std::span<const uint8_t> bytes, off_t offset) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + off_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write that moves nothing sets no errno and could repeat forever, so it is turned into
        // an error.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// `bytes` comes in sized to the expected length, and `done` must not exceed that size. A file that
// turns out shorter leaves `bytes` at its old size, so only the first `done` bytes are file
// content.
bool ReadUpTo(int fd, std::vector<uint8_t>& bytes, size_t& done, uint64_t limit) {
    for (;;) {
        uint8_t more[4096];
        const bool past = done == bytes.size();  // the file may have grown since fstat
        if (past && done >= limit) return true;
        uint8_t* into = past ? more : bytes.data() + done;
        size_t room =
            past ? static_cast<size_t>(std::min<uint64_t>(sizeof more, limit - done)) : bytes.size() - done;
        ssize_t n = ::read(fd, into, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (past) bytes.insert(bytes.end(), more, more + n);
        done += static_cast<size_t>(n);
    }
}

std::string CanonicalName(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return path;
    // Only the parent is resolved: a link in the last component must keep its own name.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(absolute.parent_path(), error);
    if (error) return absolute.lexically_normal().string();
    return (folder / absolute.filename()).string();
}

}  // namespace zeridud::posix
