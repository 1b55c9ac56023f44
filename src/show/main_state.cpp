#include "show/main_state.h"

namespace zeridud {

MainState::MainState(UiPrompts& prompts, std::string workingFile)
    : document(edit, prompts, std::move(workingFile)), prompts_(prompts) {}

bool MainState::ReloadProject(ProjectSource source) {
    const bool read = document.Load(source);
    ShowProject();
    return read;
}

bool MainState::ReloadProjectFrom(const std::string& path) {
    const bool read = document.LoadFrom(path);
    ShowProject();
    return read;
}

void MainState::ShowProject() {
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

void MainState::RestoreProject(const Project& project, const std::string& fileName, bool modified) {
    document.Restore(project, fileName, modified);
    ShowProject();
}

void MainState::StopPlayback() {
    if (playback_) playback_->SetPlaying(false);
}

bool MainState::AskSaveProject() {
    if (!document.Modified()) return true;
    switch (prompts_.AskYesNoCancel("Do you want to save project?")) {
        case UiPrompts::Answer::Yes:
            return document.Save();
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
    document.Save();
}

void MainState::SaveAsCommand() {
    StopPlayback();
    document.SaveAs();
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
