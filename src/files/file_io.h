#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/path_walk.h"
#include "platform/report.h"

namespace zeridud {

// Why a file could not be read.
struct FileReadError {
    enum Kind {
        CannotOpen,
        NotRegularFile,
        TooLarge,
        ReadFailed,
        SaveUnderWay,  // another process is overwriting the file in place right now
        SaveCutOff,    // an in-place write of it was cut off: the file is not whole
    };
    Kind kind = CannotOpen;
    int code = 0;           // errno for CannotOpen and ReadFailed
    uint64_t fileSize = 0;  // for TooLarge
    uint32_t mode = 0;      // for NotRegularFile: st_mode of what the name led to
    std::string copyPath;   // for SaveCutOff: the copy of the file's bytes before that write; may be empty
    // A short English reason for the command-line tool: the system's words for a failed open or read
    // ("Too many levels of symbolic links"), what stands there instead of a regular file ("Is a
    // directory", "not a regular file (a FIFO)").
    std::string Reason() const;
};

// What a reader or writer saw of a file: a store goes over a file only while it still holds that.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;  // 0: there was no file
    uint64_t size = 0;
    int64_t modified = 0;  // ns since the epoch
    uint64_t hash = 0;     // of the bytes
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const struct stat& st, std::span<const uint8_t> bytes);
// The stamp of the file `path` now, followed through links; inode 0 when there is none. Nothing
// when it cannot be read.
std::optional<FileStamp> CurrentStamp(const std::string& path);

// Which file a name stood for: a save checks that it still stands for the same one.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;  // 0: no file
    bool operator==(const FileIdentity&) const = default;
};

inline constexpr uint64_t NoSizeLimit = std::numeric_limits<uint64_t>::max();

// Whole contents of a regular file of at most `maxSize` bytes. The file is opened without waiting
// (a FIFO with no writer would block a plain open) and anything that is not a regular file is
// refused; a file above `maxSize` is refused before anything is allocated for it. A file that another
// process is writing in place, or whose in-place write was cut off (see in_place_save.h), is refused
// as such: the bytes are never those of a save half done. A read never writes and never waits.
// `stamp` receives what was read, for a later store over it.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, uint64_t maxSize,
                                                  FileReadError* error = nullptr, FileStamp* stamp = nullptr);
// The same without a size limit, with the reason as text.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string* error = nullptr);

// The first `maxBytes` bytes of a regular file of any size, opened as ReadFileBytes opens it, read
// whatever size the file claims; `fileSize` is the size of the whole file (at least maxBytes + 1
// when there was more).
std::optional<std::vector<uint8_t>> ReadFileHead(const std::string& path, uint64_t maxBytes,
                                                 uint64_t& fileSize, FileReadError* error = nullptr);

// A regular file read a piece at a time, opened as ReadFileBytes opens it, for readers that take
// their input as it comes and need not hold all of it.
class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool Open(const std::string& path, FileReadError* error = nullptr);
    // The size when it was opened; the file may grow or shrink while it is read.
    uint64_t Size() const { return size_; }
    uid_t Owner() const { return owner_; }
    // The whole file from its start, refused as ReadFileBytes refuses one above `maxSize`.
    std::optional<std::vector<uint8_t>> ReadAll(uint64_t maxSize, FileReadError* error = nullptr);
    // The next bytes into `buffer`: how many, 0 at the end of the file, nothing when the read failed.
    std::optional<size_t> Read(std::span<uint8_t> buffer, FileReadError* error = nullptr);

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    uid_t owner_ = 0;
};

// errorCode of a write whose target exists and is neither a regular file nor a folder (a device, a
// FIFO, a socket), directly or through a symbolic link: it is never replaced.
inline constexpr int NotRegularFileError = -1;
// UnsafeLinkError (-2, path_walk.h): a link of another user in a shared folder on the way.
// errorCode of a store to the working file after another file or a link took its place.
inline constexpr int SwappedFileError = -3;
// errorCode of a store over a file that no longer holds what the writer last read or wrote there.
inline constexpr int ChangedOnDiskError = -4;

// What WriteFileAtomically does besides writing, for the working file, which one editor owns.
struct WriteOptions {
    // Writes the name itself: a link found there is not followed but refused (SwappedFileError).
    bool followLinks = true;
    // The file must still be this one, or be missing (inode 0: must be missing), else SwappedFileError.
    std::optional<FileIdentity> expected;
    // The file must still hold what this stamp saw (inode 0: must be missing; a file deleted since
    // may be made again), else ChangedOnDiskError and nothing is written.
    std::optional<FileStamp> unchangedSince;
    // Receives the stamp of what was written.
    FileStamp* written = nullptr;
    // Called with the complete new file just before it is renamed over the old one.
    std::function<void(int fd)> beforeReplace;
    // A file made new (not replacing one) is readable by this user only, and so is its replacement.
    bool privateFile = false;
};

// Writes `bytes` over `path` so that the previous contents stay whole when anything fails, keeping
// the file's mode, owner (where permitted) and ACL. Every file this program writes goes through
// here. The path is walked a component at a time (see WalkToPlace): a link is followed only where
// the kernel's protected_symlinks rule would follow it, on the way or as the name itself, and a
// symbolic link under the name is kept and the regular file it names is written.
// Normally the bytes go to a new file in the same folder, locked before it has a name, that is
// renamed over the old one when complete; "written" is said once the folder is flushed. Where the
// folder takes no new file, or the file has other hard links, the file is overwritten in place (see
// in_place_save.h). A read-only file (no write bit for its owner, or not writable for us) is not
// replaced. Our own temporary files left by a cut-off save of the same file are removed. On failure
// returns false with the errno value (or one of the codes above) in `errorCode`.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, int* errorCode = nullptr);
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, int* errorCode,
                         const WriteOptions& options);

// Opens `path` for appending, made (0644) when missing, walked as WriteFileAtomically walks it; only
// a regular file is taken (ENXIO otherwise), and the open never waits for a FIFO's reader. For
// recordings that grow while they are written. -1 with `errorCode` set on failure.
int OpenForAppending(const std::string& path, int& errorCode);

// Follows symbolic links from `path`, on the way and as the name itself, to what they finally
// name, which need not exist yet; a link of another user in a shared folder ends the walk with
// UnsafeLinkError, on every hop.
std::optional<std::string> ResolveLinks(const std::string& path, int* errorCode = nullptr);

// Why a write failed, for the error box.
Report DescribeWriteError(int errorCode);
// Why a file could not be read, for the error box.
Report DescribeReadError(const FileReadError& error);
// English reason for a failed write, for the command-line tool.
std::string WriteErrorReason(int errorCode);

// Moves a file that could not be read aside to the first free "NAME.damaged-N" beside it, so that
// a later save cannot destroy it. A link is kept and the file it names is moved. Returns the new
// name, or nothing with `errorCode` set when the file could not be moved.
std::optional<std::string> KeepDamagedFile(const std::string& path, int* errorCode = nullptr);

}  // namespace zeridud
