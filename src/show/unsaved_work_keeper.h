#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "files/unsaved_work_file.h"
#include "show/main_state.h"

namespace zeridud {

// Keeps a copy of the work the editor has not saved (the project while it differs from its project
// file, the program editor's unstored scenes) in a file of its own, so that a signal, a crash or a
// power cut does not take it along. The copy is replaced whole (written aside, then renamed), is
// readable by this user only, in a folder closed to others, and is removed once nothing is unsaved
// or the user ended the work.
class UnsavedWorkKeeper {
public:
    // `copyFile` empty: nothing is kept. `clock` gives the time written into the copy.
    UnsavedWorkKeeper(
        MainState& state, std::string copyFile,
        std::function<int64_t()> clock = [] { return static_cast<int64_t>(std::time(nullptr)); });

    // Brings the copy up to date: written when the unsaved work changed since the last copy, removed
    // when there is none. False when the copy could not be written.
    bool Keep();
    // The user closed the editor and answered for the work: no copy is left behind.
    void Discard();
    // The copy an earlier run of this working file left, if it can be read; it stays until Keep
    // replaces it or Discard removes it.
    std::optional<UnsavedWork> LeftBehind() const;
    // Puts the project, its file's name and mark back; the program edits need the program editor
    // after the window rebuilt around the project (RestoreProgramEdits).
    void RestoreProject(const UnsavedWork& work);
    void RestoreProgramEdits(const UnsavedWork& work);

    const std::string& CopyFile() const { return copyFile_; }
    // Why the last Keep failed (an errno value, or a code of file_io.h); 0 after one that worked.
    int LastError() const { return lastError_; }
    // The same for the user, "" after a Keep that worked: while it is not, a signal or a crash takes
    // the work along.
    Report Problem() const;

private:
    MainState& state_;
    std::string copyFile_;
    std::string workingFile_;
    std::function<int64_t()> clock_;
    // What the copy on disk holds (its time aside); nothing while there is no copy of ours.
    std::optional<UnsavedWork> kept_;
    // A copy of ours, or one an earlier run left and the user took back, is on disk.
    bool copyExists_ = false;
    int lastError_ = 0;
};

}  // namespace zeridud
