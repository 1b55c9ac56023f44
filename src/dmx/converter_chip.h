#pragma once

#include <cstdint>
#include <string>

#include "dmx/dmx_device.h"

namespace zeridud {

// The calls the converter device makes on an FTDI USB-serial chip (or on the recording converter,
// which writes them down). Every call returns a status, 0 for success. Only the converter device
// uses this; everything else sees a DmxDevice.
class ConverterChip {
public:
    virtual ~ConverterChip() = default;

    // Opens the index-th converter.
    virtual int Open(int index) = 0;
    // Must be harmless when Open failed or was never called.
    virtual int Close() = 0;
    virtual int Write(const uint8_t* bytes, uint32_t count) = 0;
    // bits 7 or 8; stop 0 = one stop bit, 2 = two; parity 0 = none, 1 odd, 2 even, 3 mark, 4 space.
    virtual int SetDataCharacteristics(uint8_t bits, uint8_t stop, uint8_t parity) = 0;
    virtual int ClrDtr() = 0;
    virtual int ClrRts() = 0;
    virtual int SetTimeouts(uint32_t readMs, uint32_t writeMs) = 0;
    // Baud-rate divisor on the chip's 3 MHz base: 12 = 250,000 bit/s, 140 = 21,428.57 bit/s.
    virtual int SetDivisor(uint16_t divisor) = 0;
    // Makes sure what was written so far has reached its destination, once the line has had time to
    // carry it: the converter answers a request (a write returns with the end of its bytes still in
    // the chip, which is lost if the converter is pulled out then), the recording converter writes
    // its file.
    virtual int Flush() { return 0; }

    // Why the last failed call failed; may be empty.
    virtual std::string LastError() const { return {}; }
    // True once the chip is known to be gone (the recording file can no longer be written).
    virtual bool Lost() const { return false; }

    // Worth opening again after it was lost: a converter plugged back in is. A recording is not, its
    // trace would have a silent gap.
    virtual bool Reconnects() const { return true; }

    virtual DmxOutputKind Kind() const { return DmxOutputKind::Converter; }
    virtual std::string Target() const { return {}; }
};

}  // namespace zeridud
