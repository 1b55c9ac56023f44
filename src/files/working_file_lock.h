#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/file_io.h"

namespace zeridud {

// An advisory lock (flock) on the working file itself, the regular file that "config.led" names
// after its links are followed, held while an editor works on it: a second editor on the same file,
// from the same folder or through a link from another, can tell instead of overwriting it. Every
// store replaces the file by a new one, which is locked before it takes the old one's name, so the
// lock never lapses. While the file does not exist its folder is locked in its place, and otherwise
// held shared, so that the two kinds of lock meet.
//
// The lock also keeps the stores on the file it locked: a link or another file put in its place
// after the start is refused, not followed or overwritten (SwappedFileError).
class WorkingFileLock {
public:
    enum class State {
        Held,           // this editor holds it
        HeldByAnother,  // another process holds it
        Unavailable,    // the file or its folder cannot be opened or locked: nothing to tell either way
    };

    explicit WorkingFileLock(const std::string& workingFile);
    ~WorkingFileLock();
    WorkingFileLock(const WorkingFileLock&) = delete;
    WorkingFileLock& operator=(const WorkingFileLock&) = delete;

    State GetState() const { return state_; }

    // Stores `bytes` as the working file (see WriteFileAtomically), into the file locked at start;
    // `options` says what else the store must hold to (unchangedSince, written).
    bool Write(std::span<const uint8_t> bytes, int* errorCode, WriteOptions options = {});

    // The lock of this process on the working file `path`, or nullptr: stores to it go through Write.
    static WorkingFileLock* Guarding(const std::string& path);

private:
    // False when the file changed under the attempt and it must be made again.
    bool TryLock();
    void Release();
    void HoldFolderShared();

    std::string workingFile_;
    std::string absoluteName_;  // what Guarding compares
    std::string realFile_;      // empty when the links could not be followed
    bool wasLink_ = false;
    FileIdentity identity_;  // of realFile_ now; inode 0 while there is none
    int fileFd_ = -1;
    int folderFd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace zeridud
