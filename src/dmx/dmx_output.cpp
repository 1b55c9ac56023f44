#include "dmx/dmx_output.h"

#include <utility>

namespace zeridud {

DmxOutput::DmxOutput(std::unique_ptr<DmxDriver> driver, EditState& edit, UiPrompts& prompts)
    : driver_(std::move(driver)),
      prompts_(prompts),
      link_(std::make_unique<UsbDmxLink>(*driver_, prompts)),
      cycle_(*link_, edit) {}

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
    TellUser(NoOutputMessage(Status()));
    return false;
}

void DmxOutput::TellUser(const std::string& message) {
    if (OnStatusChanged) OnStatusChanged();
    prompts_.ShowErrorDialog(message);
}

bool DmxOutput::Reopen() {
    int status = link_->TryOpenLink();
    if (status != DmxOk) {
        OutputStatus failed = link_->FailedOpenStatus(status);
        state_ = OutputState::Absent;
        failure_ = failed.failure;
        error_ = failed.error;
        return false;
    }
    link_->ConfigureLink();
    cycle_.converterLost.store(0);
    cycle_.linkOpen.store(1);
    state_ = OutputState::Present;
    failure_ = OpenFailure::None;
    error_.clear();
    return true;
}

bool DmxOutput::UseTransferConverter() {
    if (!transferFactory_ || transferLink_ || driver_->Kind() != DmxOutputKind::Ola) return true;
    auto driver = transferFactory_();
    auto link = std::make_unique<UsbDmxLink>(*driver, prompts_);
    const int status = link->TryOpenLink();
    if (status != DmxOk) {
        prompts_.ShowErrorDialog(NoOutputMessage(link->FailedOpenStatus(status)));
        link->CloseLink();
        return false;
    }
    link->ConfigureLink();
    cycle_.SwitchLink(*link);
    cycle_.converterLost.store(0);
    transferDriver_ = std::move(driver);
    transferLink_ = std::move(link);
    cycle_.linkOpen.store(1);
    return true;
}

void DmxOutput::BackToPreviewOutput() {
    const bool lost = cycle_.converterLost.load() == 1;
    cycle_.SwitchLink(*link_);
    transferLink_->CloseLink();
    transferLink_.reset();
    transferDriver_.reset();
    // A lost converter ends the transfer where it was; preview goes on through OLA. The loss stays
    // visible to whoever follows the transfer.
    if (lost) cycle_.BeginPreview();
    cycle_.linkOpen.store(state_ == OutputState::Present ? 1 : 0);
}

bool DmxOutput::Poll() {
    if (closed_ || polling_) return false;
    if (transferLink_) {
        if (cycle_.previewMode.load() == 1 || cycle_.converterLost.load() == 1) BackToPreviewOutput();
        return false;
    }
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
    if (tell) TellUser(LostOutputMessage(Status()));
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
    // The converter is looked for at Start; opening it here would take it from the kernel every time.
    if (s.kind == DmxOutputKind::Ola && transferFactory_) return {true, {}};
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

bool DmxOutput::SwitchPreviewOutput(std::unique_ptr<DmxDriver> driver) {
    if (closed_ || TransferRunning()) return false;
    auto link = std::make_unique<UsbDmxLink>(*driver, prompts_);
    // No tick touches the old link once the cycle has switched, so it can close under it.
    cycle_.SwitchLink(*link);
    link_->CloseLink();
    link_ = std::move(link);
    driver_ = std::move(driver);
    lostTold_ = false;  // a loss of the new output is news
    if (!Reopen())
        TellUser(NoOutputMessage(Status()));
    else if (OnStatusChanged)
        OnStatusChanged();
    return true;
}

void DmxOutput::Close() {
    if (closed_) return;
    closed_ = true;
    cycle_.CloseLink();
    if (transferLink_) link_->CloseLink();  // the cycle was sending through the transfer's converter
    timer_.SetEnabled(false);
}

}  // namespace zeridud
