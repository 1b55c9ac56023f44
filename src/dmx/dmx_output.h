#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dmx/dmx_device.h"
#include "dmx/line_writer.h"
#include "dmx/output_status.h"
#include "model/edit_state.h"
#include "platform/ticker.h"
#include "platform/ui_prompts.h"

namespace zeridud {

// The DMX output as the editor and the command line use it: the device, the writer that puts its
// packets on the line, and the supervision of the device: it is opened, watched for a loss, closed
// and opened again once it is back, and the user is told what happened. Everything here runs on the
// user-interface thread (the command line's main thread); only the writing runs on the writer's.
class DmxOutput {
public:
    // Without a ticker the writer runs on its own thread on the line's clock; a test's ticker drives
    // it one output tick at a time instead.
    DmxOutput(std::unique_ptr<DmxDevice> device, EditState& edit, UiPrompts& prompts,
              std::unique_ptr<Ticker> ticker = nullptr);
    ~DmxOutput();  // Close() unless that was done
    DmxOutput(const DmxOutput&) = delete;
    DmxOutput& operator=(const DmxOutput&) = delete;

    // The writer; it writes nothing until the device is open.
    void StartTimer();
    // Preview from the next break.
    void BeginPreview();
    // Opens the device; on failure tells the user why.
    bool OpenAndConfigure();
    // About once a second. A device that was lost is closed and the user told, once in the whole
    // run; an absent or lost one that can reconnect is opened again quietly, so a converter plugged in
    // again (or olad started again) is used by itself. Nothing is reopened while a transfer is still
    // to be settled. True when Status() changed.
    bool Poll();
    // What the main window shows.
    OutputStatus Status() const;

    struct TransferReadiness {
        bool ready = false;
        Report reason;  // for the user, when not ready
    };
    // Whether a transfer could start now: the device can carry one and is open, or preview goes to a
    // device that cannot and a converter can be opened for it.
    TransferReadiness CanTransfer() const;
    // Where a converter for a transfer comes from while preview goes to a device that cannot carry one.
    void SetTransferDeviceFactory(std::function<std::unique_ptr<DmxDevice>()> factory) {
        transferFactory_ = std::move(factory);
    }
    // For a transfer about to start: the device that will carry it, open and taking the writer's
    // packets. Null, with the user told why where there is something to tell, when there is none.
    DmxDevice* BeginTransfer();
    // After the transfer (done or failed) has been settled: a converter opened for it is closed and
    // preview goes back to where it was; the supervision takes up the device again.
    void EndTransfer();
    bool TransferRunning() const {
        return transferActive_ || writer_.Snapshot().mode == OutputMode::Programming;
    }

    // The user's choice in the main window: preview goes to `device` from the next break on and the
    // old one is closed. Refused (false, nothing changed) while a transfer runs. A new device that does
    // not open is told once and then retried by Poll.
    bool SwitchPreviewOutput(std::unique_ptr<DmxDevice> device);
    // Stops the writer's use of the device, closes it and stops the writer. Only the first call does
    // anything; its result is the device's close (DmxOk when everything handed over reached it).
    int Close();

    LineWriter& Writer() { return writer_; }
    const LineWriter& Writer() const { return writer_; }
    DmxDevice& Device() { return *device_; }

private:
    bool Reopen();
    void TellUser(const Report& message);
    // The feed hears of a status that differs from the one it last heard of; before any message about
    // the output, so that what the window shows behind the message already agrees.
    void TellStatus();

    std::unique_ptr<DmxDevice> device_;
    EditState& edit_;
    UiPrompts& prompts_;
    OutputStatus toldStatus_;
    LineWriter writer_;
    std::unique_ptr<Ticker> ticker_;  // a test's, or none
    bool closed_ = false;
    int closeStatus_ = DmxOk;
    OutputState state_ = OutputState::Closed;
    OpenFailure failure_ = OpenFailure::None;
    std::string error_;
    bool lostTold_ = false;
    bool polling_ = false;  // a message box runs an event loop that may poll again
    bool transferActive_ = false;
    std::function<std::unique_ptr<DmxDevice>()> transferFactory_;
    std::unique_ptr<DmxDevice>
        transferDevice_;  // a converter opened for a transfer while preview goes elsewhere
};

// What the user is told about a device that did not open.
OutputStatus FailedOpenStatus(const DmxDevice& device, int status);

}  // namespace zeridud
