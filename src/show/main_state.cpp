#include "show/main_state.h"

#include <filesystem>
#include <optional>

#include "files/project_file.h"

namespace zeridud {

MainState::MainState(UiPrompts& prompts, std::string workingFile)
    : prompts_(prompts), workingFile_(std::move(workingFile)) {}

bool MainState::ReloadProject(bool askFile) {
    // The project belongs to this thread alone; only the edit state below is shared with playback,
    // so the file is read (and dialogs shown) without holding the lock.
    std::optional<std::string> chosen;
    if (askFile) chosen = prompts_.AskOpenFile(ProjectFilter);
    if (chosen) return ReloadProjectFrom(*chosen);
    LoadProject(edit.project, false, prompts_, projectFileName, workingFile_);
    ShowLoadedProject();
    return false;
}

bool MainState::ReloadProjectFrom(const std::string& path) {
    const bool read = LoadProjectFile(edit.project, path, prompts_, projectFileName, workingFile_);
    ShowLoadedProject();
    return read;
}

void MainState::ShowLoadedProject() {
    viz.vizDevices = edit.project.devices;
    auto lock = edit.Lock();
    ++edit.projectGeneration;
    edit.SelectProgramLocked(0);
}

bool MainState::SelectProgram(int32_t program) {
    if (!ConfirmLeaveProgram()) return false;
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
    return true;
}

bool MainState::OpenProgram(int32_t program) {
    if (!ConfirmLeaveProgram()) return false;
    auto lock = edit.Lock();
    edit.SelectProgramLocked(program);
    return true;
}

void MainState::MarkSaved() {
    savedProject_ = edit.project;
    NoteProjectChanged();
}

void MainState::NoteProjectChanged() { projectModified = savedProject_ && edit.project == *savedProject_ ? 0 : 1; }

void MainState::RestoreProject(const Project& project, const std::string& fileName, bool modified) {
    edit.project = project;
    projectFileName = fileName;
    ShowLoadedProject();
    if (modified)
        savedProject_.reset();
    else
        savedProject_ = project;
    NoteProjectChanged();
}

std::string MainState::Title() const {
    std::string name = std::filesystem::path(projectFileName).filename().string();
    return "ORX zeridud: [ " + name + (projectModified == 1 ? " ]*" : " ]");
}

void MainState::StopPlayback() {
    if (playback_) playback_->SetPlaying(false);
}

bool MainState::SaveToUserFile() {
    // The "*" stays when nothing was written: a cancelled dialog or a failed write keeps the mark.
    if (SaveProject(edit.project, true, prompts_, projectFileName, workingFile_) != SaveResult::Written)
        return false;
    MarkSaved();
    return true;
}

bool MainState::AskSaveProject() {
    if (projectModified != 1) return true;
    switch (prompts_.AskYesNoCancel("Do you want to save project?")) {
        case UiPrompts::Answer::Yes:
            return SaveToUserFile();
        case UiPrompts::Answer::No:
            return true;
        case UiPrompts::Answer::Cancel:
            break;
    }
    return false;
}

bool MainState::ConfirmClose() { return ConfirmLeaveProgram() && AskSaveProject(); }

void MainState::SaveCommand() {
    StopPlayback();
    SaveToUserFile();
}

void MainState::SaveAsCommand() {
    StopPlayback();
    // A cancelled dialog keeps the name the project had.
    std::string chosenName;
    if (SaveProject(edit.project, true, prompts_, chosenName, workingFile_) != SaveResult::Written) return;
    projectFileName = chosenName;
    MarkSaved();
}

std::array<uint8_t, 4> MainState::ApplyPickedColour(uint32_t colour, uint8_t white) {
    if (edits_) edits_->BeforeValuesChange();
    auto lock = edit.Lock();
    return zeridud::ApplyPickedColour(colour, white, viz, edit.workingScene.channels);
}

void MainState::ApplyFaders(int fader, const std::array<uint8_t, 4>& positions) {
    if (edits_) edits_->BeforeValuesChange();
    auto lock = edit.Lock();
    zeridud::ApplyFaders(fader, positions, viz, edit.workingScene.channels);
}

PanelValues MainState::ValuesToShow() {
    int32_t panel = viz.selectedPanels.empty() ? -1 : viz.selectedPanels.back();
    return PanelValuesFor(panel, viz, edit.LiveFrame());
}

}  // namespace zeridud
