#pragma once

#include <cstdint>

namespace zeridud {

// Where the line writer takes a transfer's blocks from while it programs the controller. Every call
// comes from the writer's thread, under its lock; neither may wait or allocate.
class ProgrammingSource {
public:
    virtual ~ProgrammingSource() = default;

    // The first packet of the transfer (the first preamble frame) is about to be handed to the device,
    // which has numbered `packetsBefore` packets so far.
    virtual void Begin(uint64_t packetsBefore) = 0;
    // The 512 slots of the next block, after the preamble; after the last block the closing frame,
    // with `closing` set. The slots stay valid until the next call.
    virtual const uint8_t* NextBlock(bool& closing) = 0;
};

}  // namespace zeridud
