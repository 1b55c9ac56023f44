#pragma once

#include <cstdint>
#include <memory>

#include "dmx/dmx_driver.h"
#include "dmx/output_cycle.h"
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
    // linkOpen 0, waits for a tick under way, closes the converter (also when it never opened), then
    // stops the timer. Only the first call does anything.
    void Close();

    OutputCycle& Cycle() { return cycle_; }
    DmxDriver& Driver() { return *driver_; }
    const PeriodicTimer& Timer() const { return timer_; }
    uint64_t MissedTicks() const { return timer_.MissedTicks(); }

private:
    std::unique_ptr<DmxDriver> driver_;
    UsbDmxLink link_;
    OutputCycle cycle_;
    PeriodicTimer timer_;
    bool closed_ = false;
};

}  // namespace zeridud
