#include "files/in_place_save.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "files/fnv1a.h"
#include "files/le_bytes.h"
#include "files/posix_file.h"

namespace zeridud {

namespace {

using posix::Fd;

constexpr uint32_t MaxCopyPath = 4096;
// One byte far past any end, locked by the writer for the whole write: a lock on the file's bytes
// would meet other programs' locks, and flock is the working file's own.
constexpr off_t SaveLockByte = std::numeric_limits<off_t>::max() - 1;

struct flock SaveLock(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = SaveLockByte;
    lock.l_len = 1;
    return lock;
}

// The mark keeps 32 bits of the path's sum: enough to tell a whole path from a cut one.
uint32_t NameSum(const std::string& name) { return static_cast<uint32_t>(Fnv1a(name)); }

bool SyncedWrite(int fd, std::span<const uint8_t> bytes, off_t offset) {
    return posix::WriteAllAt(fd, bytes, offset) && ::fsync(fd) == 0;
}

// Steps 2 to 4 of the write; false with errno set. Until the very last byte goes out, whatever cut
// the write short, the file begins with the byte that no format of ours begins with.
bool Overwrite(int fd, std::span<const uint8_t> bytes, std::span<const uint8_t> mark) {
    const size_t under = std::min(mark.size(), bytes.size());
    return SyncedWrite(fd, mark, 0) && posix::WriteAllAt(fd, bytes.subspan(under), off_t(under)) &&
           ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0 &&
           (under < 2 || posix::WriteAllAt(fd, bytes.subspan(1, under - 1), 1)) &&
           SyncedWrite(fd, bytes.first(std::min<size_t>(under, 1)), 0);
}

// A whole copy of `old` that outlasts a power cut: beside the name, else in the data folder. Its
// path, or nothing with `code` set.
std::optional<std::string> KeepCopy(const PathPlace& place, const struct stat& st,
                                    std::span<const uint8_t> old, int& code, std::string& removeName,
                                    Fd& removeFolder) {
    auto write = [&](int folder, const std::string& name) {
        Fd copy(
            ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        struct stat made {};
        if (copy.get() < 0 || ::fstat(copy.get(), &made) != 0) return errno;
        if (!S_ISREG(made.st_mode)) return ENXIO;
        // Another user's file of that name in a shared folder would hand them the old bytes.
        if (made.st_uid != ::geteuid()) return EACCES;
        if (::ftruncate(copy.get(), 0) != 0 || !SyncedWrite(copy.get(), old, 0) || !copy.Close()) {
            const int failure = errno;
            ::unlinkat(folder, name.c_str(), 0);
            return failure;
        }
        return 0;
    };
    const std::string beside = place.name.substr(0, 200) + ".before-save";
    int failure = write(place.folder.get(), beside);
    if (failure == 0) {
        if ((failure = FlushFolder(place)) == 0) {
            removeName = beside;
            removeFolder.reset(::fcntl(place.folder.get(), F_DUPFD_CLOEXEC, 0));
            const auto slash = place.path.find_last_of('/');
            return slash == std::string::npos ? beside : place.path.substr(0, slash + 1) + beside;
        }
        ::unlinkat(place.folder.get(), beside.c_str(), 0);
    }
    // Only a folder that takes no new file sends the copy elsewhere; a full disk is a full disk.
    if (failure != EACCES && failure != EPERM && failure != EROFS) {
        code = failure;
        return std::nullopt;
    }
    auto folder = OpenPrivateFolder(SaveCopyFolder(), true, code);
    if (!folder) return std::nullopt;
    char name[64];
    std::snprintf(name, sizeof name, "before-save-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    if ((failure = write(folder->get(), name)) == 0 && (::fsync(folder->get()) == 0 || errno == EINVAL)) {
        removeName = name;
        removeFolder = std::move(*folder);
        return SaveCopyFolder() + "/" + name;
    }
    code = failure != 0 ? failure : errno;
    ::unlinkat(folder->get(), name, 0);
    return std::nullopt;
}

}  // namespace

std::string SaveCopyFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/zeridud";
    const char* home = std::getenv("HOME");
    std::string base = home && home[0] == '/' ? home : "";
    if (base.empty()) {
        if (const passwd* user = ::getpwuid(::geteuid())) base = user->pw_dir;
    }
    return base + "/.local/share/zeridud";
}

std::vector<uint8_t> EncodeCutOffMark(const std::string& copyPath) {
    const std::string path = copyPath.substr(0, MaxCopyPath);
    std::vector<uint8_t> mark(std::begin(CutOffMagic), std::end(CutOffMagic));
    AppendU32(mark, static_cast<uint32_t>(path.size()));
    mark.insert(mark.end(), path.begin(), path.end());
    AppendU32(mark, NameSum(path));
    return mark;
}

std::optional<CutOffMark> ParseCutOffMark(std::span<const uint8_t> head) {
    if (head.size() < sizeof CutOffMagic ||
        !std::equal(std::begin(CutOffMagic), std::end(CutOffMagic), head.begin()))
        return std::nullopt;
    ByteReader in(head.subspan(sizeof CutOffMagic));
    uint32_t length = 0;
    uint32_t sum = 0;
    if (!in.ReadU32(length) || length > MaxCopyPath || length > head.size()) return CutOffMark{};
    std::string path(length, '\0');
    if (!in.ReadBytes(std::span(reinterpret_cast<uint8_t*>(path.data()), length)) || !in.ReadU32(sum) ||
        sum != NameSum(path))
        return CutOffMark{};
    return CutOffMark{path};
}

namespace detail {

bool SaveUnderWay(int fd) {
    struct flock lock = SaveLock(F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool WriteInPlace(const PathPlace& place, int fd, std::span<const uint8_t> bytes,
                  const std::optional<FileStamp>& unchangedSince, int& code) {
    struct flock lock = SaveLock(F_WRLCK);
    // A file system without locks has no other saver to tell apart.
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0 && errno != ENOLCK && errno != EINVAL) {
        code = errno == EAGAIN || errno == EACCES ? EBUSY : errno;
        return false;
    }
    struct stat st {};
    std::vector<uint8_t> old;
    size_t done = 0;
    if (::fstat(fd, &st) != 0 || ::lseek(fd, 0, SEEK_SET) != 0 ||
        !posix::ReadUpTo(fd, old, done, std::numeric_limits<uint64_t>::max())) {
        code = errno;
        return false;
    }
    // Judged under the lock, on the very bytes the copy will keep.
    if (unchangedSince && StampOf(st, old) != *unchangedSince) {
        code = ChangedOnDiskError;
        return false;
    }
    // A file already marked by a cut-off write keeps the copy its mark names: its own bytes are no show.
    std::string removeName;
    Fd removeFolder;
    std::optional<std::string> copyPath;
    if (auto mark = ParseCutOffMark(old))
        copyPath = mark->copyPath;
    else
        copyPath = KeepCopy(place, st, old, code, removeName, removeFolder);
    if (!copyPath) return false;
    auto dropCopy = [&] {
        if (!removeName.empty()) ::unlinkat(removeFolder.get(), removeName.c_str(), 0);
    };
    if (bytes.size() > old.size()) {
        const int reserved = ::posix_fallocate(fd, off_t(old.size()), off_t(bytes.size() - old.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            (void)!::ftruncate(fd, off_t(old.size()));
            dropCopy();
            code = reserved;
            return false;
        }
    }
    const auto mark = EncodeCutOffMark(*copyPath);
    if (!Overwrite(fd, bytes, mark)) {
        code = errno;
        // Unless every old byte is back, the mark stays and tells every reader where the copy is.
        if (Overwrite(fd, old, mark)) dropCopy();
        return false;
    }
    dropCopy();
    return true;
}

}  // namespace detail

}  // namespace zeridud
