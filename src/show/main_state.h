#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/edit_state.h"
#include "platform/ui_prompts.h"
#include "show/colour_mixer.h"
#include "show/project_document.h"
#include "show/visualiser.h"

namespace zeridud {

// What the main window needs of the program editor's playback: the project commands stop it, a
// program switch during playback starts it again on the new program.
class PlaybackControl {
public:
    virtual ~PlaybackControl() = default;
    virtual bool Playing() const = 0;
    // As "Stop" does. Not while holding the edit lock: a step under way finishes first.
    virtual void Stop() = 0;
    // The next step starts from the first scene; the caller holds the edit lock.
    virtual void RestartLocked() = 0;
};

// What the main window needs of the output: opening a project holds it while the project is reloaded.
class OutputHold {
public:
    virtual ~OutputHold() = default;
    // Preview goes on with the frame of this moment; a transfer goes on untouched.
    virtual void Hold() = 0;
    virtual void Resume() = 0;
};

// What the main window needs of the program editor before the program it edits is left (another
// program, the fixture table, opening a project, closing): whether its unstored edits may go.
class ProgramEditsGuard {
public:
    virtual ~ProgramEditsGuard() = default;
    // Asks, when there is anything to lose, whether to store it; false: stay where we are.
    virtual bool ConfirmLeaveProgram() = 0;
    // The mixer is about to change the current scene's values (an undo step).
    virtual void BeforeValuesChange() = 0;
    // The selection changed: the next values are a step of their own, undone apart from these.
    virtual void ValuesStepEnds() {}
    // The edits that would be lost if the program were left now.
    virtual std::optional<ProgramEdits> UnstoredEdits() = 0;
    virtual void RestoreEdits(const ProgramEdits& edits) = 0;
};

// The logic behind the main window: the edit state, the project document, the visualiser selection
// and the project commands. The window shows what this holds and turns its events into these calls.
class MainState {
public:
    MainState(UiPrompts& prompts, std::string workingFile);

    EditState edit;
    ProjectDocument document;
    Visualiser viz;

    void SetPlaybackControl(PlaybackControl* playback) { playback_ = playback; }
    void SetOutputHold(OutputHold* hold) { outputHold_ = hold; }
    void SetProgramEditsGuard(ProgramEditsGuard* guard) { edits_ = guard; }
    UiPrompts& Prompts() { return prompts_; }
    const std::string& WorkingFile() const { return document.WorkingFile(); }

    // Reads the project (steps 4 to 6 of the reload) and opens program 1; the window rebuilds the
    // strip and the visualiser around it. From ProjectSource::AskUser the user picks a project file, and a
    // cancel reads the working file. True when a project file was read.
    bool ReloadProject(ProjectSource source);
    // The project at the editor's start (ProjectDocument::StartFromWorkingFile).
    void StartFromWorkingFile();
    // The same with the project file `path` instead of a dialog.
    bool ReloadProjectFrom(const std::string& path);

    // False, changing nothing, when the program editor's edits were to be kept.
    bool SelectProgram(int32_t program);
    bool OpenProgram(int32_t program);
    bool ConfirmLeaveProgram() { return !edits_ || edits_->ConfirmLeaveProgram(); }

    // The project as its project file holds it is the project now (read or written).
    void MarkSaved() { document.MarkSaved(); }
    // Recomputes the "*" after the project changed.
    void NoteProjectChanged() { document.NoteChanged(); }
    // A project kept from an earlier run: `project` as it was then, with its file's name and mark.
    // The window rebuilds around it as after a reload.
    void RestoreProject(const Project& project, const std::string& fileName, bool modified);
    // The document's project, new or with new fixtures, into the visualiser and the edit state:
    // program 1 is opened.
    void ShowProject();
    ProgramEditsGuard* EditsGuard() { return edits_; }

    std::string Title() const { return document.Title(); }
    // With a "*": "Do you want to save project?", Tak / Nie / Anuluj. False when the caller must
    // stop: cancelled, or the save that was asked for did not happen.
    bool AskSaveProject();
    // Before the editor closes: unstored edits and an unsaved project. False to stay open.
    bool ConfirmClose();
    // Open, Save, Save as; the reload of Open runs in `reload`, which the window supplies so that it
    // rebuilds its panels; it returns ReloadProject's result.
    template <typename Reload>
    void OpenCommand(Reload&& reload);
    void SaveCommand();
    void SaveAsCommand();

    // A click on the visualiser, and a double click on its background; they return whether the
    // selection changed, and tell it when it did.
    bool ClickVisualiserPanel(MouseButton button, int32_t tag, ClickKind kind = ClickKind::Plain);
    bool SelectAllColumns();
    void ClearSelection();

    // The mixer: the fader that moved, and the four positions.
    void ApplyFaders(int fader, const std::array<uint8_t, 4>& positions);
    // A colour picked in the dialog, to every selected group; returns the four fader positions.
    std::array<uint8_t, 4> ApplyPickedColour(uint32_t colour, uint8_t white);
    PanelValues ValuesToShow();

private:
    void StopPlayback();
    void TellSelection();

    UiPrompts& prompts_;
    PlaybackControl* playback_ = nullptr;
    OutputHold* outputHold_ = nullptr;
    ProgramEditsGuard* edits_ = nullptr;
};

template <typename Reload>
void MainState::OpenCommand(Reload&& reload) {
    StopPlayback();
    if (!ConfirmLeaveProgram() || !AskSaveProject()) return;
    if (outputHold_) outputHold_->Hold();
    ClearSelection();
    const bool read = reload();
    if (outputHold_) outputHold_->Resume();
    // A cancelled dialog or a file that was refused leaves the project, and so the mark, as it was.
    if (read) MarkSaved();
    NoteProjectChanged();
}

}  // namespace zeridud
