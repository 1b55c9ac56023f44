#include "files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "files/in_place_save.h"
#include "files/posix_file.h"

namespace zeridud {

namespace {

using posix::Fd;
using posix::ParentFolder;
using posix::ReadUpTo;
using posix::WriteAllAt;

// Opens `path` for reading without waiting for a FIFO's writer or a device, and accepts only a
// regular file.
bool OpenRegularFile(const std::string& path, Fd& fd, struct stat& st, FileReadError* error) {
    auto fail = [&](FileReadError::Kind kind, int code, uint32_t mode = 0) {
        if (error) *error = {kind, code, 0, mode};
        return false;
    };
    fd.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return fail(FileReadError::CannotOpen, errno);
    if (::fstat(fd.get(), &st) != 0) return fail(FileReadError::CannotOpen, errno);
    if (S_ISDIR(st.st_mode)) return fail(FileReadError::NotRegularFile, EISDIR, st.st_mode);
    if (!S_ISREG(st.st_mode)) return fail(FileReadError::NotRegularFile, 0, st.st_mode);
    return true;
}

// What stands under a name instead of a regular file.
std::string NotRegularFileReason(uint32_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "not a regular file (a FIFO)";
    if (S_ISCHR(mode)) return "not a regular file (a character device)";
    if (S_ISBLK(mode)) return "not a regular file (a block device)";
    if (S_ISSOCK(mode)) return "not a regular file (a socket)";
    return "not a regular file";
}

// Kept short so that the extra suffix cannot push a long name past the file system's limit.
std::string TemporaryBase(const std::string& target) {
    auto slash = target.find_last_of('/');
    return (slash == std::string::npos ? target : target.substr(slash + 1)).substr(0, 200);
}

// ".NAME.tmp-PID-COUNTER-TICKS" beside the target; RemoveStaleTemporaries knows this pattern.
std::string TemporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    auto slash = target.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return folder + "." + TemporaryBase(target) + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter++) + "-" + std::to_string(static_cast<unsigned long long>(ticks) % 1000000);
}

bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in one of our temporary names for `base`, or 0 when `name` is not one.
pid_t TemporaryOwner(const std::string& name, const std::string& base) {
    const std::string prefix = "." + base + ".tmp-";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    std::string rest = name.substr(prefix.size());
    auto first = rest.find('-');
    auto second = first == std::string::npos ? std::string::npos : rest.find('-', first + 1);
    if (second == std::string::npos) return 0;
    std::string pid = rest.substr(0, first);
    std::string count = rest.substr(first + 1, second - first - 1);
    std::string ticks = rest.substr(second + 1);
    if (!AllDigits(pid) || !AllDigits(count) || !AllDigits(ticks) || pid.size() > 9) return 0;
    return static_cast<pid_t>(std::stol(pid));
}

// Removes the temporary files of saves of `target` whose process has ended (killed mid-save);
// those of a running process may still be renamed into place.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string folder = ParentFolder(target);
    const std::string base = TemporaryBase(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        pid_t owner = TemporaryOwner(entry->d_name, base);
        if (owner <= 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The kernel's protected_symlinks rule: in a sticky world-writable folder, only links of the
// follower or of the folder's owner are followed.
bool SafeToFollow(const std::string& link, const struct stat& linkStat) {
    struct stat folder {};
    if (::stat(ParentFolder(link).c_str(), &folder) != 0) return false;
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return linkStat.st_uid == ::geteuid() || linkStat.st_uid == folder.st_uid;
}

constexpr const char* AclAttribute = "system.posix_acl_access";

// Gives the new file the old one's owner, mode and ACL. Failures lose nothing: the bytes are safe
// either way, and a user may not give a file away to another owner.
void CopyOwnership(int fd, const std::string& oldFile, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);  // after fchown, which may clear set-id bits
    ssize_t size = ::getxattr(oldFile.c_str(), AclAttribute, nullptr, 0);
    if (size <= 0) return;
    std::vector<char> acl(static_cast<size_t>(size));
    size = ::getxattr(oldFile.c_str(), AclAttribute, acl.data(), acl.size());
    if (size > 0) ::fsetxattr(fd, AclAttribute, acl.data(), static_cast<size_t>(size), 0);
}

// The save through a new file renamed over the target. `folderRefused` tells that the folder took
// no new file or no rename, where writing in place may still work.
bool ReplaceThroughTemporary(const std::string& target, const struct stat* old,
                             std::span<const uint8_t> bytes, const std::function<void(int)>& beforeReplace,
                             int& code, bool& folderRefused) {
    folderRefused = false;
    std::string temporary;
    Fd fd;
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        temporary = TemporaryName(target);
        fd.reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : 0666));
        if (fd.get() < 0 && errno != EEXIST) {
            code = errno;
            folderRefused = code == EACCES || code == EPERM;
            return false;
        }
    }
    if (fd.get() < 0) {
        code = EEXIST;
        return false;
    }
    auto failAndRemove = [&](int failure) {
        ::unlink(temporary.c_str());
        code = failure;
        return false;
    };
    if (old) CopyOwnership(fd.get(), target, *old);
    if (!WriteAllAt(fd.get(), bytes, 0)) return failAndRemove(errno);
    if (::fsync(fd.get()) != 0) return failAndRemove(errno);
    if (beforeReplace) beforeReplace(fd.get());
    if (!fd.Close()) return failAndRemove(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        folderRefused = errno == EACCES || errno == EPERM;  // e.g. another user's file in a sticky folder
        return failAndRemove(errno);
    }
    posix::SyncFolder(ParentFolder(target));
    return true;
}

}  // namespace

std::string FileReadError::Reason() const {
    switch (kind) {
        case CannotOpen:
        case ReadFailed:
            return std::strerror(code);
        case NotRegularFile:
            return code == EISDIR ? std::strerror(EISDIR) : NotRegularFileReason(mode);
        case TooLarge:
            return "file too large (" + std::to_string(fileSize) + " bytes)";
    }
    return {};
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, uint64_t maxSize,
                                                  FileReadError* error) {
    Fd fd;
    struct stat st {};
    if (!OpenRegularFile(path, fd, st, error)) return std::nullopt;
    auto tooLarge = [&](uint64_t size) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = {FileReadError::TooLarge, 0, size, 0};
        return std::nullopt;
    };
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size > maxSize) return tooLarge(size);

    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t done = 0;
    // One byte past the limit shows a file that grew beyond it meanwhile.
    const uint64_t limit = maxSize == NoSizeLimit ? maxSize : maxSize + 1;
    if (!ReadUpTo(fd.get(), bytes, done, limit)) {
        if (error) *error = {FileReadError::ReadFailed, errno, 0, 0};
        return std::nullopt;
    }
    if (done > maxSize) return tooLarge(done);
    bytes.resize(done);
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string* error) {
    FileReadError details;
    auto bytes = ReadFileBytes(path, NoSizeLimit, &details);
    if (!bytes && error) *error = details.Reason();
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadFileHead(const std::string& path, uint64_t maxBytes,
                                                 uint64_t& fileSize, FileReadError* error) {
    Fd fd;
    struct stat st {};
    if (!OpenRegularFile(path, fd, st, error)) return std::nullopt;
    fileSize = static_cast<uint64_t>(st.st_size);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min(fileSize, maxBytes)));
    size_t done = 0;
    if (!ReadUpTo(fd.get(), bytes, done, bytes.size())) {
        if (error) *error = {FileReadError::ReadFailed, errno, 0, 0};
        return std::nullopt;
    }
    if (done != bytes.size()) {  // the file shrank meanwhile
        if (error) *error = {FileReadError::ReadFailed, EIO, 0, 0};
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ResolveLinks(const std::string& path, int* errorCode) {
    auto fail = [&](int code) -> std::optional<std::string> {
        if (errorCode) *errorCode = code;
        return std::nullopt;
    };
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        if (!SafeToFollow(current, st)) return fail(UnsafeLinkError);
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0 || size_t(n) >= link.size()) return fail(n < 0 ? errno : EIO);
        link.resize(size_t(n));
        current = link.starts_with('/') ? link : ParentFolder(current) + "/" + link;
    }
    return fail(ELOOP);
}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileReader::Open(const std::string& path, FileReadError* error) {
    Fd fd;
    struct stat st {};
    if (!OpenRegularFile(path, fd, st, error)) return false;
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd.Release();
    size_ = static_cast<uint64_t>(st.st_size);
    return true;
}

std::optional<size_t> FileReader::Read(std::span<uint8_t> buffer, FileReadError* error) {
    for (;;) {
        ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        if (n >= 0) return static_cast<size_t>(n);
        if (errno == EINTR) continue;
        if (error) *error = {FileReadError::ReadFailed, errno, 0, 0};
        return std::nullopt;
    }
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, int* errorCode) {
    return WriteFileAtomically(path, bytes, errorCode, WriteOptions{});
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, int* errorCode,
                         const WriteOptions& options) {
    auto fail = [&](int code) {
        if (errorCode) *errorCode = code;
        return false;
    };
    if (path.empty()) return fail(ENOENT);

    int code = 0;
    std::string target = path;
    if (options.followLinks) {
        auto resolved = ResolveLinks(path, &code);
        if (!resolved) return fail(code);
        target = *resolved;
    }
    if (auto recovery = detail::RecoverTarget(path, target); recovery && options.recovered)
        *options.recovered = recovery;

    struct stat st {};
    const bool existed = ::lstat(target.c_str(), &st) == 0;
    // A link here was planted after the links were followed (or where none may be followed).
    if (existed && S_ISLNK(st.st_mode)) return fail(options.followLinks ? ELOOP : SwappedFileError);
    // A file deleted meanwhile may be made again; any other file in its place is not ours to write.
    if (options.expected && existed && FileIdentity{st.st_dev, st.st_ino} != *options.expected)
        return fail(SwappedFileError);
    if (existed) {
        if (S_ISDIR(st.st_mode)) return fail(EISDIR);
        if (!S_ISREG(st.st_mode)) return fail(NotRegularFileError);
        // Renaming over a read-only file would work, but its owner made it read-only on purpose;
        // root passes the access check, so the owner's write bit decides for root too.
        if ((st.st_mode & S_IWUSR) == 0) return fail(EACCES);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return fail(errno);
    }

    // A rename would cut the other hard links off from the new contents.
    if (!existed || st.st_nlink <= 1) {
        bool folderRefused = false;
        if (ReplaceThroughTemporary(target, existed ? &st : nullptr, bytes, options.beforeReplace, code,
                                    folderRefused)) {
            RemoveStaleTemporaries(target);
            return true;
        }
        if (!existed || !folderRefused) return fail(code);
    }
    std::optional<FileIdentity> expected;
    if (options.expected) expected = FileIdentity{st.st_dev, st.st_ino};
    if (!detail::WriteInPlace(target, bytes, expected, code)) return fail(code);
    RemoveStaleTemporaries(target);
    return true;
}

std::string DescribeWriteError(int errorCode) {
    switch (errorCode) {
        case NotRegularFileError:
            return "Pod tą nazwą nie ma zwykłego pliku.";
        case UnsafeLinkError:
            return "Dowiązanie symboliczne innego użytkownika we wspólnym folderze nie jest używane do "
                   "zapisu.";
        case SwappedFileError:
            return "Od uruchomienia edytora plik został podmieniony na inny plik lub dowiązanie; nie "
                   "zapisano, "
                   "by go nie nadpisać.";
        case ENOENT:
        case ENOTDIR:
            return "Folder docelowy nie istnieje.";
        case EACCES:
        case EPERM:
            return "Brak uprawnień do zapisu.";
        case ENOSPC:
        case EDQUOT:
            return "Brak miejsca na dysku.";
        case EFBIG:
            return "Plik jest za duży.";
        case EISDIR:
            return "Pod tą nazwą jest folder.";
        case EROFS:
            return "Nośnik jest tylko do odczytu.";
        case ENAMETOOLONG:
            return "Nazwa pliku jest za długa.";
        default:
            return "Błąd systemu nr " + std::to_string(errorCode) + ".";
    }
}

std::string DescribeReadError(const FileReadError& error) {
    switch (error.kind) {
        case FileReadError::NotRegularFile:
            if (error.code == EISDIR) return "Pod tą nazwą jest folder.";
            return "To nie jest zwykły plik, tylko na przykład kolejka FIFO albo urządzenie.";
        case FileReadError::TooLarge:
            return "Plik jest za duży (" + std::to_string(error.fileSize) + " bajtów).";
        case FileReadError::CannotOpen:
        case FileReadError::ReadFailed:
            break;
    }
    switch (error.code) {
        case ENOENT:
            return "Plik nie istnieje.";
        case ENOTDIR:
            return "Część ścieżki nie jest folderem.";
        case EACCES:
        case EPERM:
            return "Brak uprawnień do odczytu.";
        case ELOOP:
            return "Dowiązania symboliczne tworzą pętlę albo jest ich za wiele.";
        case ENAMETOOLONG:
            return "Nazwa pliku jest za długa.";
        case EIO:
            return "Błąd odczytu nośnika.";
        default:
            return "Błąd systemu nr " + std::to_string(error.code) + ".";
    }
}

std::string WriteErrorReason(int errorCode) {
    if (errorCode == NotRegularFileError) return "not a regular file";
    if (errorCode == UnsafeLinkError)
        return "a symbolic link of another user in a shared folder is not followed";
    if (errorCode == SwappedFileError)
        return "the file was replaced by another file or a link since it was opened";
    return std::strerror(errorCode);
}

std::optional<std::string> KeepDamagedFile(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string copy = path + ".damaged-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, copy.c_str(), RENAME_NOREPLACE) == 0) return copy;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
        // A file system without RENAME_NOREPLACE: look first, then rename.
        struct stat st {};
        if (::lstat(copy.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), copy.c_str()) == 0) return copy;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace zeridud
