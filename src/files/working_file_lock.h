#pragma once

#include <string>

namespace zeridud {

// An advisory lock (flock) on the folder of the working file, held while an editor works on it, so
// that a second editor in the same folder can tell instead of overwriting the same "config.led".
// The folder is locked rather than the file because every save replaces the file by another one,
// and rather than a lock file because a folder the user may not create files in still takes it.
class WorkingFileLock {
public:
    enum class State {
        Held,           // this editor holds it
        HeldByAnother,  // another process holds it
        Unavailable,    // the folder cannot be opened or locked: nothing to tell either way
    };

    explicit WorkingFileLock(const std::string& workingFile);
    ~WorkingFileLock();
    WorkingFileLock(const WorkingFileLock&) = delete;
    WorkingFileLock& operator=(const WorkingFileLock&) = delete;

    State GetState() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace zeridud
