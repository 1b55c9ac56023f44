#include "files/working_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace zeridud {

WorkingFileLock::WorkingFileLock(const std::string& workingFile) {
    auto slash = workingFile.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : workingFile.substr(0, slash);
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    int result;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        state_ = State::Held;
    else if (errno == EWOULDBLOCK)
        state_ = State::HeldByAnother;
}

WorkingFileLock::~WorkingFileLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
}

}  // namespace zeridud
