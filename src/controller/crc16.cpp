/*
 * Computes CRC-16 values bit by bit, without a table, from parameters held in the engine. Compute
 * resets the register, feeds each byte through Update and lets Final apply the output steps.
 */
#include "controller/crc16.h"

namespace zeridud {

Crc16::Crc16() = default;

void Crc16::Update(uint8_t b) {
    if (reflectInput) b = Reflect8(b);
    // The byte enters at the top because bits leave there. With the UMTS setting and register 0,
    // byte 0x01 reaches 0x8000 after seven shifts, and the eighth leaves 0x8005.
    crcRegister = static_cast<uint16_t>(crcRegister ^ (b << 8));
    for (int bit = 0; bit < 8; ++bit) {
        if (crcRegister & 0x8000)
            crcRegister = static_cast<uint16_t>((crcRegister << 1) ^ polynomial);
        else
            crcRegister = static_cast<uint16_t>(crcRegister << 1);
    }
}

uint16_t Crc16::Compute(const uint8_t* data, int length) {
    crcRegister = initialValue;
    for (int i = 0; i < length; ++i) Update(data[i]);
    return Final();
}

// Leaves the register unchanged, so more bytes may follow through Update.
uint16_t Crc16::Final() const {
    uint16_t out = reflectOutput ? Reflect16(crcRegister) : crcRegister;
    return static_cast<uint16_t>(out ^ finalXor);
}

uint8_t Crc16::Reflect8(uint8_t b) {
    uint8_t out = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i)) out = static_cast<uint8_t>(out | (0x80u >> i));
    return out;
}

uint16_t Crc16::Reflect16(uint16_t v) {
    uint16_t out = 0;
    for (int i = 0; i < 16; ++i)
        if (v & (1u << i)) out = static_cast<uint16_t>(out | (0x8000u >> i));
    return out;
}

Crc16 MakeUmtsCrc16() {
    Crc16 crc;
    crc.polynomial = 0x8005;
    crc.reflectInput = false;
    crc.reflectOutput = false;
    crc.finalXor = 0;
    crc.initialValue = 0;
    return crc;
}

}  // namespace zeridud
