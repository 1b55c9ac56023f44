#pragma once

#include <cstdint>

namespace zeridud {

// Small bitwise CRC-16 with public parameters. A new engine is set up for CRC-16/X-25; every place
// in this program that checksums controller data switches it to CRC-16/UMTS first (MakeUmtsCrc16).
class Crc16 {
public:
    uint16_t crcRegister{0xFFFF};
    uint16_t initialValue{0xFFFF};
    uint16_t polynomial{0x1021};  // normal form, top bit implicit
    bool reflectInput{true};
    bool reflectOutput{true};
    uint16_t finalXor{0xFFFF};

    Crc16();

    void Update(uint8_t b);
    // Starts again from initialValue, so one configured engine serves several independent checksums.
    // A length of 0 or less feeds nothing.
    uint16_t Compute(const uint8_t* data, int length);
    uint16_t Final() const;

    static uint8_t Reflect8(uint8_t b);
    static uint16_t Reflect16(uint16_t v);
};

// The setting the controller checks: polynomial 0x8005, initial value 0, no reflection, no final XOR.
Crc16 MakeUmtsCrc16();

}  // namespace zeridud
