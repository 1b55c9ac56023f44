#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dmx/dmx_device.h"

namespace zeridud {

// Where preview frames go: the FTDI converter (default), the recording file, or an OLA universe.
struct OutputChoice {
    bool ola = false;
    unsigned universe = 1;
    uint16_t olaRpcPort = 9010;
    std::string tracePath;  // --dmx-trace; wins over the converter, not over OLA
};

// "usb", "ola" or "ola:N", as the option takes it and the settings keep it. False, with `error` set,
// for anything else or for OLA when this build has none; `choice` is then as it was.
bool ParseOutputChoice(const std::string& value, OutputChoice& choice, std::string& error);
// The inverse: "usb" or "ola:N".
std::string OutputChoiceText(const OutputChoice& choice);

// Takes "--output usb", "--output ola", "--output ola:N" (also "--output=...") out of a command line.
// False, with `error` set, for anything else or when this build has no OLA.
bool TakeOutputOption(std::vector<std::string>& args, OutputChoice& choice, std::string& error);

// The device for the choice.
std::unique_ptr<DmxDevice> MakeOutputDevice(const OutputChoice& choice);

// Whether this build can preview through OLA.
bool OlaAvailable();

}  // namespace zeridud
