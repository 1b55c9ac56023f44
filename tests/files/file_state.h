#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace zeridud::test {

// What a test compares of a file before and after a call, without reading a 2 GB one.
struct FileState {
    bool exists = false;
    mode_t type = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::vector<uint8_t> bytes;  // of a regular file up to 1 MiB
    bool operator==(const FileState&) const = default;
};

inline FileState StateOf(const std::string& path) {
    FileState state;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return state;
    state.exists = true;
    state.type = st.st_mode & S_IFMT;
    state.inode = st.st_ino;
    state.size = st.st_size;
    if (S_ISREG(st.st_mode) && st.st_size <= (1 << 20)) state.bytes = ReadBytes(path);
    return state;
}

inline void PrintTo(const FileState& s, std::ostream* out) {
    *out << (s.exists ? "type " + std::to_string(s.type) + ", " + std::to_string(s.size) + " bytes"
                      : "missing");
}

// A file of `size` bytes that takes no room on disk.
inline void MakeSparseFile(const std::string& path, off_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::ftruncate(fd, size) != 0) throw std::runtime_error("cannot make " + path);
    ::close(fd);
}

inline void MakeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("cannot make " + path);
}

// A user without root's right to write anything: permission cases run as this user.
inline uid_t UnprivilegedUid() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }
inline gid_t UnprivilegedGid() { return ::geteuid() == 0 ? 65534 : ::getegid(); }

// Runs `work` in a child process as root (the caller is root) and returns its result.
inline int RunAsRoot(const std::function<int()>& work) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(work());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs `work` in a child process as UnprivilegedUid() and returns its result (-1 when the child
// could not run it).
inline int RunUnprivileged(const std::function<int()>& work) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                                 ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace zeridud::test
