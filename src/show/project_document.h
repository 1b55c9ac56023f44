#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/project_file.h"
#include "model/edit_state.h"
#include "platform/ui_prompts.h"

namespace zeridud {

// Which project file the working file `workingFile` (an absolute path) was last read from or saved
// to, kept from one run of the editor to the next.
class ProjectFileMemory {
public:
    virtual ~ProjectFileMemory() = default;
    // Empty when nothing is known.
    virtual std::string Recall(const std::string& workingFile) = 0;
    // `projectFile` empty: forget.
    virtual void Remember(const std::string& workingFile, const std::string& projectFile) = 0;
};

// The project being edited, as one object: its contents (in the edit state, where the program editor
// and playback read them), the project file it came from, whether it differs from that file (the "*"),
// and the working file that mirrors it. The working file is written where it always was: after a
// project file was read, and when the fixture list or a program changes; it is the user's safety net
// and what the controller's tools read, never how one window tells another of a change.
//
// The user-interface thread's own. Observers hear of each change after it is made.
class ProjectDocument {
public:
    enum class Change : uint8_t {
        Replaced,   // a whole project: read from a file or put back from an earlier run
        Fixtures,   // the fixture list
        Mark,       // only the file name or the "*"
        ReadAgain,  // a whole project read again from disk in place of a store: windows rebuild around it
    };

    ProjectDocument(EditState& edit, UiPrompts& prompts, std::string workingFile);

    const Project& Content() const { return edit_.project; }
    const std::string& FileName() const { return fileName_; }
    bool Modified() const { return modified_; }
    const std::string& WorkingFile() const { return workingFile_; }
    std::string Title() const;

    // Reads the working file, or from ProjectSource::AskUser a project file the user picks (a cancel reads
    // the working file). True when a project file was read.
    bool Load(ProjectSource source);
    // The editor's start: the working file, named after the project file the memory knows for it
    // where that is still a project, with the "*" when the two differ; else with no name and no "*".
    void StartFromWorkingFile();
    // True while the working file was being written by another program at the start and has not been
    // read since: the window tries again (RetryStart) and says so.
    bool StartPending() const { return startPending_; }
    // Reads the working file as the start would have, unless the user has changed the project or
    // stored to the file meanwhile. False while the other program is still writing it.
    bool RetryStart();
    // No more tries: the working file is not written over unasked until the user has decided.
    void StopWaitingForStart() { startPending_ = false; }
    // The project file `path`, named on the command line or picked from the recent files.
    bool LoadFrom(const std::string& path);
    // To its project file (asking for a name when it has none) or to a new one. True when written;
    // otherwise the name and the "*" stay as they were.
    bool Save();
    bool SaveAs();
    // The fixture table's OK: the new fixture list, mirrored into the working file. False, nothing
    // changed, when the working file did not take it (the user has been told why).
    bool ReplaceFixtures(const std::vector<Fixture>& fixtures);
    // A store found `path` (the working file or the project file) changed on disk, and the user
    // chose to read what is there instead of writing over it.
    void ReadAgain(const std::string& path);
    // A project kept from an earlier run, with its file's name and its "*".
    void Restore(const Project& project, const std::string& fileName, bool modified);

    // The project as its file holds it is the project now.
    void MarkSaved();
    // The contents changed in place (a program stored): the "*" is worked out again.
    void NoteChanged();

    // Where the project file of this working file is remembered; null: nowhere.
    void SetProjectFileMemory(ProjectFileMemory* memory) { memory_ = memory; }

    size_t Observe(std::function<void(Change)> observer);
    void StopObserving(size_t id);

private:
    void Tell(Change change);
    // The project just read from the working file is the start's: no name but the one remembered for
    // it, no "*".
    void TakeAsStart(Change change);
    void RecallProjectFile();
    void RememberProjectFile();

    EditState& edit_;
    UiPrompts& prompts_;
    std::string workingFile_;
    std::string fileName_;
    bool modified_ = false;
    // The project as its file holds it; nothing when that is not known.
    std::optional<Project> saved_ = Project{};
    ProjectFileMemory* memory_ = nullptr;
    bool startPending_ = false;
    std::vector<std::pair<size_t, std::function<void(Change)>>> observers_;
    size_t nextObserver_ = 1;
};

}  // namespace zeridud
