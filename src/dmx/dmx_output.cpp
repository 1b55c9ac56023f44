/*
 * Supervises the preview output and lends a converter to a transfer, while writer_ alone sends the
 * packets. The state, failure and error kept here describe the preview device, never a converter
 * opened just for a transfer; Status() is built from them, and the feed hears of it when it
 * differs from the last one told. A device the writer uses is closed only after the writer was
 * detached from it or switched away, since those calls wait for a write under way. Once closed,
 * the output refuses to open, poll, switch or begin a transfer.
 */
#include "dmx/dmx_output.h"

#include <utility>

namespace zeridud {

// Takes the device as an argument because BeginTransfer also uses it for a converter whose failure
// must leave the preview output's own state alone.
OutputStatus FailedOpenStatus(const DmxDevice& device, int status) {
    OutputStatus s;
    s.kind = device.Kind();
    s.target = device.Target();
    s.state = OutputState::Absent;
    s.failure = ClassifyOpenFailure(status);
    s.error = device.LastError();
    return s;
}

DmxOutput::DmxOutput(std::unique_ptr<DmxDevice> device, EditState& edit, UiPrompts& prompts,
                     std::unique_ptr<Ticker> ticker)
    : device_(std::move(device)),
      edit_(edit),
      prompts_(prompts),
      writer_(*device_, edit),
      ticker_(std::move(ticker)) {}

DmxOutput::~DmxOutput() { Close(); }

void DmxOutput::StartTimer() {
    if (closed_) return;
    if (!ticker_) {
        writer_.StartThread();
    } else if (!ticker_->Running()) {
        ticker_->Start([this] { writer_.Tick(); }, static_cast<unsigned>(OutputTick.count()));
    }
}

void DmxOutput::BeginPreview() { writer_.StopProgramming(); }

bool DmxOutput::OpenAndConfigure() {
    if (closed_) return false;
    if (Reopen()) return true;
    TellUser(NoOutputMessage(Status()));
    return false;
}

void DmxOutput::TellStatus() {
    const OutputStatus now = Status();
    // Poll may fail to reopen an absent device again and again; as long as the outcome is the
    // same, the feed stays quiet.
    if (now == toldStatus_) return;
    toldStatus_ = now;
    edit_.Feed().Tell(Changes::Of(Changes::Output));
}

void DmxOutput::TellUser(const Report& message) { prompts_.ShowErrorDialog(message); }

bool DmxOutput::Reopen() {
    const int status = device_->Open();
    if (status != DmxOk) {
        const OutputStatus failed = FailedOpenStatus(*device_, status);
        // A lost device whose reopening fails becomes Absent here, with the reason for the failed
        // open replacing that of the loss.
        state_ = OutputState::Absent;
        failure_ = failed.failure;
        error_ = failed.error;
        TellStatus();
        return false;
    }
    // This also makes the next break due at once, so an idle writer wakes and sends a frame.
    writer_.SetDeviceOpen(true);
    state_ = OutputState::Present;
    failure_ = OpenFailure::None;
    error_.clear();
    TellStatus();
    return true;
}

DmxDevice* DmxOutput::BeginTransfer() {
    if (closed_ || transferActive_) return nullptr;
    if (device_->Capabilities().program) {
        if (state_ != OutputState::Present || device_->Lost()) return nullptr;
        transferActive_ = true;
        return device_.get();
    }
    if (!transferFactory_) return nullptr;
    auto device = transferFactory_();
    const int status = device->Open();
    if (status != DmxOk) {
        prompts_.ShowErrorDialog(NoOutputMessage(FailedOpenStatus(*device, status)));
        // The writer was never given this converter, so it needs no detaching, and preview has
        // gone on undisturbed.
        device->Close();
        return nullptr;
    }
    writer_.SwitchDevice(*device);
    // The switch left the writer closed; without this call it would send nothing through the
    // converter.
    writer_.SetDeviceOpen(true);
    transferDevice_ = std::move(device);
    transferActive_ = true;
    return transferDevice_.get();
}

void DmxOutput::EndTransfer() {
    if (!transferActive_) return;
    transferActive_ = false;
    writer_.StopProgramming();
    if (transferDevice_) {
        // Preview goes back to where it was; what the transfer's converter still holds goes out first.
        writer_.SwitchDevice(*device_);
        transferDevice_->Close();
        transferDevice_.reset();
        // The preview device may have been lost during the transfer. The writer then stays idle
        // until Poll has reopened the device.
        writer_.SetDeviceOpen(state_ == OutputState::Present && !device_->Lost());
    }
    // Another transfer may start now.
    edit_.Feed().Tell(Changes::Of(Changes::Output));
}

bool DmxOutput::Poll() {
    if (closed_ || polling_) return false;
    polling_ = true;
    const OutputStatus before = Status();
    bool tell = false;
    if (state_ == OutputState::Present && device_->Lost()) {
        error_ = device_->LastError();
        // With a separate converter in use the writer is not on the preview device, and detaching
        // it would end a transfer that can still go on.
        if (!transferDevice_) writer_.DetachDevice();
        device_->Close();
        state_ = OutputState::Lost;
        tell = !lostTold_;
        lostTold_ = true;
        TellStatus();
    } else if ((state_ == OutputState::Absent || state_ == OutputState::Lost) && !transferActive_ &&
               device_->Capabilities().reconnect) {
        // A loss and the reopening never share a call: one Poll closes the device and reports it,
        // a later one tries to open it.
        Reopen();
    }
    // Shown last, when the device is closed and the new state recorded, because other code may run
    // while the message is up.
    if (tell) TellUser(LostOutputMessage(Status()));
    polling_ = false;
    return Status() != before;
}

OutputStatus DmxOutput::Status() const {
    OutputStatus s;
    s.kind = device_->Kind();
    s.target = device_->Target();
    s.state = closed_ ? OutputState::Closed : state_;
    s.failure = failure_;
    s.error = error_;
    // Until the writer's thread has tried for its priority nothing is reported missing.
    s.realTimeMissing = ticker_ ? !ticker_->RealTime() : writer_.PriorityKnown() && !writer_.RealTime();
    return s;
}

DmxOutput::TransferReadiness DmxOutput::CanTransfer() const {
    const OutputStatus s = Status();
    if (!device_->Capabilities().program) {
        // The converter is looked for at Start; opening it here would take it from the kernel every time.
        if (transferFactory_) return {true, {}};
        return {false, Say(Said::ProgrammingNeedsConverter)};
    }
    // A loss not yet seen by Poll counts too.
    if (s.state == OutputState::Present && device_->Lost()) return {false, LostOutputMessage(s)};
    switch (s.state) {
        case OutputState::Present:
            return {true, {}};
        case OutputState::Lost:
            return {false, LostOutputMessage(s)};
        case OutputState::Absent:
            return {false, NoOutputMessage(s)};
        case OutputState::Closed:
            break;
    }
    return {false, Say(Said::NoConverterConnection)};
}

bool DmxOutput::SwitchPreviewOutput(std::unique_ptr<DmxDevice> device) {
    if (closed_ || TransferRunning()) return false;
    // The writer is done with the old device once it has switched, so it can close.
    writer_.SwitchDevice(*device);
    device_->Close();
    // The writer already holds a reference to this device; moving the pointer leaves the object
    // where it is, so the reference stays good.
    device_ = std::move(device);
    lostTold_ = false;  // a loss of the new output is news
    if (!Reopen()) TellUser(NoOutputMessage(Status()));
    return true;
}

int DmxOutput::Close() {
    if (closed_) return closeStatus_;
    closed_ = true;
    writer_.DetachDevice();
    if (transferDevice_) {
        // With a transfer's converter open, its result is the one reported, and that of the
        // preview device is dropped.
        closeStatus_ = transferDevice_->Close();
        transferDevice_.reset();
        device_->Close();
    } else {
        closeStatus_ = device_->Close();
    }
    if (ticker_) ticker_->Stop();
    writer_.StopThread();
    return closeStatus_;
}

}  // namespace zeridud
