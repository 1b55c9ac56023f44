#pragma once

#include <memory>
#include <string>

#include "controller/programming_session.h"
#include "controller/transfer.h"
#include "dmx/dmx_device.h"
#include "dmx/dmx_output.h"
#include "show/main_state.h"

namespace zeridud {

// The editor's services, made before its windows and outliving them: the project document and the
// edit state (in `State()`), the programming session, the DMX output and the controller transfer.
// Each window is handed references to what it needs.
class EditorCore {
public:
    // Without a device the editor runs with no DMX output at all (window tests). With one, the
    // output's ticks run from here on; they do nothing until StartPreview opens the device.
    EditorCore(UiPrompts& prompts, std::string workingFile = "config.led",
               std::unique_ptr<DmxDevice> device = nullptr);
    ~EditorCore();  // Close()
    EditorCore(const EditorCore&) = delete;
    EditorCore& operator=(const EditorCore&) = delete;

    MainState& State() { return state_; }
    ProjectDocument& Document() { return state_.document; }
    UiPrompts& Prompts() { return state_.Prompts(); }
    ProgrammingSession& Programming() { return programming_; }
    // Null without a device.
    DmxOutput* Output() { return output_.get(); }
    Transfer* ControllerTransfer() { return transfer_.get(); }
    OutputCycle* Cycle() { return output_ ? &output_->Cycle() : nullptr; }

    // Preview from phase 0 with the project read at start-up, then the device opened (the user is
    // told when it does not open).
    void StartPreview();
    // A transfer under way ends, then the device closes; no frame goes out afterwards. Only the first
    // call does anything.
    void Close();

private:
    class OutputCycleControl : public CycleControl {
    public:
        explicit OutputCycleControl(EditorCore& core) : core_(core) {}
        void Hold() override;
        void Resume() override;

    private:
        EditorCore& core_;
    };

    MainState state_;
    ProgrammingSession programming_;
    std::unique_ptr<DmxOutput> output_;
    std::unique_ptr<Transfer> transfer_;
    OutputCycleControl cycleControl_{*this};
};

}  // namespace zeridud
