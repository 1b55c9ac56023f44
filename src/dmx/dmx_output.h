#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dmx/dmx_driver.h"
#include "dmx/output_cycle.h"
#include "dmx/output_status.h"
#include "dmx/usb_dmx_link.h"
#include "model/edit_state.h"
#include "platform/periodic_timer.h"
#include "platform/ui_prompts.h"

namespace zeridud {

// The DMX output as the main window and the command line use it: driver, link, output cycle and the
// 5 ms timer that drives it, started and closed in the order the main window needs.
class DmxOutput {
public:
    static constexpr unsigned TickMs = 5;

    DmxOutput(std::unique_ptr<DmxDriver> driver, EditState& edit, UiPrompts& prompts);
    ~DmxOutput();  // Close() unless that was done
    DmxOutput(const DmxOutput&) = delete;
    DmxOutput& operator=(const DmxOutput&) = delete;

    // The 5 ms ticks; they do nothing until BeginPreview and OpenAndConfigure.
    void StartTimer();
    // previewMode 1, cyclePhase 0, cycleRunning 1.
    void BeginPreview();
    // Opens the converter (its message on failure) and configures it, then linkOpen 1.
    bool OpenAndConfigure();
    // About once a second, on the user-interface thread, never inside the tick. An output that was
    // lost is closed and the user told, once in the whole run; in preview an absent or lost converter
    // (or olad) is opened again quietly, so one plugged in again is used by itself. The recording file
    // is not reopened. True when Status() changed.
    bool Poll();
    // What the main window shows. User-interface thread.
    OutputStatus Status() const;

    struct TransferReadiness {
        bool ready = false;
        std::string reason;  // for the user, when not ready
    };
    // Whether a transfer may start now: a converter (or the recorder) is open and not lost; with OLA
    // for preview, whether there is a converter to open for it.
    TransferReadiness CanTransfer() const;

    // Where the converter for a transfer comes from when preview goes to OLA, which cannot carry one.
    void SetTransferDriverFactory(std::function<std::unique_ptr<DmxDriver>()> factory) {
        transferFactory_ = std::move(factory);
    }
    // Before Start, on the user-interface thread: with OLA for preview, opens the converter and sends
    // through it until the transfer is over or the converter lost; then Poll goes back to OLA. False,
    // with the no-converter message shown, when there is none. True at once otherwise.
    bool UseTransferConverter();
    // The user's choice in the main window, on the user-interface thread: preview goes to `driver`
    // from the next tick on and the old output is closed. Refused (false, nothing changed) while a
    // transfer runs. A new output that does not open is told once and then retried by Poll.
    bool SwitchPreviewOutput(std::unique_ptr<DmxDriver> driver);
    // Programming mode, or a converter opened for a transfer and not yet handed back.
    bool TransferRunning() const { return transferLink_ != nullptr || cycle_.previewMode.load() != 1; }
    // linkOpen 0, waits for a tick under way, closes the converter (also when it never opened), then
    // stops the timer. Only the first call does anything.
    void Close();

    // After a switch, and before a message about the output, so what the window shows (behind the
    // message) already agrees.
    std::function<void()> OnStatusChanged;

    OutputCycle& Cycle() { return cycle_; }
    DmxDriver& Driver() { return *driver_; }
    const PeriodicTimer& Timer() const { return timer_; }
    uint64_t MissedTicks() const { return timer_.MissedTicks(); }

private:
    bool Reopen();
    void TellUser(const std::string& message);
    void BackToPreviewOutput();

    std::unique_ptr<DmxDriver> driver_;
    UiPrompts& prompts_;
    std::unique_ptr<UsbDmxLink> link_;  // over driver_
    OutputCycle cycle_;
    PeriodicTimer timer_;
    bool closed_ = false;
    // The user-interface thread's own.
    OutputState state_ = OutputState::Closed;
    OpenFailure failure_ = OpenFailure::None;
    std::string error_;
    bool lostTold_ = false;
    bool polling_ = false;  // a message box runs an event loop that may poll again
    std::function<std::unique_ptr<DmxDriver>()> transferFactory_;
    std::unique_ptr<DmxDriver> transferDriver_;
    std::unique_ptr<UsbDmxLink> transferLink_;  // while a transfer runs on it
};

}  // namespace zeridud
