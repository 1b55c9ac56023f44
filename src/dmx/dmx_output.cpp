#include "dmx/dmx_output.h"

#include <utility>

namespace zeridud {

DmxOutput::DmxOutput(std::unique_ptr<DmxDriver> driver, EditState& edit, UiPrompts& prompts)
    : driver_(std::move(driver)), link_(*driver_, prompts), cycle_(link_, edit) {}

DmxOutput::~DmxOutput() { Close(); }

void DmxOutput::StartTimer() {
    if (timer_.Enabled()) return;
    timer_.OnTick = [this] { cycle_.OnOutputTick(); };
    timer_.SetInterval(TickMs);
    timer_.SetEnabled(true);
}

void DmxOutput::BeginPreview() { cycle_.BeginPreview(); }

bool DmxOutput::OpenAndConfigure() {
    if (closed_ || !link_.OpenLink()) return false;
    link_.ConfigureLink();
    cycle_.linkOpen.store(1);
    return true;
}

void DmxOutput::Close() {
    if (closed_) return;
    closed_ = true;
    cycle_.CloseLink();
    timer_.SetEnabled(false);
}

}  // namespace zeridud
