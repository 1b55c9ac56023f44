#pragma once

#include <sys/stat.h>

#include <optional>
#include <span>
#include <string>

#include "files/file_io.h"

namespace zeridud {

// Before a file is overwritten in place (it has other hard links, or its folder takes no new file),
// a copy of its old and of its new bytes is kept in SaveCopyFolder(), named after the file's device
// and inode, so that every name of the file finds it. The saving process holds a lock on the copy
// for as long as the save runs: a copy nobody holds belongs to a save that was cut off, whichever
// processes now have the ids of the old ones. The copy goes once the new bytes are flushed.
//
// Every read and write of a file looks for such a copy first and resolves it by what the file holds:
// the new bytes stay; the old bytes stay; a mix of the two is put back to the old bytes; anything
// else (the file was replaced, restored or edited since) is never overwritten: the copy is set aside
// and the caller is told.

// $XDG_DATA_HOME/zeridud, or ~/.local/share/zeridud; private to the user (0700).
std::string SaveCopyFolder();

namespace detail {

struct SaveCheck {
    bool busy = false;    // a save of the file by another process is under way now
    bool waited = false;  // one was, and ended while we waited for it
    std::optional<SaveRecovery> recovery;
};

// Looks for the copy of an interrupted in-place save of the regular file open as `fd` (read access
// is enough) and resolves it. `shown` names the file in messages. A save that is under way is
// waited for a little before it counts as busy.
SaveCheck CheckInterruptedSave(int fd, const std::string& shown);

// Overwrites the regular file open as `fd` (read and write) where it is, keeping the copy first;
// after a failure every old byte is written back.
bool WriteInPlace(int fd, const struct stat& st, const std::string& shown, std::span<const uint8_t> bytes,
                  int& code);

}  // namespace detail

}  // namespace zeridud
