#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zeridud {

// Whole contents of a regular file. Anything else (missing file, folder, device, read error) gives
// no value and, when `error` is given, a short English reason for the command-line tool.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string* error = nullptr);

// Writes `bytes` to a new file in the target's folder, flushes it to disk and renames it over
// `path`, so that the previous file stays whole when anything fails. A symbolic link is kept and the
// file it names is replaced; an existing file keeps its permission bits. On failure returns false
// with the errno value in `errorCode` and leaves no temporary file behind.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, int* errorCode = nullptr);

// Polish reason for a failed write, for the "Error" box.
std::string DescribeWriteError(int errorCode);

}  // namespace zeridud
