#pragma once

#include <cstdint>
#include <string>

#include "dmx/converter_chip.h"

struct ftdi_context;

namespace zeridud {

// True for the FTDI USB-serial chips that USB-DMX converters are built on.
bool IsFtdiConverterId(uint16_t vendor, uint16_t product);

// wValue and wIndex of the SET_BAUDRATE request that puts an integer divisor on the chip's 3 MHz base.
// Chips with several ports (and the 232H) want the port number in the low byte of wIndex.
struct FtdiBaudRequest {
    uint16_t value;
    uint16_t index;
};
FtdiBaudRequest FtdiDivisorRequest(uint16_t divisor, bool portInIndex, int port);

// The real converter through libftdi1. The kernel's serial driver is detached while we hold the device
// and given back when it is closed.
class FtdiChip : public ConverterChip {
public:
    FtdiChip() = default;
    ~FtdiChip() override;
    FtdiChip(const FtdiChip&) = delete;
    FtdiChip& operator=(const FtdiChip&) = delete;

    int Open(int index) override;
    int Close() override;
    int Write(const uint8_t* bytes, uint32_t count) override;
    int SetDataCharacteristics(uint8_t bits, uint8_t stop, uint8_t parity) override;
    int ClrDtr() override;
    int ClrRts() override;
    int SetTimeouts(uint32_t readMs, uint32_t writeMs) override;
    int SetDivisor(uint16_t divisor) override;
    int Flush() override;
    std::string LastError() const override { return lastError_; }

private:
    bool IsOpen() const;

    ftdi_context* ftdi_ = nullptr;
    std::string lastError_;
};

}  // namespace zeridud
