#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/edit_state.h"
#include "platform/ui_prompts.h"
#include "show/colour_mixer.h"
#include "show/visualiser.h"

namespace zeridud {

// What the main window needs of the program editor's playback: the program switch and the project
// commands stop it, a switch during playback starts it again on the new program.
class PlaybackControl {
public:
    virtual ~PlaybackControl() = default;
    virtual bool Playing() const = 0;
    virtual void SetPlaying(bool playing) = 0;
    virtual void RequestStart() = 0;
};

// What the main window needs of the output cycle: "Otwórz" holds it while the project is reloaded.
class CycleControl {
public:
    virtual ~CycleControl() = default;
    // Preview goes on with the frame of this moment; a transfer goes on untouched.
    virtual void Hold() = 0;
    virtual void Resume() = 0;
};

// The logic behind the main window: the project, the edit state, the visualiser selection and the
// project commands. The window shows what this holds and turns its events into these calls.
class MainState {
public:
    MainState(UiPrompts& prompts, std::string workingFile);

    EditState edit;
    Visualiser viz;
    std::string projectFileName;
    uint8_t projectModified = 0;

    void SetPlaybackControl(PlaybackControl* playback) { playback_ = playback; }
    void SetCycleControl(CycleControl* cycle) { cycle_ = cycle; }
    UiPrompts& Prompts() { return prompts_; }
    const std::string& WorkingFile() const { return workingFile_; }

    // Reads the project (steps 4 to 6 of the reload) and opens program 1; the window rebuilds the
    // strip and the visualiser around it.
    void ReloadProject(bool askFile);
    // The same with the project file `path` instead of a dialog.
    void ReloadProjectFrom(const std::string& path);

    void SelectProgram(int32_t program);
    void OpenProgram(int32_t program);

    std::string Title() const;
    void AskSaveProject();
    // "Otwórz", "Zapisz", "Zapisz jako..."; the reload of "Otwórz" runs in `reload`, which the
    // window supplies so that it rebuilds its panels.
    template <typename Reload>
    void OpenCommand(Reload&& reload);
    void SaveCommand();
    void SaveAsCommand();

    // The mixer: the fader that moved, and the four positions.
    void ApplyFaders(int fader, const std::array<uint8_t, 4>& positions);
    PanelValues ValuesToShow();

private:
    void ShowLoadedProject();
    void StopPlayback();
    void SaveToUserFile();

    UiPrompts& prompts_;
    std::string workingFile_;
    PlaybackControl* playback_ = nullptr;
    CycleControl* cycle_ = nullptr;
};

template <typename Reload>
void MainState::OpenCommand(Reload&& reload) {
    StopPlayback();
    AskSaveProject();
    if (cycle_) cycle_->Hold();
    viz.selectedPanels.clear();
    reload();
    if (cycle_) cycle_->Resume();
    projectModified = 0;
}

}  // namespace zeridud
