/*
 * Carries out the window's project commands on the shared edit state, the visualiser state and the
 * project file name. Loading and saving work on a copy of the project, so the edit lock is held
 * only for the copying. A reload ends on program 0, and a fader change goes into the live scene's
 * channels under the same lock.
 */
#include "main_window/main_state.h"

#include <filesystem>

#include "config/project_file.h"

namespace zeridud {

MainState::MainState(UiPrompts& prompts, std::string workingFile)
    : prompts_(prompts), workingFile_(std::move(workingFile)) {}

void MainState::ReloadProject(bool askFile) {
    KyAll loaded;
    {
        auto lock = edit.Lock();
        loaded = edit.project;
    }
    // The file is read (and dialogs shown) outside the lock, so playback never waits on the user.
    LoadProject(loaded, askFile, prompts_, projectFileName, workingFile_);
    // Project, device list and program change under one lock, so no other holder sees the new
    // project with the old program selected.
    auto lock = edit.Lock();
    edit.project = std::move(loaded);
    viz.vizDevices = edit.project.devices;
    edit.SelectProgramLocked(0);
}

// Stops playback before the scenes are swapped and restarts it only if it was running. wasPlaying
// implies a playback_, so the restart needs no null check.
void MainState::SelectProgram(int32_t program) {
    bool wasPlaying = playback_ && playback_->Playing();
    if (playback_) playback_->SetPlaying(false);
    {
        auto lock = edit.Lock();
        edit.SelectProgramLocked(program);
    }
    if (wasPlaying) {
        playback_->SetPlaying(true);
        playback_->RequestStart();
    }
}

void MainState::OpenProgram(int32_t program) {
    auto lock = edit.Lock();
    edit.SelectProgramLocked(program);
}

std::string MainState::Title() const {
    // Only the last path component is shown: "shows/a.led" with unsaved changes gives "ORX
    // zeridud: [ a.led ]*".
    std::string name = std::filesystem::path(projectFileName).filename().string();
    return "ORX zeridud: [ " + name + (projectModified == 1 ? " ]*" : " ]");
}

void MainState::StopPlayback() {
    if (playback_) playback_->SetPlaying(false);
}

void MainState::SaveToUserFile() {
    KyAll snapshot;
    {
        auto lock = edit.Lock();
        snapshot = edit.project;
    }
    // The "*" stays when nothing was written: a cancelled dialog or a failed write keeps the mark.
    if (SaveProject(snapshot, true, prompts_, projectFileName, workingFile_) == SaveResult::Written)
        projectModified = 0;
}

void MainState::AskSaveProject() {
    if (projectModified == 1 && prompts_.AskYesNo("Do you want to save project?")) SaveToUserFile();
}

void MainState::SaveCommand() {
    StopPlayback();
    SaveToUserFile();
}

void MainState::SaveAsCommand() {
    StopPlayback();
    projectFileName.clear();
    SaveToUserFile();
}

void MainState::ApplyFaders(int fader, const std::array<uint8_t, 4>& positions) {
    auto lock = edit.Lock();
    // The qualifier is needed, as the plain name would find this member instead of the free
    // function.
    zeridud::ApplyFaders(fader, positions, viz, edit.workingScene.channels);
}

PanelValues MainState::ValuesToShow() {
    // With several panels selected the last one in the list decides; -1 stands for no selection.
    int32_t panel = viz.selectedPanels.empty() ? -1 : viz.selectedPanels.back();
    return PanelValuesFor(panel, viz, edit.LiveFrame());
}

}  // namespace zeridud
