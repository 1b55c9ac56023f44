#pragma once

#include <optional>
#include <span>
#include <string>

#include "files/file_io.h"

namespace zeridud {

// Before a file is overwritten in place, a whole copy of its old bytes is kept with a small header
// (the file's path, the saving process, size and checksum of the old and of the new bytes): beside
// the file as ".NAME.before-save" where the folder takes new files, else in SaveCopyFolder(). The
// copy is removed once the new bytes are flushed, so one that is found later tells of a save that
// was cut off, and holds what is needed to put a whole file back.

// $XDG_DATA_HOME/zeridud, or ~/.local/share/zeridud.
std::string SaveCopyFolder();

// Resolves an interrupted in-place save of `path` (followed through its links): a file that holds
// all the new bytes is kept, any other gets its old bytes back. Nothing when no copy of an ended
// process was found; a copy of a running save is left to it.
std::optional<SaveRecovery> RecoverInterruptedSave(const std::string& path);

namespace detail {

// RecoverInterruptedSave for `target`, the file `named` resolves to.
std::optional<SaveRecovery> RecoverTarget(const std::string& named, const std::string& target);

// Overwrites the regular file `target` where it is, keeping the copy first; after a failure every
// old byte is written back.
bool WriteInPlace(const std::string& target, std::span<const uint8_t> bytes,
                  const std::optional<FileIdentity>& expected, int& code);

}  // namespace detail

}  // namespace zeridud
