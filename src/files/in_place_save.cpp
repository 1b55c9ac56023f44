#include "files/in_place_save.h"

#include <pwd.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "files/le_bytes.h"
#include "files/posix_file.h"

namespace zeridud {

namespace {

using posix::Fd;

constexpr uint8_t CopyMagic[8] = {'Z', 'R', 'D', 'S', 'A', 'V', 'E', '1'};
constexpr uint32_t MaxPathLength = 4096;

// FNV-1a: tells whole bytes from torn ones; nothing here defends against forgery.
uint64_t Checksum(std::span<const uint8_t> bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

std::span<const uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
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
    uint32_t pid = 0;
    std::string target;
    uint64_t oldSize = 0, oldSum = 0, newSize = 0, newSum = 0;
};

std::string CopyBeside(const std::string& target) {
    return posix::ParentFolder(target) + "/." + posix::BaseName(target).substr(0, 200) + ".before-save";
}

std::string CopyInDataFolder(const std::string& canonical) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Checksum(AsBytes(canonical))));
    return SaveCopyFolder() + "/before-save-" + hex;
}

void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos) return;
    }
}

// Not flushed: a copy that comes back after a power loss finds the file whole and is dropped again.
void DropCopy(const std::string& copy) { ::unlink(copy.c_str()); }

// Writes the copy of `old` under a name no other copy has; the name, or empty with `code` set.
std::string KeepCopy(const std::string& target, std::span<const uint8_t> old, std::span<const uint8_t> fresh,
                     int& code) {
    const std::string canonical = posix::CanonicalName(target);
    std::vector<uint8_t> bytes(CopyMagic, CopyMagic + sizeof CopyMagic);
    AppendU32(bytes, static_cast<uint32_t>(::getpid()));
    AppendU32(bytes, static_cast<uint32_t>(canonical.size()));
    bytes.insert(bytes.end(), canonical.begin(), canonical.end());
    AppendU64(bytes, old.size());
    AppendU64(bytes, Checksum(old));
    AppendU64(bytes, fresh.size());
    AppendU64(bytes, Checksum(fresh));
    const size_t header = bytes.size();

    const std::string places[] = {CopyBeside(target), CopyInDataFolder(canonical)};
    for (const auto& copy : places) {
        if (&copy != &places[0]) MakeFolders(SaveCopyFolder());
        Fd fd(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            code = errno == EEXIST ? EBUSY : errno;  // EBUSY: a save of the same file is under way
            const bool folderRefused = code == EACCES || code == EPERM || code == EROFS || code == EBUSY;
            if (&copy == &places[0] && folderRefused) continue;
            return {};
        }
        if (!posix::WriteAllAt(fd.get(), std::span<const uint8_t>(bytes).first(header), 0) ||
            !posix::WriteAllAt(fd.get(), old, off_t(header)) || ::fsync(fd.get()) != 0 || !fd.Close()) {
            code = errno;
            ::unlink(copy.c_str());
            return {};
        }
        posix::SyncFolder(posix::ParentFolder(copy));
        return copy;
    }
    return {};
}

enum class CopyState { Absent, NotOurs, Torn, Whole };

// Reads a copy that this user made; `old` gets the old bytes of a whole one.
CopyState ReadCopy(const std::string& copy, const std::string& canonical, CopyHeader& header,
                   std::vector<uint8_t>& old) {
    Fd fd(::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
        return errno == ENOENT ? CopyState::Absent : CopyState::NotOurs;
    // Another user's file under our name (a shared folder) must never be written into ours.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return CopyState::NotOurs;
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    if (!posix::ReadUpTo(fd.get(), bytes, done, bytes.size())) return CopyState::NotOurs;
    bytes.resize(done);

    ByteReader in(bytes);
    uint8_t magic[sizeof CopyMagic];
    uint32_t pathLength = 0;
    if (!in.ReadBytes(magic) || !std::equal(magic, magic + sizeof magic, CopyMagic) ||
        !in.ReadU32(header.pid) || !in.ReadU32(pathLength) || pathLength > MaxPathLength)
        return CopyState::Torn;
    header.target.resize(pathLength);
    if (!in.ReadBytes(std::span(reinterpret_cast<uint8_t*>(header.target.data()), pathLength)))
        return CopyState::Torn;
    if (header.target != canonical) return CopyState::NotOurs;  // another file whose name hashes alike
    if (!ReadU64(in, header.oldSize) || !ReadU64(in, header.oldSum) || !ReadU64(in, header.newSize) ||
        !ReadU64(in, header.newSum) || in.Remaining() != header.oldSize)
        return CopyState::Torn;
    old.assign(bytes.begin() + ptrdiff_t(in.Position()), bytes.end());
    return Checksum(old) == header.oldSum ? CopyState::Whole : CopyState::Torn;
}

bool SaveUnderWay(uint32_t pid) {
    const auto owner = static_cast<pid_t>(pid);
    return owner != ::getpid() && owner > 0 && (::kill(owner, 0) == 0 || errno != ESRCH);
}

// Puts every old byte back into the file, where it is, so that its other hard links see them too.
bool PutBack(const std::string& target, std::span<const uint8_t> old, int& code) {
    Fd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (fd.get() < 0 || !posix::WriteAllAt(fd.get(), old, 0) ||
        ::ftruncate(fd.get(), off_t(old.size())) != 0 || ::fsync(fd.get()) != 0 || !fd.Close()) {
        code = errno;
        return false;
    }
    return true;
}

// True when the file holds exactly the bytes the header describes as new.
bool HoldsNewBytes(const std::string& target, const CopyHeader& header) {
    auto bytes = ReadFileBytes(target, header.newSize);
    return bytes && bytes->size() == header.newSize && Checksum(*bytes) == header.newSum;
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

std::optional<SaveRecovery> RecoverInterruptedSave(const std::string& path) {
    auto target = ResolveLinks(path);
    if (!target) return std::nullopt;
    return detail::RecoverTarget(path, *target);
}

namespace detail {

std::optional<SaveRecovery> RecoverTarget(const std::string& named, const std::string& target) {
    const std::string canonical = posix::CanonicalName(target);
    for (const auto& copy : {CopyBeside(target), CopyInDataFolder(canonical)}) {
        CopyHeader header;
        std::vector<uint8_t> old;
        switch (ReadCopy(copy, canonical, header, old)) {
            case CopyState::Absent:
            case CopyState::NotOurs:
                continue;
            case CopyState::Torn:
                // Cut off while the copy was written: the file itself was not touched yet.
                if (!SaveUnderWay(header.pid)) DropCopy(copy);
                continue;
            case CopyState::Whole:
                break;
        }
        if (SaveUnderWay(header.pid)) return std::nullopt;
        SaveRecovery recovery{named, SaveRecovery::Outcome::KeptNew, 0, copy};
        if (!HoldsNewBytes(target, header)) {
            if (!PutBack(target, old, recovery.errorCode)) {
                recovery.outcome = SaveRecovery::Outcome::Failed;
                return recovery;
            }
            recovery.outcome = SaveRecovery::Outcome::RestoredOld;
        }
        DropCopy(copy);
        return recovery;
    }
    return std::nullopt;
}

bool WriteInPlace(const std::string& target, std::span<const uint8_t> bytes,
                  const std::optional<FileIdentity>& expected, int& code) {
    // Reading as well as writing: without the old bytes nothing could be put back.
    Fd fd(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        code = errno == ELOOP && expected ? SwappedFileError : errno;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        code = NotRegularFileError;
        return false;
    }
    if (expected && *expected != FileIdentity{st.st_dev, st.st_ino}) {
        code = SwappedFileError;
        return false;
    }
    std::vector<uint8_t> old(static_cast<size_t>(st.st_size));
    size_t done = 0;
    if (!posix::ReadUpTo(fd.get(), old, done, NoSizeLimit)) {
        code = errno;
        return false;
    }
    old.resize(done);
    const std::string copy = KeepCopy(target, old, bytes, code);
    if (copy.empty()) return false;

    const auto oldSize = static_cast<off_t>(old.size());
    const auto newSize = static_cast<off_t>(bytes.size());
    if (newSize > oldSize) {
        int reserved = ::posix_fallocate(fd.get(), oldSize, newSize - oldSize);
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            (void)!::ftruncate(fd.get(), oldSize);
            DropCopy(copy);
            code = reserved;
            return false;
        }
    }
    if (!posix::WriteAllAt(fd.get(), bytes, 0) || ::ftruncate(fd.get(), newSize) != 0 ||
        ::fsync(fd.get()) != 0) {
        code = errno;
        // The copy stays unless every old byte is back on disk: the next start finishes the job.
        if (posix::WriteAllAt(fd.get(), old, 0) && ::ftruncate(fd.get(), oldSize) == 0 &&
            ::fsync(fd.get()) == 0)
            DropCopy(copy);
        return false;
    }
    if (!fd.Close()) {
        code = errno;
        return false;
    }
    DropCopy(copy);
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
    }
    return head;
}

}  // namespace zeridud
