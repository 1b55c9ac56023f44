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

#include "files/in_place_save.h"
#include "files/posix_file.h"

namespace zeridud {

namespace {

using posix::Fd;
using posix::ReadUpTo;
using posix::WriteAllAt;

// Opens `path` for reading without waiting for a FIFO's writer or a device, accepts only a regular
// file, and resolves a cut-off in-place save of it first.
bool OpenRegularFile(const std::string& path, Fd& fd, struct stat& st, FileReadError* error,
                     std::optional<SaveRecovery>* recovered) {
    auto fail = [&](FileReadError::Kind kind, int code, uint32_t mode = 0) {
        if (error) *error = {kind, code, 0, mode, {}};
        return false;
    };
    fd.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return fail(FileReadError::CannotOpen, errno);
    if (::fstat(fd.get(), &st) != 0) return fail(FileReadError::CannotOpen, errno);
    if (S_ISDIR(st.st_mode)) return fail(FileReadError::NotRegularFile, EISDIR, st.st_mode);
    if (!S_ISREG(st.st_mode)) return fail(FileReadError::NotRegularFile, 0, st.st_mode);
    auto check = detail::CheckInterruptedSave(fd.get(), path);
    if (check.busy) return fail(FileReadError::SaveUnderWay, EBUSY);
    if (check.recovery && check.recovery->outcome == SaveRecovery::Outcome::Failed) {
        if (error)
            *error = {FileReadError::SaveUnresolved, check.recovery->errorCode, 0, 0,
                      check.recovery->copyPath};
        return false;
    }
    if (check.recovery) {
        if (recovered) *recovered = check.recovery;
        if (::fstat(fd.get(), &st) != 0) return fail(FileReadError::CannotOpen, errno);
    }
    return true;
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
// A save holds a lock on its temporary file until it is renamed into place, so one that nobody
// holds is left over, whoever now has the process id in its name.
void RemoveStaleTemporaries(const PathPlace& place) {
    const std::string prefix = "." + TemporaryBase(place.name) + ".tmp-";
    Fd listing(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* dir = listing.get() >= 0 ? ::fdopendir(listing.Release()) : nullptr;
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        Fd temporary(
            ::openat(place.folder.get(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (temporary.get() < 0 || ::fstat(temporary.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        if (posix::TryLock(temporary.get()) == 0) ::unlinkat(place.folder.get(), entry->d_name, 0);
    }
    ::closedir(dir);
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

// The save through a new file renamed over the target. `folderRefused` tells that the folder took
// no new file or no rename, where writing in place may still work.
bool ReplaceThroughTemporary(const PathPlace& place, int oldFd, const struct stat* old,
                             std::span<const uint8_t> bytes, const WriteOptions& options, int& code,
                             bool& folderRefused) {
    folderRefused = false;
    const int folder = place.folder.get();
    std::string temporary;
    Fd fd;
    const mode_t mode = options.privateFile || old ? 0600 : 0666;
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        temporary = TemporaryName(place.name);
        fd.reset(
            ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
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
        ::unlinkat(folder, temporary.c_str(), 0);
        code = failure;
        return false;
    };
    posix::TryLock(fd.get());  // held until the rename: see RemoveStaleTemporaries
    if (old && !options.privateFile) CopyOwnership(fd.get(), oldFd, *old);
    if (options.privateFile) ::fchmod(fd.get(), 0600);
    if (!WriteAllAt(fd.get(), bytes, 0)) return failAndRemove(errno);
    if (::fsync(fd.get()) != 0) return failAndRemove(errno);
    if (options.beforeReplace) options.beforeReplace(fd.get());
    // Some file systems tell a failed write only at close; a second descriptor keeps the lock.
    Fd held(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
    if (!fd.Close()) return failAndRemove(errno);
    if (::renameat(folder, temporary.c_str(), folder, place.name.c_str()) != 0) {
        folderRefused = errno == EACCES || errno == EPERM;  // e.g. another user's file in a sticky folder
        return failAndRemove(errno);
    }
    ::fsync(folder);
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
        case SaveUnderWay:
            return "another process is saving this file right now";
        case SaveUnresolved:
            return "an earlier save of this file was interrupted and its previous contents could not be "
                   "restored (" +
                   WriteErrorReason(code) + "); the copy stays in " + copyPath;
    }
    return {};
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, uint64_t maxSize,
                                                  FileReadError* error,
                                                  std::optional<SaveRecovery>* recovered) {
    Fd fd;
    struct stat st {};
    if (!OpenRegularFile(path, fd, st, error, recovered)) return std::nullopt;
    for (int attempt = 0;; ++attempt) {
        auto bytes = ReadWhole(fd.get(), static_cast<uint64_t>(st.st_size), maxSize, error);
        if (!bytes) return std::nullopt;
        // An in-place save that began while the bytes were read may have torn them: read again
        // once it is resolved, or once it has ended (the file changed meanwhile).
        auto check = detail::CheckInterruptedSave(fd.get(), path);
        struct stat after {};
        if (::fstat(fd.get(), &after) != 0) {
            if (error) *error = {FileReadError::ReadFailed, errno, 0, 0, {}};
            return std::nullopt;
        }
        const bool changed = after.st_size != st.st_size || after.st_ctim.tv_sec != st.st_ctim.tv_sec ||
                             after.st_ctim.tv_nsec != st.st_ctim.tv_nsec;
        if (!check.busy && !check.waited && !check.recovery && !changed) return bytes;
        const bool failed = check.recovery && check.recovery->outcome == SaveRecovery::Outcome::Failed;
        if (failed) {
            if (error)
                *error = {FileReadError::SaveUnresolved, check.recovery->errorCode, 0, 0,
                          check.recovery->copyPath};
            return std::nullopt;
        }
        if (check.busy || attempt == 3) {  // still being written
            if (error) *error = {FileReadError::SaveUnderWay, EBUSY, 0, 0, {}};
            return std::nullopt;
        }
        if (check.recovery && recovered) *recovered = check.recovery;
        if (::fstat(fd.get(), &st) != 0) {
            if (error) *error = {FileReadError::ReadFailed, errno, 0, 0, {}};
            return std::nullopt;
        }
    }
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
    if (!OpenRegularFile(path, fd, st, error, nullptr)) return std::nullopt;
    fileSize = static_cast<uint64_t>(st.st_size);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min(fileSize, maxBytes)));
    size_t done = 0;
    if (!ReadUpTo(fd.get(), bytes, done, bytes.size())) {
        if (error) *error = {FileReadError::ReadFailed, errno, 0, 0, {}};
        return std::nullopt;
    }
    if (done != bytes.size()) {  // the file shrank meanwhile
        if (error) *error = {FileReadError::ReadFailed, EIO, 0, 0, {}};
        return std::nullopt;
    }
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

bool FileReader::Open(const std::string& path, FileReadError* error, std::optional<SaveRecovery>* recovered) {
    Fd fd;
    struct stat st {};
    if (!OpenRegularFile(path, fd, st, error, recovered)) return false;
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
    const bool existed = StatPlace(*place, st);
    // A link here was planted after the links were followed (or where none may be followed).
    if (existed && S_ISLNK(st.st_mode)) return fail(options.followLinks ? ELOOP : SwappedFileError);
    // A file deleted meanwhile may be made again; any other file in its place is not ours to write.
    if (options.expected && existed && FileIdentity{st.st_dev, st.st_ino} != *options.expected)
        return fail(SwappedFileError);
    Fd old;
    if (existed) {
        if (S_ISDIR(st.st_mode)) return fail(EISDIR);
        if (!S_ISREG(st.st_mode)) return fail(NotRegularFileError);
        // Renaming over a read-only file would work, but its owner made it read-only on purpose;
        // root passes the access check, so the owner's write bit decides for root too.
        if ((st.st_mode & S_IWUSR) == 0) return fail(EACCES);
        old.reset(
            ::openat(folder, place->name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (old.get() < 0) return fail(errno == ELOOP ? SwappedFileError : errno);
        if (::fstat(old.get(), &opened) != 0) return fail(errno);
        if (opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) return fail(SwappedFileError);
        auto check = detail::CheckInterruptedSave(old.get(), place->path);
        if (check.recovery && options.recovered) *options.recovered = check.recovery;
        if (check.busy) return fail(EBUSY);
        if (check.recovery && check.recovery->outcome == SaveRecovery::Outcome::Failed)
            return fail(check.recovery->errorCode);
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
    if (!detail::WriteInPlace(old.get(), st, place->path, bytes, code)) return fail(code);
    RemoveStaleTemporaries(*place);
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
        case EBUSY:
            return "Plik jest właśnie zapisywany przez inny program.";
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
        case FileReadError::SaveUnderWay:
            return "Plik jest właśnie zapisywany przez inny program.";
        case FileReadError::SaveUnresolved:
            return "Poprzedni zapis tego pliku został przerwany i nie udało się przywrócić jego poprzedniej "
                   "zawartości (" +
                   DescribeWriteError(error.code) + ") Kopia pozostaje w „" + error.copyPath + "”.";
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
