#pragma once

#include <cstdint>

namespace zeridud {

// What the output cycle needs from the controller-programming side while it is in programming mode.
// Every call comes from the output tick's thread.
class TransferPort {
public:
    virtual ~TransferPort() = default;

    // Preamble ticks clear the 512-byte payload before they send it.
    virtual void ClearPayload() = 0;
    // Builds the next block (or the closing frame) into the payload.
    virtual void NextBlock() = 0;
    // The 512 bytes sent after the start code.
    virtual const uint8_t* Payload() const = 0;
    // 1 once the closing frame has been built.
    virtual uint8_t TransferStateValue() const = 0;
};

}  // namespace zeridud
