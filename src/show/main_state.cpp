/*
 * Carries out the main window's commands on the edit state, the project document and the
 * visualiser selection, then tells the edit feed what changed. A project that was read or put back
 * goes through ShowProject, which hands its devices to the visualiser and opens the first program.
 * Programs are switched under the edit lock, and the feed is told once that lock's scope has
 * closed. The playback and guard pointers may be null, so they are checked before use.
 */
#include "show/main_state.h"

namespace zeridud {

// The document keeps a reference to edit, which is declared before it and so is built first. The
// observer captures this, so the object must stay at one address.
MainState::MainState(UiPrompts& prompts, std::string workingFile)
    : document(edit, prompts, std::move(workingFile)), prompts_(prompts) {
    // Read, saved, renamed, marked: whatever the document says goes to the views as a project change.
    document.Observe([this](ProjectDocument::Change) { edit.Feed().Tell(Changes::Of(Changes::Project)); });
}

bool MainState::ReloadProject(ProjectSource source) {
    const bool read = document.Load(source);
    // Shown even when read is false: after a cancelled dialog Load has read the working file, so
    // the contents may still be new.
    ShowProject();
    return read;
}

void MainState::StartFromWorkingFile() {
    document.StartFromWorkingFile();
    ShowProject();
}

bool MainState::ReloadProjectFrom(const std::string& path) {
    const bool read = document.LoadFrom(path);
    ShowProject();
    return read;
}

void MainState::ShowProject() {
    viz.vizDevices = edit.project.devices;
    {
        auto lock = edit.Lock();
        lock.NewProjectRead();
        lock.SelectProgram(0);
    }
    edit.Feed().Tell(Changes::Of(Changes::Scenes | Changes::CurrentScene | Changes::Project));
}

bool MainState::SelectProgram(int32_t program) {
    if (!ConfirmLeaveProgram()) return false;
    // The groups of the last program are not what the user means for this one.
    if (!viz.selectedPanels.empty()) ClearSelection();
    {
        // Under one lock: no step fades the new program's scenes with the old one's levels.
        auto lock = edit.Lock();
        lock.SelectProgram(program);
        // RestartLocked needs the edit lock held, and the new program must already be in place for
        // its first scene to be the right one.
        if (playback_ && playback_->Playing()) playback_->RestartLocked();
    }
    edit.Feed().Tell(Changes::Of(Changes::Scenes | Changes::CurrentScene | Changes::Playback));
    return true;
}

// Unlike SelectProgram, this keeps the selected panels and does not restart playback.
bool MainState::OpenProgram(int32_t program) {
    if (!ConfirmLeaveProgram()) return false;
    {
        auto lock = edit.Lock();
        lock.SelectProgram(program);
    }
    edit.Feed().Tell(Changes::Of(Changes::Scenes | Changes::CurrentScene));
    return true;
}

void MainState::RestoreProject(const Project& project, const std::string& fileName, bool modified) {
    document.Restore(project, fileName, modified);
    ShowProject();
}

void MainState::StopPlayback() {
    if (playback_ && playback_->Playing()) playback_->Stop();
}

bool MainState::AskSaveProject() {
    if (!document.Modified()) return true;
    switch (prompts_.AskYesNoCancel(Say(Said::SaveProjectQuestion))) {
        case UiPrompts::Answer::Yes:
            return document.Save();
        case UiPrompts::Answer::No:
            return true;
        case UiPrompts::Answer::Cancel:
            break;
    }
    return false;
}

// Program edits come first: storing them can change the project, and AskSaveProject must look at
// the mark after that.
bool MainState::ConfirmClose() { return ConfirmLeaveProgram() && AskSaveProject(); }

void MainState::SaveCommand() {
    StopPlayback();
    document.Save();
}

void MainState::SaveAsCommand() {
    StopPlayback();
    document.SaveAs();
}

std::array<uint8_t, 4> MainState::ApplyPickedColour(uint32_t colour, uint8_t white) {
    // Called before the lock and before a channel changes, while the old values are still there
    // for the undo step.
    if (edits_) edits_->BeforeValuesChange();
    auto lock = edit.Lock();
    return zeridud::ApplyPickedColour(colour, white, viz, lock.WorkingScene().channels);
}

void MainState::ApplyFaders(int fader, const std::array<uint8_t, 4>& positions) {
    if (edits_) edits_->BeforeValuesChange();
    auto lock = edit.Lock();
    // The qualified name is needed, since the member of the same name hides the free function
    // here.
    zeridud::ApplyFaders(fader, positions, viz, lock.WorkingScene().channels);
}

bool MainState::ClickVisualiserPanel(MouseButton button, int32_t tag, ClickKind kind) {
    const bool changed = viz.ClickVisualiserPanel(button, tag, kind);
    if (changed) TellSelection();
    return changed;
}

bool MainState::SelectAllColumns() {
    const bool changed = viz.SelectAllColumns();
    if (changed) TellSelection();
    return changed;
}

void MainState::TellSelection() {
    if (edits_) edits_->ValuesStepEnds();
    edit.Feed().Tell(Changes::Of(Changes::Selection));
}

void MainState::ClearSelection() {
    viz.selectedPanels.clear();
    TellSelection();
}

PanelValues MainState::ValuesToShow() { return SelectionValues(viz, edit.LiveFrame()); }

}  // namespace zeridud
