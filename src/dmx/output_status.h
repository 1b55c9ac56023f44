#pragma once

#include <cstdint>
#include <string>

#include "dmx/dmx_device.h"
#include "platform/report.h"

namespace zeridud {

enum class OutputState : uint8_t {
    Present,  // open and sending
    Absent,   // could not be opened (at start, or since it was lost); retried in preview
    Lost,     // was open, then a write failed; closed, about to be retried
    Closed,   // the window is closing, or there is no output at all
};

// Why the last open failed.
enum class OpenFailure : uint8_t { None, NotFound, NotPermitted, Unavailable };

OpenFailure ClassifyOpenFailure(int status);

// What the main window shows about the output, and what the messages are made of.
struct OutputStatus {
    DmxOutputKind kind = DmxOutputKind::Converter;
    std::string target;  // the recording file, or the OLA universe number
    OutputState state = OutputState::Closed;
    OpenFailure failure = OpenFailure::None;
    std::string error;             // the driver's own words, for the second line
    bool realTimeMissing = false;  // the tick runs without real-time priority

    bool operator==(const OutputStatus&) const = default;
};

// The first line says there is no connection, the second says why.
Report NoOutputMessage(const OutputStatus& status);
// Told once when an output that was open goes away.
Report LostOutputMessage(const OutputStatus& status);
// One or two short lines for the status label; the second, when the writer has no real-time priority.
Report OutputStatusText(const OutputStatus& status);

}  // namespace zeridud
