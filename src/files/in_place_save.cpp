#include "files/in_place_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "files/le_bytes.h"
#include "files/path_walk.h"
#include "files/posix_file.h"

namespace zeridud {

namespace {

using posix::Fd;

constexpr uint8_t CopyMagic[8] = {'Z', 'R', 'D', 'S', 'A', 'V', 'E', '2'};
constexpr uint32_t MaxNameLength = 4096;
constexpr size_t Chunk = 1 << 16;
// How long a reader or a saver waits for another process's save to end before it says so.
constexpr auto BusyWait = std::chrono::seconds(2);
constexpr auto BusyPoll = std::chrono::milliseconds(10);

// FNV-1a, fed a piece at a time: tells whole bytes from torn ones; nothing here defends against
// forgery.
struct Checksum {
    uint64_t hash = 14695981039346656037ull;
    void Add(std::span<const uint8_t> bytes) {
        for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    }
};

uint64_t ChecksumOf(std::span<const uint8_t> bytes) {
    Checksum sum;
    sum.Add(bytes);
    return sum.hash;
}

void AppendU64(std::vector<uint8_t>& out, uint64_t value) {
    AppendU32(out, static_cast<uint32_t>(value));
    AppendU32(out, static_cast<uint32_t>(value >> 32));
}

bool ReadU64(ByteReader& in, uint64_t& value) {
    uint32_t low = 0;
    uint32_t high = 0;
    if (!in.ReadU32(low) || !in.ReadU32(high)) return false;
    value = uint64_t(high) << 32 | low;
    return true;
}

struct CopyHeader {
    FileIdentity file;
    uint64_t oldSize = 0, oldSum = 0, newSize = 0, newSum = 0;
    std::string shown;
    uint64_t length = 0;  // of the header itself: the old bytes follow, then the new ones
};

constexpr size_t FixedHeader = sizeof CopyMagic + size_t{6} * 8 + 4;

std::vector<uint8_t> EncodeHeader(const CopyHeader& header) {
    std::vector<uint8_t> bytes(CopyMagic, CopyMagic + sizeof CopyMagic);
    AppendU64(bytes, static_cast<uint64_t>(header.file.device));
    AppendU64(bytes, static_cast<uint64_t>(header.file.inode));
    AppendU64(bytes, header.oldSize);
    AppendU64(bytes, header.oldSum);
    AppendU64(bytes, header.newSize);
    AppendU64(bytes, header.newSum);
    const auto length = static_cast<uint32_t>(std::min<size_t>(header.shown.size(), MaxNameLength));
    AppendU32(bytes, length);
    bytes.insert(bytes.end(), header.shown.begin(), header.shown.begin() + length);
    return bytes;
}

std::string CopyName(const FileIdentity& file) {
    char name[64];
    std::snprintf(name, sizeof name, "before-save-%llx-%llx", static_cast<unsigned long long>(file.device),
                  static_cast<unsigned long long>(file.inode));
    return name;
}

bool ReadAllAt(int fd, std::span<uint8_t> into, uint64_t offset) {
    size_t done = 0;
    while (done < into.size()) {
        ssize_t n = ::pread(fd, into.data() + done, into.size() - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The header alone, checked against the copy's size before anything else of it is read.
bool ReadHeader(int copy, uint64_t copySize, CopyHeader& header) {
    uint8_t fixed[FixedHeader];
    if (copySize < FixedHeader || !ReadAllAt(copy, fixed, 0)) return false;
    ByteReader in(fixed);
    uint8_t magic[sizeof CopyMagic];
    uint64_t device = 0;
    uint64_t inode = 0;
    uint32_t length = 0;
    if (!in.ReadBytes(magic) || !std::equal(magic, magic + sizeof magic, CopyMagic) || !ReadU64(in, device) ||
        !ReadU64(in, inode) || !ReadU64(in, header.oldSize) || !ReadU64(in, header.oldSum) ||
        !ReadU64(in, header.newSize) || !ReadU64(in, header.newSum) || !in.ReadU32(length) ||
        length > MaxNameLength)
        return false;
    header.file = {static_cast<dev_t>(device), static_cast<ino_t>(inode)};
    header.length = FixedHeader + length;
    if (header.oldSize > copySize || header.newSize > copySize ||
        header.length + header.oldSize + header.newSize != copySize)
        return false;
    header.shown.resize(length);
    return ReadAllAt(copy, std::span(reinterpret_cast<uint8_t*>(header.shown.data()), length), FixedHeader);
}

// True when both kept byte runs still have the checksums they were written with.
bool CopyWhole(int copy, const CopyHeader& header) {
    std::vector<uint8_t> buffer(Chunk);
    auto sumOf = [&](uint64_t from, uint64_t size) -> std::optional<uint64_t> {
        Checksum sum;
        for (uint64_t done = 0; done < size;) {
            auto piece = std::span(buffer).first(size_t(std::min<uint64_t>(Chunk, size - done)));
            if (!ReadAllAt(copy, piece, from + done)) return std::nullopt;
            sum.Add(piece);
            done += piece.size();
        }
        return sum.hash;
    };
    return sumOf(header.length, header.oldSize) == header.oldSum &&
           sumOf(header.length + header.oldSize, header.newSize) == header.newSum;
}

enum class Holds { NewBytes, OldBytes, Mix, Other };

// What the file holds against the copy. An in-place write leaves, byte by byte, either the new byte
// or the old one (zero past the old end, where room was reserved), at one of the two lengths.
std::optional<Holds> Compare(int file, uint64_t fileSize, int copy, const CopyHeader& header) {
    const uint64_t longest = std::max(header.oldSize, header.newSize);
    bool isNew = fileSize == header.newSize;
    bool isOld = fileSize == header.oldSize;
    bool mix = isNew || isOld || fileSize == longest;
    std::vector<uint8_t> now(Chunk);
    std::vector<uint8_t> fresh(Chunk);
    std::vector<uint8_t> old(Chunk);
    for (uint64_t at = 0; at < fileSize && (isNew || isOld || mix); at += Chunk) {
        const size_t size = size_t(std::min<uint64_t>(Chunk, fileSize - at));
        if (!ReadAllAt(file, std::span(now).first(size), at)) return std::nullopt;
        const size_t freshSize =
            at < header.newSize ? size_t(std::min<uint64_t>(size, header.newSize - at)) : 0;
        const size_t oldSize =
            at < header.oldSize ? size_t(std::min<uint64_t>(size, header.oldSize - at)) : 0;
        if (!ReadAllAt(copy, std::span(fresh).first(freshSize), header.length + header.oldSize + at) ||
            !ReadAllAt(copy, std::span(old).first(oldSize), header.length + at))
            return std::nullopt;
        for (size_t i = 0; i < size; ++i) {
            const bool asNew = i < freshSize && now[i] == fresh[i];
            // Past the old end, reserved room reads as zeros until the new bytes reach it.
            const bool asOld = i < oldSize ? now[i] == old[i] : i < freshSize && now[i] == 0;
            isNew = isNew && asNew;
            isOld = isOld && i < oldSize && asOld;
            mix = mix && (asNew || asOld);
        }
    }
    if (isNew) return Holds::NewBytes;
    if (isOld) return Holds::OldBytes;
    return mix ? Holds::Mix : Holds::Other;
}

// Writes the kept old bytes back where the file is, so that its other names see them too.
bool PutBack(int file, int copy, const CopyHeader& header, int& code) {
    std::vector<uint8_t> buffer(Chunk);
    for (uint64_t done = 0; done < header.oldSize;) {
        auto piece = std::span(buffer).first(size_t(std::min<uint64_t>(Chunk, header.oldSize - done)));
        if (!ReadAllAt(copy, piece, header.length + done) || !posix::WriteAllAt(file, piece, off_t(done))) {
            code = errno;
            return false;
        }
        done += piece.size();
    }
    if (::ftruncate(file, off_t(header.oldSize)) != 0 || ::fsync(file) != 0) {
        code = errno;
        return false;
    }
    return true;
}

// `fd` itself when it was opened for writing, else the same file opened again for writing through
// the descriptor (never through a name, which may stand for another file by now).
Fd WritableAgain(int fd, int& use) {
    const int mode = ::fcntl(fd, F_GETFL);
    if (mode >= 0 && (mode & O_ACCMODE) != O_RDONLY) {
        use = fd;
        return Fd();
    }
    Fd again(::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_WRONLY | O_CLOEXEC));
    use = again.get();
    return again;
}

// The copy set aside under a name of its own, where no later save looks for it.
std::string SetAside(int folder, const std::string& name) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside =
            "set-aside-" + name.substr(std::strlen("before-save-")) + "-" + std::to_string(n);
        if (::renameat2(folder, name.c_str(), folder, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno != EEXIST) break;
    }
    return name;
}

// A saver's copy that it was still writing when it was cut off: nobody holds its lock.
void RemoveAbandonedCopies(int folder) {
    Fd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* dir = listing.get() >= 0 ? ::fdopendir(listing.Release()) : nullptr;
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, "saving-", 7) != 0) continue;
        Fd copy(::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (copy.get() >= 0 && posix::TryLock(copy.get()) == 0) ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

std::string CopyPath(const std::string& name) { return SaveCopyFolder() + "/" + name; }

// The copy of a save under way, with its lock held and its name in the copy folder.
struct HeldCopy {
    Fd folder;
    Fd copy;
    std::string name;
    void Drop() { ::unlinkat(folder.get(), name.c_str(), 0); }  // unflushed: see CheckInterruptedSave
};

// A new file in `folder` for the copy, locked before anyone can see it: unnamed until it is whole
// where the file system can (a saver killed meanwhile leaves nothing), else under a temporary name
// that RemoveAbandonedCopies knows. `temporary` is empty for an unnamed one.
Fd NewLockedCopy(int folder, std::string& temporary) {
    temporary.clear();
    Fd copy(::openat(folder, ".", O_RDWR | O_TMPFILE | O_CLOEXEC, 0600));
    if (copy.get() >= 0) {
        if (posix::TryLock(copy.get()) != 0) return Fd();
        return copy;
    }
    RemoveAbandonedCopies(folder);
    static std::atomic<unsigned> counter{0};
    temporary = "saving-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    copy.reset(::openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (copy.get() >= 0 && posix::TryLock(copy.get()) != 0) copy.reset(-1);
    return copy;
}

std::optional<HeldCopy> KeepCopy(const FileIdentity& file, const std::string& shown,
                                 std::span<const uint8_t> old, std::span<const uint8_t> fresh, int& code) {
    auto folder = OpenPrivateFolder(SaveCopyFolder(), true, code);
    if (!folder) return std::nullopt;
    std::string temporary;
    Fd copy = NewLockedCopy(folder->get(), temporary);
    if (copy.get() < 0) {
        code = errno;
        return std::nullopt;
    }
    CopyHeader header{file, old.size(), ChecksumOf(old), fresh.size(), ChecksumOf(fresh), shown, 0};
    const auto head = EncodeHeader(header);
    const std::string name = CopyName(file);
    auto fail = [&](int failure) -> std::optional<HeldCopy> {
        if (!temporary.empty()) ::unlinkat(folder->get(), temporary.c_str(), 0);
        code = failure;
        return std::nullopt;
    };
    if (!posix::WriteAllAt(copy.get(), head, 0) || !posix::WriteAllAt(copy.get(), old, off_t(head.size())) ||
        !posix::WriteAllAt(copy.get(), fresh, off_t(head.size() + old.size())) || ::fsync(copy.get()) != 0)
        return fail(errno);
    // Only a whole copy takes the name that readers look for; one already there is another save's.
    const int linked = temporary.empty()
                           ? ::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(copy.get())).c_str(),
                                      folder->get(), name.c_str(), AT_SYMLINK_FOLLOW)
                           : ::linkat(folder->get(), temporary.c_str(), folder->get(), name.c_str(), 0);
    if (linked != 0) return fail(errno == EEXIST ? EBUSY : errno);
    if (!temporary.empty()) ::unlinkat(folder->get(), temporary.c_str(), 0);
    // The copy's name must outlast a power cut before the file is overwritten, or a torn file could
    // come back with no copy to explain it. A file system that cannot flush a folder says EINVAL.
    if (::fsync(folder->get()) != 0 && errno != EINVAL) {
        const int failure = errno;
        ::unlinkat(folder->get(), name.c_str(), 0);
        code = failure;
        return std::nullopt;
    }
    return HeldCopy{std::move(*folder), std::move(copy), name};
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

namespace detail {

SaveCheck CheckInterruptedSave(int fd, const std::string& shown) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const FileIdentity file{st.st_dev, st.st_ino};
    int code = 0;
    auto folder = OpenPrivateFolder(SaveCopyFolder(), false, code);
    if (!folder) return {};
    const std::string name = CopyName(file);
    const auto deadline = std::chrono::steady_clock::now() + BusyWait;
    bool waited = false;
    for (;;) {
        Fd copy(::openat(folder->get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat copyStat {};
        if (copy.get() < 0 || ::fstat(copy.get(), &copyStat) != 0) return {false, waited, std::nullopt};
        if (!S_ISREG(copyStat.st_mode) || copyStat.st_uid != ::geteuid()) return {};
        if (posix::TryLock(copy.get()) != 0) {
            waited = true;
            if (std::chrono::steady_clock::now() >= deadline) return {true, true, std::nullopt};
            std::this_thread::sleep_for(BusyPoll);
            continue;
        }
        // The save that held it may have ended and removed it meanwhile.
        struct stat named {};
        if (::fstatat(folder->get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            named.st_ino != copyStat.st_ino || named.st_dev != copyStat.st_dev)
            continue;

        SaveRecovery recovery{shown, SaveRecovery::Outcome::Failed, EIO, CopyPath(name)};
        CopyHeader header;
        if (!ReadHeader(copy.get(), uint64_t(copyStat.st_size), header) || header.file != file ||
            !CopyWhole(copy.get(), header))
            return {false, waited, recovery};  // a damaged copy explains nothing: the file is not trusted
        if (::fstat(fd, &st) != 0) {
            recovery.errorCode = errno;
            return {false, waited, recovery};
        }
        auto holds = Compare(fd, uint64_t(st.st_size), copy.get(), header);
        if (!holds) {
            recovery.errorCode = errno;
            return {false, waited, recovery};
        }
        switch (*holds) {
            case Holds::NewBytes:
                recovery.outcome = SaveRecovery::Outcome::KeptNew;
                break;
            case Holds::OldBytes:
                recovery.outcome = SaveRecovery::Outcome::RestoredOld;
                break;
            case Holds::Mix: {
                int use = -1;
                Fd again = WritableAgain(fd, use);
                if (use < 0 || !PutBack(use, copy.get(), header, recovery.errorCode)) {
                    if (use < 0) recovery.errorCode = errno;
                    return {false, waited, recovery};
                }
                recovery.outcome = SaveRecovery::Outcome::RestoredOld;
                break;
            }
            case Holds::Other:
                recovery.outcome = SaveRecovery::Outcome::SetAside;
                recovery.copyPath = CopyPath(SetAside(folder->get(), name));
                return {false, waited, recovery};
        }
        // Not flushed: a copy that comes back after a power loss finds the file whole and goes again.
        ::unlinkat(folder->get(), name.c_str(), 0);
        recovery.errorCode = 0;
        return {false, waited, recovery};
    }
}

bool WriteInPlace(int fd, const struct stat& st, const std::string& shown, std::span<const uint8_t> bytes,
                  int& code) {
    std::vector<uint8_t> old(static_cast<size_t>(st.st_size));
    size_t done = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0 || !posix::ReadUpTo(fd, old, done, NoSizeLimit)) {
        code = errno;
        return false;
    }
    old.resize(done);
    auto copy = KeepCopy({st.st_dev, st.st_ino}, shown, old, bytes, code);
    if (!copy) return false;

    const auto oldSize = static_cast<off_t>(old.size());
    const auto newSize = static_cast<off_t>(bytes.size());
    if (newSize > oldSize) {
        int reserved = ::posix_fallocate(fd, oldSize, newSize - oldSize);
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            (void)!::ftruncate(fd, oldSize);
            copy->Drop();
            code = reserved;
            return false;
        }
    }
    if (!posix::WriteAllAt(fd, bytes, 0) || ::ftruncate(fd, newSize) != 0 || ::fsync(fd) != 0) {
        code = errno;
        // The copy stays unless every old byte is back on disk: the next read or save finishes the job.
        if (posix::WriteAllAt(fd, old, 0) && ::ftruncate(fd, oldSize) == 0 && ::fsync(fd) == 0) copy->Drop();
        return false;
    }
    copy->Drop();
    return true;
}

}  // namespace detail

std::string DescribeRecovery(const SaveRecovery& recovery) {
    const std::string head = "Poprzedni zapis pliku „" + recovery.path + "” został przerwany; ";
    switch (recovery.outcome) {
        case SaveRecovery::Outcome::KeptNew:
            return head + "nowa zawartość była już zapisana w całości i została zachowana.";
        case SaveRecovery::Outcome::RestoredOld:
            return head + "przywrócono całą jego poprzednią zawartość.";
        case SaveRecovery::Outcome::Failed:
            return head + "nie udało się przywrócić jego poprzedniej zawartości (" +
                   DescribeWriteError(recovery.errorCode) + ") Kopia pozostaje w „" + recovery.copyPath +
                   "”.";
        case SaveRecovery::Outcome::SetAside:
            return head +
                   "od tamtej pory plik został zmieniony lub zastąpiony, więc go nie nadpisano. Kopię " +
                   "z tamtego zapisu odłożono w „" + recovery.copyPath + "”.";
    }
    return head;
}

std::string RecoveryReason(const SaveRecovery& recovery) {
    const std::string head = "an earlier save of " + recovery.path + " was interrupted; ";
    switch (recovery.outcome) {
        case SaveRecovery::Outcome::KeptNew:
            return head + "its new contents were complete and are kept";
        case SaveRecovery::Outcome::RestoredOld:
            return head + "its previous contents were restored";
        case SaveRecovery::Outcome::Failed:
            return head + "restoring its previous contents failed (" + WriteErrorReason(recovery.errorCode) +
                   "); the copy stays in " + recovery.copyPath;
        case SaveRecovery::Outcome::SetAside:
            return head +
                   "the file was changed or replaced since, so it is left as it is; the copy of that " +
                   "save was set aside in " + recovery.copyPath;
    }
    return head;
}

}  // namespace zeridud
