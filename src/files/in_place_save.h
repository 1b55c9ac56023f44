#pragma once

#include <sys/stat.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/file_io.h"
#include "files/path_walk.h"

namespace zeridud {

// A file with other hard links, or in a folder that takes no new file, is overwritten where it is.
// Such a write is made visible in the file itself, so that every reader (any user, any data folder,
// after a remount) can tell a cut-off one from a whole file:
//  1. the old bytes are kept whole in a copy beside the name ("NAME.before-save"), or where the
//     folder takes no new file, in the user's data folder; the copy and its name are flushed;
//  2. a mark naming the copy is written over the file's first bytes and flushed: from here on
//     every reader refuses the file and says where the copy is;
//  3. the new bytes after the mark's length go out, the size is set and flushed;
//  4. the new bytes under the mark go out last and are flushed; the copy goes.
// A write cut anywhere leaves the old file whole, or a marked one, or the new file whole. While it
// runs the writer holds a lock that readers test (never wait for), so they tell "being saved" from
// "cut off".

// $XDG_DATA_HOME/zeridud, or ~/.local/share/zeridud; private to the user (0700).
std::string SaveCopyFolder();

// What the first bytes of a file say about an in-place write of it.
struct CutOffMark {
    std::string copyPath;  // empty when the mark itself was cut (the copy's name is unknown)
};
// Every marked file starts with this; no format this program reads or writes does.
inline constexpr char CutOffMagic[8] = {'\0', 'Z', 'R', 'D', 'C', 'U', 'T', '\n'};
std::optional<CutOffMark> ParseCutOffMark(std::span<const uint8_t> head);
std::vector<uint8_t> EncodeCutOffMark(const std::string& copyPath);

namespace detail {

// Whether another process's in-place write of the file open as `fd` is under way now.
bool SaveUnderWay(int fd);

// Overwrites the regular file open as `fd` (read and write), named `place`, by the steps above.
// After a failure the old bytes are put back the same way; a file that could not be put back stays
// marked, naming its copy.
// With `unchangedSince`, the bytes found under the lock must be what it saw (ChangedOnDiskError).
bool WriteInPlace(const PathPlace& place, int fd, std::span<const uint8_t> bytes,
                  const std::optional<FileStamp>& unchangedSince, int& code);

}  // namespace detail

}  // namespace zeridud
