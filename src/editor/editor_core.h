#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/programming_session.h"
#include "controller/transfer.h"
#include "dmx/dmx_device.h"
#include "dmx/dmx_output.h"
#include "editing/editor_host.h"
#include "editing/editor_playback.h"
#include "editing/scene_editor.h"
#include "show/main_state.h"

namespace zeridud {

// The editor's services, made before its windows and outliving them: the project document and the
// edit state (in `State()`), the scene editor with its playback, the programming session, the DMX
// output and the controller transfer. Each window is handed references to what it needs.
class EditorCore {
public:
    // Without a device the editor runs with no DMX output at all (window tests). With one, the
    // output's ticks run from here on, on `ticker` (a real-time timer thread when null); they do
    // nothing until StartPreview opens the device.
    // Playback steps on `playbackClock`, likewise.
    EditorCore(UiPrompts& prompts, std::string workingFile = "config.led",
               std::unique_ptr<DmxDevice> device = nullptr, std::unique_ptr<Ticker> ticker = nullptr,
               std::unique_ptr<Ticker> playbackClock = nullptr);
    ~EditorCore();  // Close()
    EditorCore(const EditorCore&) = delete;
    EditorCore& operator=(const EditorCore&) = delete;

    MainState& State() { return state_; }
    ProjectDocument& Document() { return state_.document; }
    UiPrompts& Prompts() { return state_.Prompts(); }
    // The program editor's logic and playback; the main window's program switch and project commands
    // reach it through the state's PlaybackControl and ProgramEditsGuard.
    SceneEditor& Editor() { return editor_; }
    ProgrammingSession& Programming() { return programming_; }
    // Null without a device.
    DmxOutput* Output() { return output_.get(); }
    Transfer* ControllerTransfer() { return transfer_.get(); }
    LineWriter* Writer() { return output_ ? &output_->Writer() : nullptr; }

    // What changed, told to the windows on the user-interface thread.
    ChangeFeed& Feed() { return state_.edit.Feed(); }

    // Preview from phase 0 with the project read at start-up, then the device opened (the user is
    // told when it does not open).
    void StartPreview();
    // A transfer under way ends, then the device closes; no frame goes out afterwards. Only the first
    // call does anything.
    void Close();

private:
    class OutputHoldControl : public OutputHold {
    public:
        explicit OutputHoldControl(EditorCore& core) : core_(core) {}
        void Hold() override;
        void Resume() override;

    private:
        EditorCore& core_;
    };
    // The project, the prompts and the working file of the state.
    class Host : public EditorHost {
    public:
        explicit Host(MainState& state) : state_(state) {}
        EditState& Edit() override { return state_.edit; }
        UiPrompts& Prompts() override { return state_.Prompts(); }
        const std::string& WorkingFile() override { return state_.WorkingFile(); }
        void MarkProjectModified() override { state_.NoteProjectChanged(); }
        void ReadWorkingFileAgain() override { state_.document.ReadAgain(state_.WorkingFile()); }
        std::vector<uint32_t> Swatches(const std::array<uint8_t, ChannelCount>& channels) override;

    private:
        MainState& state_;
    };

    MainState state_;
    Host host_{state_};
    SceneEditor editor_;
    EditorPlaybackControl playback_{editor_};
    EditorEditsGuard editsGuard_{editor_};
    ProgrammingSession programming_;
    std::unique_ptr<DmxOutput> output_;
    std::unique_ptr<Transfer> transfer_;
    OutputHoldControl outputHold_{*this};
};

}  // namespace zeridud
