#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zeridud {

// Why a file could not be read.
struct FileReadError {
    enum Kind { CannotOpen, NotRegularFile, TooLarge, ReadFailed };
    Kind kind = CannotOpen;
    int code = 0;           // errno for CannotOpen and ReadFailed
    uint64_t fileSize = 0;  // for TooLarge
    // A short English reason for the command-line tool.
    std::string Reason() const;
};

inline constexpr uint64_t NoSizeLimit = std::numeric_limits<uint64_t>::max();

// Whole contents of a regular file of at most `maxSize` bytes. The file is opened without waiting
// (a FIFO with no writer would block a plain open) and anything that is not a regular file is
// refused; a file above `maxSize` is refused before anything is allocated for it.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, uint64_t maxSize,
                                                  FileReadError* error = nullptr);
// The same without a size limit, with the reason as text.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string* error = nullptr);

// The first `maxBytes` bytes of a regular file of any size, opened as ReadFileBytes opens it;
// `fileSize` is the size of the whole file.
std::optional<std::vector<uint8_t>> ReadFileHead(const std::string& path, uint64_t maxBytes,
                                                 uint64_t& fileSize, FileReadError* error = nullptr);

// errorCode of a write whose target exists and is neither a regular file nor a folder (a device, a
// FIFO, a socket), directly or through a symbolic link: it is never replaced.
inline constexpr int NotRegularFileError = -1;

// Writes `bytes` over `path` so that the previous contents stay whole when anything fails, keeping
// the file's mode, owner (where permitted) and ACL. A symbolic link is kept and the regular file it
// names is written. Normally the bytes go to a new file in the same folder that is renamed over the
// old one when complete; where the folder takes no new file, or the file has other hard links, the
// file is overwritten in place after room for the new bytes has been reserved. A read-only file is
// not replaced. Our own temporary files left by an interrupted save of the same file are removed. On
// failure returns false with the errno value (or NotRegularFileError) in `errorCode`.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, int* errorCode = nullptr);

// Polish reason for a failed write, for the "Error" box.
std::string DescribeWriteError(int errorCode);
// English reason for a failed write, for the command-line tool.
std::string WriteErrorReason(int errorCode);

// Moves a file that could not be read aside to the first free "NAME.damaged-N" beside it, so that
// a later save cannot destroy it. Returns the new name, or nothing when the file could not be moved.
std::optional<std::string> KeepDamagedFile(const std::string& path);

}  // namespace zeridud
