#pragma once

#include <chrono>
#include <cstdint>

namespace zeridud {

// When packets go out on the line, in output ticks of 5 ms, the unit the controller's timing was
// always counted in. Preview sends the live frame every 5 ticks (40 a second). A transfer sends its
// preamble frame at every break of its first 100 ticks (11 of them), then one block every 9 ticks
// (22.2 a second), then the closing frame; 8 ticks after that, preview goes on. A frame follows its
// break one tick later. Nothing here waits or counts: the writer asks, and keeps the time itself.
enum class OutputMode : uint8_t { Preview, Programming };
enum class PacketKind : uint8_t { Preamble, Block };

inline constexpr std::chrono::milliseconds OutputTick{5};
// A break later than this is late; less is the scheduler's jitter.
inline constexpr std::chrono::microseconds LateBreak{2500};

struct OutputSchedule {
    static constexpr int32_t PreviewTicks = 5;
    static constexpr int32_t BlockTicks = 9;
    static constexpr int32_t ReturnTicks = 8;  // the closing frame's break to preview's
    static constexpr int32_t PreambleTicks = 100;
    static constexpr int PreambleFrames = 11;  // breaks whose frame falls inside the preamble
    static constexpr int32_t MarkTicks = 1;    // from a break to its frame
    static constexpr uint8_t PreambleStartCode = 0x55;
    static constexpr uint8_t BlockStartCode = 0x00;

    // The packet of a transfer's break `ticks` after its first one.
    static constexpr PacketKind TransferPacketAt(int32_t ticks) {
        return ticks + 1 < PreambleTicks ? PacketKind::Preamble : PacketKind::Block;
    }
    // Ticks from a break to the next one: after a preview frame, a transfer's packet, or its closing frame.
    static constexpr int32_t TicksToNextBreak(OutputMode mode, bool closing) {
        if (mode == OutputMode::Preview) return PreviewTicks;
        return closing ? ReturnTicks : BlockTicks;
    }
    // A transfer's length in ticks, from its first break to preview's first, for `blocks` blocks.
    static constexpr int32_t TransferTicks(int32_t blocks) {
        return PreambleTicks - 1 + BlockTicks * blocks + ReturnTicks;
    }

    // When the break after one due at `due` and begun at `begun` is due, `ticks` later. On the grid
    // while the writer keeps up; a break begun late moves the grid with it, so that no frame is left
    // out and none follows the last one early (a burst). Within LateBreak the grid stays.
    template <typename TimePoint>
    static TimePoint NextBreakDue(TimePoint due, TimePoint begun, int32_t ticks) {
        const auto period = OutputTick * ticks;
        const TimePoint onGrid = due + period;
        const TimePoint afterLate = begun + period - LateBreak;
        return onGrid < afterLate ? afterLate : onGrid;
    }
};

static_assert(OutputSchedule::TransferTicks(248) == 2339, "a transfer lasts 11.695 s");

}  // namespace zeridud
