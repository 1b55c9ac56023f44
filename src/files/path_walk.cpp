#include "files/path_walk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

namespace zeridud {

namespace {

using posix::Fd;

constexpr int MaxLinkHops = 40;

std::deque<std::string> Components(const std::string& path) {
    std::deque<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = slash + 1;
    }
    return parts;
}

// O_PATH: a folder the user may pass through but not list (a 0711 home) is walked all the same.
int OpenFolderAt(int at, const char* name) {
    return ::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The kernel's protected_symlinks rule: in a sticky world-writable folder, only links of the
// follower or of the folder's owner are followed.
bool SafeToFollow(int folder, const struct stat& link) {
    struct stat st {};
    if (::fstat(folder, &st) != 0) return false;
    if ((st.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
}

std::string Joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// The folder part of a walked path, for messages.
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Reads the link `name` in `folder`, when it may be followed, and puts its target's components in
// front of the rest of the walk. False with `code` set otherwise.
bool FollowLink(Fd& folder, std::string& shown, const std::string& name, const struct stat& st,
                std::deque<std::string>& rest, int& hops, int& code) {
    if (++hops > MaxLinkHops) {
        code = ELOOP;
        return false;
    }
    if (!SafeToFollow(folder.get(), st)) {
        code = UnsafeLinkError;
        return false;
    }
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t n = ::readlinkat(folder.get(), name.c_str(), target.data(), target.size());
    if (n < 0 || size_t(n) >= target.size()) {
        code = n < 0 ? errno : EIO;
        return false;
    }
    target.resize(size_t(n));
    if (target.empty()) {
        code = ENOENT;
        return false;
    }
    if (target.starts_with('/')) {
        folder.reset(OpenFolderAt(AT_FDCWD, "/"));
        shown.assign(1, '/');
        if (folder.get() < 0) {
            code = errno;
            return false;
        }
    }
    auto parts = Components(target);
    if (target.ends_with('/') || target.ends_with("/.") || target == ".") parts.emplace_back(".");
    rest.insert(rest.begin(), parts.begin(), parts.end());
    return true;
}

}  // namespace

std::optional<PathPlace> WalkToPlace(const std::string& path, LastLink last, int& code) {
    if (path.empty()) {
        code = ENOENT;
        return std::nullopt;
    }
    const bool absolute = path.starts_with('/');
    Fd folder(OpenFolderAt(AT_FDCWD, absolute ? "/" : "."));
    if (folder.get() < 0) {
        code = errno;
        return std::nullopt;
    }
    std::string shown = absolute ? "/" : "";
    auto rest = Components(path);
    if (path.ends_with('/') || rest.empty()) {
        code = EISDIR;
        return std::nullopt;
    }
    int hops = 0;
    while (!rest.empty()) {
        std::string part = std::move(rest.front());
        rest.pop_front();
        if (part == ".") {
            if (rest.empty()) {
                code = EISDIR;
                return std::nullopt;
            }
            continue;
        }
        const bool isLast = rest.empty();
        if (isLast && part != "..") {
            struct stat st {};
            if (last == LastLink::Follow &&
                ::fstatat(folder.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
                if (!FollowLink(folder, shown, part, st, rest, hops, code)) return std::nullopt;
                if (rest.back() == ".") {  // the link names a folder
                    code = EISDIR;
                    return std::nullopt;
                }
                continue;
            }
            std::string walked = Joined(shown, part);
            return PathPlace{std::move(folder), std::move(part), std::move(walked)};
        }
        if (isLast) {  // ".." names a folder, never a file
            code = EISDIR;
            return std::nullopt;
        }
        int next = OpenFolderAt(folder.get(), part.c_str());
        if (next >= 0) {
            folder.reset(next);
            shown = Joined(shown, part);
            continue;
        }
        const int openError = errno;
        struct stat st {};
        if ((openError != ELOOP && openError != ENOTDIR) ||
            ::fstatat(folder.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) {
            code = openError;
            return std::nullopt;
        }
        if (!FollowLink(folder, shown, part, st, rest, hops, code)) return std::nullopt;
    }
    code = EISDIR;
    return std::nullopt;
}

posix::Fd OpenFolderForReading(const PathPlace& place) {
    return Fd(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

int FlushFolder(const PathPlace& place) {
    Fd folder = OpenFolderForReading(place);
    // A folder we may write in but not read cannot be flushed by anyone; nor can some file systems'.
    if (folder.get() < 0) return errno == EACCES ? 0 : errno;
    if (::fsync(folder.get()) != 0 && errno != EINVAL) return errno;
    return 0;
}

bool StatPlace(const PathPlace& place, struct stat& st) {
    return ::fstatat(place.folder.get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<Fd> OpenPrivateFolder(const std::string& path, bool create, int& code) {
    auto place = WalkToPlace(path, LastLink::Follow, code);
    if (!place) {
        if (!create || code != ENOENT) return std::nullopt;
        // A folder on the way is missing: make it, then walk again.
        const std::string parent = FolderOf(path);
        if (parent.empty() || parent == path || !OpenPrivateFolder(parent, true, code)) return std::nullopt;
        place = WalkToPlace(path, LastLink::Follow, code);
        if (!place) return std::nullopt;
    }
    // Read access: the folder is the user's own, and fchmod and fsync need more than O_PATH.
    auto open = [&] {
        return ::openat(place->folder.get(), place->name.c_str(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    };
    Fd fd(open());
    if (fd.get() < 0 && errno == ENOENT && create) {
        if (::mkdirat(place->folder.get(), place->name.c_str(), 0700) != 0 && errno != EEXIST) {
            code = errno;
            return std::nullopt;
        }
        fd.reset(open());
    }
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        code = errno;
        return std::nullopt;
    }
    if (st.st_uid != ::geteuid()) {
        code = EPERM;
        return std::nullopt;
    }
    if ((st.st_mode & 077) != 0 && ::fchmod(fd.get(), 0700) != 0) {
        code = errno;
        return std::nullopt;
    }
    return fd;
}

}  // namespace zeridud
