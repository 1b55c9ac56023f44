#include "show/main_state.h"

#include <filesystem>

#include "files/project_file.h"

namespace zeridud {

MainState::MainState(UiPrompts& prompts, std::string workingFile)
    : prompts_(prompts), workingFile_(std::move(workingFile)) {}

void MainState::ReloadProject(bool askFile) {
    // The project belongs to this thread alone; only the edit state below is shared with playback,
    // so the file is read (and dialogs shown) without holding the lock.
    LoadProject(edit.project, askFile, prompts_, projectFileName, workingFile_);
    ShowLoadedProject();
}

void MainState::ReloadProjectFrom(const std::string& path) {
    LoadProjectFile(edit.project, path, prompts_, projectFileName, workingFile_);
    ShowLoadedProject();
}

void MainState::ShowLoadedProject() {
    viz.vizDevices = edit.project.devices;
    auto lock = edit.Lock();
    edit.SelectProgramLocked(0);
}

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
    std::string name = std::filesystem::path(projectFileName).filename().string();
    return "ORX zeridud: [ " + name + (projectModified == 1 ? " ]*" : " ]");
}

void MainState::StopPlayback() {
    if (playback_) playback_->SetPlaying(false);
}

void MainState::SaveToUserFile() {
    // The "*" stays when nothing was written: a cancelled dialog or a failed write keeps the mark.
    if (SaveProject(edit.project, true, prompts_, projectFileName, workingFile_) == SaveResult::Written)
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
    zeridud::ApplyFaders(fader, positions, viz, edit.workingScene.channels);
}

PanelValues MainState::ValuesToShow() {
    int32_t panel = viz.selectedPanels.empty() ? -1 : viz.selectedPanels.back();
    return PanelValuesFor(panel, viz, edit.LiveFrame());
}

}  // namespace zeridud
