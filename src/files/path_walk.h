#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "files/posix_file.h"

namespace zeridud {

// errorCode of a path through a symbolic link that another user made in a shared folder (sticky
// and world-writable) which is not theirs: followed, it would let them aim our write at any file of
// ours. The kernel's protected_symlinks refuses the same links.
inline constexpr int UnsafeLinkError = -2;

// The folder that holds a name (opened with O_PATH), found by walking its path one component at a time, and
// the name in that folder. Whatever is done to the name is done through `folder`, so a link or a folder
// swapped in on the way after the walk cannot redirect it.
struct PathPlace {
    posix::Fd folder;
    std::string name;  // one component: no slash, never "." or ".."
    std::string path;  // the folder's path as walked, with the name: for messages
};

enum class LastLink {
    Refuse,  // a link under the name is left for the caller to see (and refuse)
    Follow,  // followed like the links on the way, to the name it finally stands for
};

// Walks `path` from the root or the current folder with openat and O_NOFOLLOW. A link on the way is
// followed only where the kernel's protected_symlinks rule would follow it: in a sticky
// world-writable folder only links of this user or of the folder's owner; any other fails with
// UnsafeLinkError. The name itself need not exist. On failure returns nothing with `code` set to
// the errno value or UnsafeLinkError.
std::optional<PathPlace> WalkToPlace(const std::string& path, LastLink last, int& code);

// The place's folder opened again with read access, for what O_PATH cannot do (list, lock, flush):
// -1 inside when the folder may be passed through but not read.
posix::Fd OpenFolderForReading(const PathPlace& place);
// Flushes the place's folder, so that a new name in it outlasts a power cut: 0, or errno. A file
// system that cannot flush folders (EINVAL), or a folder we may not read, is no failure.
int FlushFolder(const PathPlace& place);

// The place's name as it stands now, not followed: false with errno set when there is nothing.
bool StatPlace(const PathPlace& place, struct stat& st);

// Opens the folder `path`, making the missing folders on the way with mode 0700, and requires the
// last one to belong to this user and to be closed to everyone else (its mode is narrowed to 0700
// when it was wider). Nothing with `code` set when that cannot be had (EPERM: another user's).
std::optional<posix::Fd> OpenPrivateFolder(const std::string& path, bool create, int& code);

}  // namespace zeridud
