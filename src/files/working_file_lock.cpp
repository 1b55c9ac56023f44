#include "files/working_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include "files/posix_file.h"

namespace zeridud {

namespace {

std::mutex registryMutex;
std::vector<WorkingFileLock*> registry;

std::string AbsoluteName(const std::string& path) {
    if (path.starts_with('/')) return path;
    char folder[4096];
    if (!::getcwd(folder, sizeof folder)) return path;
    return std::string(folder) + "/" + path;
}

bool IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

WorkingFileLock::WorkingFileLock(const std::string& workingFile)
    : workingFile_(workingFile), absoluteName_(AbsoluteName(workingFile)), wasLink_(IsLink(workingFile)) {
    if (auto real = ResolveLinks(workingFile)) {
        realFile_ = *real;
        for (int attempt = 0; attempt < 10 && !TryLock(); ++attempt) {
        }
    }
    std::lock_guard guard(registryMutex);
    registry.push_back(this);
}

WorkingFileLock::~WorkingFileLock() {
    {
        std::lock_guard guard(registryMutex);
        std::erase(registry, this);
    }
    Release();
}

void WorkingFileLock::Release() {
    if (fileFd_ >= 0) ::close(fileFd_);  // releases the lock
    if (folderFd_ >= 0) ::close(folderFd_);
    fileFd_ = folderFd_ = -1;
}

// An editor that finds no file locks the folder in its place. A shared hold on the folder stops one
// while this editor's file is away: moved aside as damaged at the start and not yet stored again.
void WorkingFileLock::HoldFolderShared() {
    int code = 0;
    if (folderFd_ < 0) {
        if (auto place = WalkToPlace(realFile_, LastLink::Refuse, code))
            folderFd_ = OpenFolderForReading(*place).Release();
    }
    if (folderFd_ >= 0 && posix::TryLock(folderFd_, LOCK_SH) != 0) {
        ::close(folderFd_);
        folderFd_ = -1;
    }
}

bool WorkingFileLock::TryLock() {
    Release();
    state_ = State::Unavailable;
    identity_ = {};
    int code = 0;
    auto place = WalkToPlace(realFile_, LastLink::Refuse, code);
    if (!place) return true;
    int fd =
        ::openat(place->folder.get(), place->name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat locked {};
        struct stat now {};
        if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            ::close(fd);
            return true;
        }
        identity_ = {locked.st_dev, locked.st_ino};
        if (int error = posix::TryLock(fd); error != 0) {
            ::close(fd);
            if (error == EWOULDBLOCK) state_ = State::HeldByAnother;
            return true;
        }
        // A store of the other editor may have put a new file under the name meanwhile.
        if (!StatPlace(*place, now) || FileIdentity{now.st_dev, now.st_ino} != identity_) {
            ::close(fd);
            return false;
        }
        fileFd_ = fd;
        state_ = State::Held;
        HoldFolderShared();
        return true;
    }
    if (errno != ENOENT) {
        struct stat st {};
        if (StatPlace(*place, st)) identity_ = {st.st_dev, st.st_ino};
        return true;
    }
    folderFd_ = OpenFolderForReading(*place).Release();
    if (folderFd_ < 0) return true;
    if (int error = posix::TryLock(folderFd_); error != 0) {
        if (error == EWOULDBLOCK) state_ = State::HeldByAnother;
        return true;
    }
    struct stat st {};
    if (StatPlace(*place, st)) return false;  // made meanwhile: lock the file instead
    state_ = State::Held;
    return true;
}

bool WorkingFileLock::Write(std::span<const uint8_t> bytes, int* errorCode, WriteOptions options) {
    // Links that could not be followed at start are refused again, with their reason.
    if (realFile_.empty()) return WriteFileAtomically(workingFile_, bytes, errorCode, options);

    auto fail = [&](int code) {
        if (errorCode) *errorCode = code;
        return false;
    };
    const bool isLink = IsLink(workingFile_);
    if (isLink != wasLink_) return fail(SwappedFileError);
    if (isLink) {
        int code = 0;
        auto now = ResolveLinks(workingFile_, &code);
        if (!now) return fail(code);
        if (*now != realFile_) return fail(SwappedFileError);
    }
    int newFd = -1;
    FileIdentity newIdentity;
    options.followLinks = false;
    options.expected = identity_;
    options.beforeReplace = [&](int fd) {
        struct stat st {};
        if (::fstat(fd, &st) == 0) newIdentity = {st.st_dev, st.st_ino};
        // Nobody else knows the new file yet, so the lock on it is ours before it takes the name.
        if (state_ == State::Held && posix::TryLock(fd) == 0) newFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    };
    if (!WriteFileAtomically(realFile_, bytes, errorCode, options)) {
        if (newFd >= 0) ::close(newFd);
        return false;
    }
    if (newIdentity.inode != 0) {  // replaced through a new file, not written in place
        identity_ = newIdentity;
        if (newFd >= 0) {
            ::close(fileFd_);
            fileFd_ = newFd;
            HoldFolderShared();  // the folder no longer stands in for the file
        }
    }
    return true;
}

WorkingFileLock* WorkingFileLock::Guarding(const std::string& path) {
    const std::string name = AbsoluteName(path);
    std::lock_guard guard(registryMutex);
    auto found = std::find_if(registry.begin(), registry.end(),
                              [&](auto* lock) { return lock->absoluteName_ == name; });
    return found == registry.end() ? nullptr : *found;
}

}  // namespace zeridud
