#include "files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

#include "files/fnv1a.h"
#include "files/in_place_save.h"
#include "files/posix_file.h"

namespace zeridud {

namespace {

using posix::Fd;
using posix::ReadUpTo;
using posix::WriteAllAt;

// Opens `path` for reading without waiting for a FIFO's writer or a device and accepts only a
// regular file.
bool OpenRegularFile(const std::string& path, Fd& fd, struct stat& st, FileReadError* error) {
    auto fail = [&](FileReadError::Kind kind, int code, uint32_t mode = 0) {
        if (error) *error = {kind, code, 0, mode, {}};
        return false;
    };
    fd.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return fail(FileReadError::CannotOpen, errno);
    if (::fstat(fd.get(), &st) != 0) return fail(FileReadError::CannotOpen, errno);
    if (S_ISDIR(st.st_mode)) return fail(FileReadError::NotRegularFile, EISDIR, st.st_mode);
    if (!S_ISREG(st.st_mode)) return fail(FileReadError::NotRegularFile, 0, st.st_mode);
    return true;
}

// False, with the reason, when the file's first bytes or its writer's lock say that an in-place
// write of it is under way or was cut off.
bool NotMidSave(int fd, std::span<const uint8_t> head, FileReadError* error) {
    const bool underWay = detail::SaveUnderWay(fd);
    auto mark = ParseCutOffMark(head);
    if (!underWay && !mark) return true;
    if (error) {
        if (underWay)
            *error = {FileReadError::SaveUnderWay, EBUSY, 0, 0, {}};
        else
            *error = {FileReadError::SaveCutOff, 0, 0, 0, mark->copyPath};
    }
    return false;
}

// The mark's room at the start of a file, read without moving the file's offset.
std::vector<uint8_t> HeadOf(int fd) {
    std::vector<uint8_t> head(sizeof CutOffMagic + 4 + 4096 + 4);
    ssize_t n;
    do {
        n = ::pread(fd, head.data(), head.size(), 0);
    } while (n < 0 && errno == EINTR);
    head.resize(n > 0 ? size_t(n) : 0);
    return head;
}

bool SameState(const struct stat& a, const struct stat& b) {
    return a.st_size == b.st_size && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The whole file open as `fd`, of `size` bytes when it was opened, from its start: refused above
// `maxSize` before anything is allocated, and when it grew past it meanwhile.
std::optional<std::vector<uint8_t>> ReadWhole(int fd, uint64_t size, uint64_t maxSize, FileReadError* error) {
    auto tooLarge = [&](uint64_t found) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = {FileReadError::TooLarge, 0, found, 0, {}};
        return std::nullopt;
    };
    if (size > maxSize) return tooLarge(size);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t done = 0;
    // One byte past the limit shows a file that grew beyond it meanwhile.
    const uint64_t limit = maxSize == NoSizeLimit ? maxSize : maxSize + 1;
    if (::lseek(fd, 0, SEEK_SET) != 0 || !ReadUpTo(fd, bytes, done, limit)) {
        if (error) *error = {FileReadError::ReadFailed, errno, 0, 0, {}};
        return std::nullopt;
    }
    if (done > maxSize) return tooLarge(done);
    bytes.resize(done);
    return bytes;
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
std::string TemporaryBase(const std::string& name) { return name.substr(0, 200); }

// ".NAME.tmp-PID-COUNTER-TICKS" beside the target; RemoveStaleTemporaries knows this pattern.
std::string TemporaryName(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return "." + TemporaryBase(name) + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter++) + "-" + std::to_string(static_cast<unsigned long long>(ticks) % 1000000);
}

// Removes our temporary files of saves of the place's name that were cut off (killed mid-save).
// A save locks its temporary file before it has a name (or, where the file system cannot make an
// unnamed file, within a moment of making it) and holds the lock until the rename, so one that
// nobody holds and that is older than that moment is left over, whoever has the id in its name.
void RemoveStaleTemporaries(const PathPlace& place) {
    const std::string prefix = "." + TemporaryBase(place.name) + ".tmp-";
    Fd listing = OpenFolderForReading(place);
    DIR* dir = listing.get() >= 0 ? ::fdopendir(listing.Release()) : nullptr;
    if (!dir) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    while (dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        Fd temporary(
            ::openat(place.folder.get(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (temporary.get() < 0 || ::fstat(temporary.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() ||
            now - std::chrono::seconds(st.st_mtim.tv_sec) < std::chrono::seconds(10))
            continue;
        if (posix::TryLock(temporary.get()) == 0) ::unlinkat(place.folder.get(), entry->d_name, 0);
    }
    ::closedir(dir);
}

// A new file for the save, locked before any other process can see it: unnamed until it is linked
// under a temporary name where the file system can (not FAT), named at once otherwise.
Fd NewTemporary(int folder, const std::string& name, mode_t mode, bool& unnamed, std::string& temporary,
                int& code) {
    Fd fd(::openat(folder, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, mode));
    unnamed = fd.get() >= 0;
    if (unnamed) {
        posix::TryLock(fd.get());
        return fd;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(name);
        fd.reset(
            ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd.get() >= 0) {
            posix::TryLock(fd.get());
            return fd;
        }
        if (errno != EEXIST) break;
    }
    code = errno;
    return fd;
}

constexpr const char* AclAttribute = "system.posix_acl_access";

// Gives the new file the old one's owner, mode and ACL. Failures lose nothing: the bytes are safe
// either way, and a user may not give a file away to another owner.
void CopyOwnership(int fd, int oldFd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);  // after fchown, which may clear set-id bits
    ssize_t size = ::fgetxattr(oldFd, AclAttribute, nullptr, 0);
    if (size <= 0) return;
    std::vector<char> acl(static_cast<size_t>(size));
    size = ::fgetxattr(oldFd, AclAttribute, acl.data(), acl.size());
    if (size > 0) ::fsetxattr(fd, AclAttribute, acl.data(), static_cast<size_t>(size), 0);
}

// True when the file open as `fd` still holds what `seen` saw: the same file, size and time, and
// then the same bytes (a time's granularity can hide a rewrite, on FAT two seconds).
bool StillHolds(int fd, const FileStamp& seen) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    FileStamp now = StampOf(st, {});
    now.hash = seen.hash;
    if (now != seen) return false;
    std::vector<uint8_t> bytes;
    size_t done = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0 || !ReadUpTo(fd, bytes, done, seen.size + 1)) return false;
    return done == seen.size && Fnv1a(bytes) == seen.hash;
}

// True when the name still stands for the file open as `oldFd` (-1: there was none) and that file
// still holds what `seen` saw; a file deleted since may be made again.
bool NameStillHolds(const PathPlace& place, int oldFd, const FileStamp& seen) {
    struct stat named {};
    if (::fstatat(place.folder.get(), place.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    struct stat opened {};
    if (seen.inode == 0 || oldFd < 0 || ::fstat(oldFd, &opened) != 0) return false;
    return named.st_dev == opened.st_dev && named.st_ino == opened.st_ino && StillHolds(oldFd, seen);
}

// The save through a new file renamed over the target. `folderRefused` tells that the folder took
// no new file or no rename, where writing in place may still work.
bool ReplaceThroughTemporary(const PathPlace& place, int oldFd, const struct stat* old,
                             std::span<const uint8_t> bytes, const WriteOptions& options, int& code,
                             bool& folderRefused) {
    folderRefused = false;
    const int folder = place.folder.get();
    std::string temporary;
    bool unnamed = false;
    Fd fd =
        NewTemporary(folder, place.name, options.privateFile || old ? 0600 : 0666, unnamed, temporary, code);
    if (fd.get() < 0) {
        folderRefused = code == EACCES || code == EPERM;
        return false;
    }
    auto failAndRemove = [&](int failure) {
        if (!temporary.empty()) ::unlinkat(folder, temporary.c_str(), 0);
        code = failure;
        return false;
    };
    if (old && !options.privateFile) CopyOwnership(fd.get(), oldFd, *old);
    if (!WriteAllAt(fd.get(), bytes, 0)) return failAndRemove(errno);
    if (::fsync(fd.get()) != 0) return failAndRemove(errno);
    if (options.beforeReplace) options.beforeReplace(fd.get());
    if (options.written) {
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) return failAndRemove(errno);
        *options.written = StampOf(st, bytes);
    }
    if (unnamed) {
        for (int attempt = 0; attempt < 100 && temporary.empty(); ++attempt) {
            temporary = TemporaryName(place.name);
            const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
            if (::linkat(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
            temporary.clear();
            if (errno != EEXIST) return failAndRemove(errno);
        }
    }
    // Some file systems tell a failed write only at close; a second descriptor keeps the lock.
    Fd held(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
    if (!fd.Close()) return failAndRemove(errno);
    // The check that counts is the one at the rename: what the name holds now is what was seen. Where
    // nothing was, the rename itself refuses to replace what another program has put there since.
    const auto& seen = options.unchangedSince;
    if (seen && !NameStillHolds(place, oldFd, *seen)) return failAndRemove(ChangedOnDiskError);
    int renamed = -1;
    if (seen && seen->inode == 0) {
        renamed = ::renameat2(folder, temporary.c_str(), folder, place.name.c_str(), RENAME_NOREPLACE);
        if (renamed != 0 && errno == EEXIST) return failAndRemove(ChangedOnDiskError);
    }
    if (renamed != 0 && (!seen || seen->inode != 0 || errno == EINVAL || errno == ENOSYS))
        renamed = ::renameat(folder, temporary.c_str(), folder, place.name.c_str());
    if (renamed != 0) {
        folderRefused = errno == EACCES || errno == EPERM;  // e.g. another user's file in a sticky folder
        return failAndRemove(errno);
    }
    code = FlushFolder(place);
    return code == 0;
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
        case SaveUnderWay:
            return "another process is saving this file right now";
        case SaveCutOff:
            return "a save of this file was cut off and left it incomplete; " +
                   (copyPath.empty() ? std::string("where its previous contents were kept is unknown")
                                     : "its previous contents are in " + copyPath);
    }
    return {};
}

FileStamp StampOf(const struct stat& st, std::span<const uint8_t> bytes) {
    return {st.st_dev, st.st_ino, static_cast<uint64_t>(st.st_size),
            int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, Fnv1a(bytes)};
}

std::optional<FileStamp> CurrentStamp(const std::string& path) {
    FileReadError error;
    FileStamp stamp;
    if (ReadFileBytes(path, NoSizeLimit, &error, &stamp)) return stamp;
    if (error.kind == FileReadError::CannotOpen && error.code == ENOENT) return FileStamp{};
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, uint64_t maxSize,
                                                  FileReadError* error, FileStamp* stamp) {
    Fd fd;
    struct stat st {};
    if (!OpenRegularFile(path, fd, st, error)) return std::nullopt;
    // A write that began while the bytes were read may have torn them: read again, a few times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto bytes = ReadWhole(fd.get(), static_cast<uint64_t>(st.st_size), maxSize, error);
        if (!bytes || !NotMidSave(fd.get(), *bytes, error)) return std::nullopt;
        struct stat after {};
        if (::fstat(fd.get(), &after) != 0) {
            if (error) *error = {FileReadError::ReadFailed, errno, 0, 0, {}};
            return std::nullopt;
        }
        if (SameState(st, after)) {
            if (stamp) *stamp = StampOf(after, *bytes);
            return bytes;
        }
        st = after;
    }
    if (error) *error = {FileReadError::SaveUnderWay, EBUSY, 0, 0, {}};
    return std::nullopt;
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
    if (!OpenRegularFile(path, fd, st, error) || !NotMidSave(fd.get(), HeadOf(fd.get()), error))
        return std::nullopt;
    // What the size says is not trusted: some files (in /proc) say 0 and hold more.
    const uint64_t limit = maxBytes == NoSizeLimit ? maxBytes : maxBytes + 1;
    const auto claimed = static_cast<uint64_t>(st.st_size);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min(claimed, maxBytes)));
    bytes.reserve(static_cast<size_t>(std::min(std::max<uint64_t>(claimed, 4096), limit)));
    size_t done = 0;
    if (!ReadUpTo(fd.get(), bytes, done, limit)) {
        if (error) *error = {FileReadError::ReadFailed, errno, 0, 0, {}};
        return std::nullopt;
    }
    fileSize = std::max<uint64_t>(done, static_cast<uint64_t>(st.st_size));
    bytes.resize(static_cast<size_t>(std::min<uint64_t>(done, maxBytes)));
    return bytes;
}

std::optional<std::string> ResolveLinks(const std::string& path, int* errorCode) {
    int code = 0;
    auto place = WalkToPlace(path, LastLink::Follow, code);
    if (!place) {
        if (errorCode) *errorCode = code;
        return std::nullopt;
    }
    return place->path;
}

int OpenForAppending(const std::string& path, int& errorCode) {
    auto place = WalkToPlace(path, LastLink::Follow, errorCode);
    if (!place) return -1;
    Fd fd(::openat(place->folder.get(), place->name.c_str(),
                   O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        errorCode = errno == ELOOP ? UnsafeLinkError : errno;  // a link put there after the walk
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        errorCode = ENXIO;
        return -1;
    }
    ::fcntl(fd.get(), F_SETFL, O_APPEND);  // blocking writes from now on
    return fd.Release();
}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileReader::Open(const std::string& path, FileReadError* error) {
    Fd fd;
    struct stat st {};
    if (!OpenRegularFile(path, fd, st, error) || !NotMidSave(fd.get(), HeadOf(fd.get()), error)) return false;
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd.Release();
    size_ = static_cast<uint64_t>(st.st_size);
    owner_ = st.st_uid;
    return true;
}

std::optional<std::vector<uint8_t>> FileReader::ReadAll(uint64_t maxSize, FileReadError* error) {
    return ReadWhole(fd_, size_, maxSize, error);
}

std::optional<size_t> FileReader::Read(std::span<uint8_t> buffer, FileReadError* error) {
    for (;;) {
        ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        if (n >= 0) return static_cast<size_t>(n);
        if (errno == EINTR) continue;
        if (error) *error = {FileReadError::ReadFailed, errno, 0, 0, {}};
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
    int code = 0;
    auto place = WalkToPlace(path, options.followLinks ? LastLink::Follow : LastLink::Refuse, code);
    if (!place) return fail(code);
    const int folder = place->folder.get();

    struct stat st {};
    bool existed = StatPlace(*place, st);
    // A link here was planted after the links were followed (or where none may be followed).
    if (existed && S_ISLNK(st.st_mode)) return fail(options.followLinks ? ELOOP : SwappedFileError);
    Fd old;
    if (existed) {
        if (S_ISDIR(st.st_mode)) return fail(EISDIR);
        if (!S_ISREG(st.st_mode)) return fail(NotRegularFileError);
        old.reset(
            ::openat(folder, place->name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        // Another save may have renamed its file in meanwhile: the file opened is the one judged.
        if (old.get() < 0 && errno != ENOENT) return fail(errno == ELOOP ? SwappedFileError : errno);
        existed = old.get() >= 0;
        if (existed && ::fstat(old.get(), &st) != 0) return fail(errno);
    }
    // A file deleted meanwhile may be made again; any other file in its place is not ours to write.
    if (options.expected && existed && FileIdentity{st.st_dev, st.st_ino} != *options.expected)
        return fail(SwappedFileError);
    if (existed) {
        if (!S_ISREG(st.st_mode)) return fail(NotRegularFileError);
        // Renaming over a read-only file would work, but its owner made it read-only on purpose;
        // root passes the access check, so the owner's write bit decides for root too.
        if ((st.st_mode & S_IWUSR) == 0) return fail(EACCES);
        if (detail::SaveUnderWay(old.get())) return fail(EBUSY);
        if (::fstat(old.get(), &st) != 0) return fail(errno);
    }

    // A rename would cut the other hard links off from the new contents.
    if (!existed || st.st_nlink <= 1) {
        bool folderRefused = false;
        if (ReplaceThroughTemporary(*place, old.get(), existed ? &st : nullptr, bytes, options, code,
                                    folderRefused)) {
            RemoveStaleTemporaries(*place);
            return true;
        }
        if (!existed || !folderRefused) return fail(code);
    }
    if (!detail::WriteInPlace(*place, old.get(), bytes, options.unchangedSince, code)) return fail(code);
    if (options.written) {
        if (::fstat(old.get(), &st) != 0) return fail(errno);
        *options.written = StampOf(st, bytes);
    }
    RemoveStaleTemporaries(*place);
    return true;
}

Report DescribeWriteError(int errorCode) {
    switch (errorCode) {
        case NotRegularFileError:
            return Say(Said::WriteNotRegularFile);
        case UnsafeLinkError:
            return Say(Said::WriteUnsafeLink);
        case SwappedFileError:
            return Say(Said::WriteSwappedFile);
        case ENOENT:
        case ENOTDIR:
            return Say(Said::WriteFolderMissing);
        case ChangedOnDiskError:
            return Say(Said::WriteChangedOnDisk);
        case EBUSY:
            return Say(Said::SaveUnderWay);
        case EACCES:
        case EPERM:
            return Say(Said::NoWritePermission);
        case ENOSPC:
        case EDQUOT:
            return Say(Said::DiskFull);
        case EFBIG:
            return Say(Said::WriteTooLarge);
        case EISDIR:
            return Say(Said::FolderUnderName);
        case EROFS:
            return Say(Said::ReadOnlyMedium);
        case ENAMETOOLONG:
            return Say(Said::NameTooLong);
        default:
            return Say(Said::SystemError, {errorCode});
    }
}

Report DescribeReadError(const FileReadError& error) {
    switch (error.kind) {
        case FileReadError::NotRegularFile:
            if (error.code == EISDIR) return Say(Said::FolderUnderName);
            return Say(Said::ReadNotRegularFile);
        case FileReadError::TooLarge:
            return Say(Said::ReadTooLarge, {SayCount(Said::Bytes, static_cast<int64_t>(error.fileSize))});
        case FileReadError::SaveUnderWay:
            return Say(Said::SaveUnderWay);
        case FileReadError::SaveCutOff:
            if (error.copyPath.empty()) return Say(Said::SaveCutOffCopyUnknown);
            return Say(Said::SaveCutOffCopyIn, {error.copyPath});
        case FileReadError::CannotOpen:
        case FileReadError::ReadFailed:
            break;
    }
    switch (error.code) {
        case ENOENT:
            return Say(Said::FileMissing);
        case ENOTDIR:
            return Say(Said::PathNotFolder);
        case EACCES:
        case EPERM:
            return Say(Said::NoReadPermission);
        case ELOOP:
            return Say(Said::LinkLoop);
        case ENAMETOOLONG:
            return Say(Said::NameTooLong);
        case EIO:
            return Say(Said::ReadIoError);
        default:
            return Say(Said::SystemError, {error.code});
    }
}

std::string WriteErrorReason(int errorCode) {
    if (errorCode == NotRegularFileError) return "not a regular file";
    if (errorCode == UnsafeLinkError)
        return "a symbolic link of another user in a shared folder is not followed";
    if (errorCode == SwappedFileError)
        return "the file was replaced by another file or a link since it was opened";
    if (errorCode == ChangedOnDiskError) return "another program changed the file since it was read";
    return std::strerror(errorCode);
}

std::optional<std::string> KeepDamagedFile(const std::string& path, int* errorCode) {
    int code = 0;
    auto place = WalkToPlace(path, LastLink::Follow, code);
    auto fail = [&](int failure) -> std::optional<std::string> {
        if (errorCode) *errorCode = failure;
        return std::nullopt;
    };
    if (!place) return fail(code);
    const int folder = place->folder.get();
    for (int n = 1; n < 1000; ++n) {
        const std::string copy = place->name + ".damaged-" + std::to_string(n);
        const std::string shown = place->path + ".damaged-" + std::to_string(n);
        if (::renameat2(folder, place->name.c_str(), folder, copy.c_str(), RENAME_NOREPLACE) == 0)
            return shown;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return fail(errno);
        // A file system without RENAME_NOREPLACE: look first, then rename.
        struct stat st {};
        if (::fstatat(folder, copy.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
        if (::renameat(folder, place->name.c_str(), folder, copy.c_str()) == 0) return shown;
        return fail(errno);
    }
    return fail(EEXIST);
}

}  // namespace zeridud
