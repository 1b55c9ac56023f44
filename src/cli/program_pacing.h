#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dmx/converter_device.h"
#include "platform/ticker.h"

namespace zeridud::cli {

// How `program` lets the transfer's time pass. The tool runs the output on its real-time timer with
// the line's timing and sleeps between looks at the transfer; a test runs the same command on a
// manual ticker, with no waiting for the line, and ticks where the tool would sleep.
class ProgramPacing {
public:
    virtual ~ProgramPacing() = default;
    // Null: the real timer.
    virtual std::unique_ptr<Ticker> MakeTicker() { return nullptr; }
    virtual ConverterDevice::LineTiming Timing() const { return ConverterDevice::LineTiming::Real; }
    virtual void Pass(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }
};

// `zeridud-cli program ARGS...`: prints what the tool prints, returns its exit status.
int RunProgram(const std::vector<std::string>& args, ProgramPacing& pacing);

}  // namespace zeridud::cli
