#include "dmx/dmx_output.h"

#include <utility>

namespace zeridud {

DmxOutput::DmxOutput(std::unique_ptr<DmxDriver> driver, EditState& edit, UiPrompts& prompts)
    : driver_(std::move(driver)), prompts_(prompts), link_(*driver_, prompts), cycle_(link_, edit) {}

DmxOutput::~DmxOutput() { Close(); }

void DmxOutput::StartTimer() {
    if (timer_.Enabled()) return;
    timer_.OnTick = [this] { cycle_.OnOutputTick(); };
    timer_.SetInterval(TickMs);
    timer_.SetEnabled(true);
}

void DmxOutput::BeginPreview() { cycle_.BeginPreview(); }

bool DmxOutput::OpenAndConfigure() {
    if (closed_) return false;
    if (Reopen()) return true;
    prompts_.ShowErrorDialog(NoOutputMessage(Status()));
    return false;
}

bool DmxOutput::Reopen() {
    int status = link_.TryOpenLink();
    if (status != DmxOk) {
        OutputStatus failed = link_.FailedOpenStatus(status);
        state_ = OutputState::Absent;
        failure_ = failed.failure;
        error_ = failed.error;
        return false;
    }
    link_.ConfigureLink();
    cycle_.converterLost.store(0);
    cycle_.linkOpen.store(1);
    state_ = OutputState::Present;
    failure_ = OpenFailure::None;
    error_.clear();
    return true;
}

bool DmxOutput::Poll() {
    if (closed_ || polling_) return false;
    polling_ = true;
    const OutputStatus before = Status();
    bool tell = false;
    if (state_ == OutputState::Present && driver_->Lost()) {
        error_ = driver_->LastError();
        cycle_.CloseLink();
        state_ = OutputState::Lost;
        tell = !lostTold_;
        lostTold_ = true;
    } else if ((state_ == OutputState::Absent || state_ == OutputState::Lost) &&
               driver_->Kind() != DmxOutputKind::Recorder && cycle_.previewMode.load() == 1) {
        // Only in preview: a converter back in the middle of a transfer must not get its later blocks.
        Reopen();
    }
    if (tell) prompts_.ShowErrorDialog(LostOutputMessage(Status()));
    polling_ = false;
    return Status() != before;
}

OutputStatus DmxOutput::Status() const {
    OutputStatus s;
    s.kind = driver_->Kind();
    s.target = driver_->Target();
    s.state = closed_ ? OutputState::Closed : state_;
    s.failure = failure_;
    s.error = error_;
    s.realTimeMissing = timer_.PriorityKnown() && !timer_.RealTime();
    return s;
}

DmxOutput::TransferReadiness DmxOutput::CanTransfer() const {
    const OutputStatus s = Status();
    if (s.kind == DmxOutputKind::Ola)
        return {false, "Programowanie idzie tylko przez konwerter USB->DMX, nigdy przez OLA."};
    // A loss not yet seen by Poll counts too.
    if (s.state == OutputState::Present && driver_->Lost()) return {false, LostOutputMessage(s)};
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
    return {false, "Brak połączenia z konwerterem USB->DMX"};
}

void DmxOutput::Close() {
    if (closed_) return;
    closed_ = true;
    cycle_.CloseLink();
    timer_.SetEnabled(false);
}

}  // namespace zeridud
