#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include "dmx/dmx_device.h"
#include "dmx/programming_source.h"
#include "model/edit_state.h"

namespace zeridud {

enum class OutputMode : uint8_t { Preview, Programming };

// What observers read of the cycle, taken in one piece.
struct CycleSnapshot {
    OutputMode mode = OutputMode::Preview;
    int8_t phase = 0;
    int32_t programmingTicks = 0;  // ticks since Start, not frames
};

// The one place DMX packets leave the editor: a 5 ms tick drives a phase counter, and at the break
// phase a packet is handed to the device, which sends its break and, one tick later, its frame.
// Preview hands the live frame every 5 ticks (40 a second). Programming hands 100 ticks of preamble
// frames, then one transfer block every 9 ticks (22.2 a second), then the closing frame, and goes
// back to preview by itself.
//
// While the device is still busy with the last packet when the next one is due, the phase waits at
// the tick before the break: the next packet goes out late, but whole and in order; nothing is ever
// dropped. A device found lost ends programming at once and the cycle goes back to preview.
//
// The tick runs on the output thread and never waits: the mode, the phase and the tick count live in
// one atomic word that the tick owns; the user-interface thread replaces it whole to change mode.
//
// Most ticks only move the phase on. The tick says how many of the coming ones are like that, so the
// thread can sleep until the next packet is due; the ones it slept over are taken up, in order, at
// the start of the next tick. A change from outside makes them void (it replaces what they would have
// moved on) and calls OnChanged, so that the thread wakes for the next tick on time.
//
// A device that keeps the last preview frame on the line (holdsFrame) is not handed the same frame
// again: once a break finds the live frame as it was handed, the breaks are slept over too, and a
// change of the live frame calls OnChanged, so that the next break hands it on time.
class OutputCycle {
public:
    static constexpr int8_t PreviewLastPhase = 4;
    static constexpr int8_t ProgrammingLastPhase = 8;
    static constexpr int8_t BreakPhase = 0;
    static constexpr int8_t EndPhase = 7;  // the only phase at which programming may end
    // Wraps to 0 on the next tick, so the preamble opens at once.
    static constexpr int8_t StartPhase = 10;
    static constexpr int32_t PreambleTicks = 100;
    static constexpr uint8_t PreambleStartCode = 0x55;
    static constexpr uint8_t BlockStartCode = 0x00;
    static constexpr int PreambleFrames = 11;  // break phases whose frame falls inside the preamble
    // While nothing can be sent; an open device calls OnChanged anyway.
    static constexpr unsigned MaxIdleTicks = 200;

    OutputCycle(DmxDevice& device, EditState& edit);
    ~OutputCycle();
    OutputCycle(const OutputCycle&) = delete;
    OutputCycle& operator=(const OutputCycle&) = delete;

    // The tick, after `skipped` ticks that an earlier tick said were idle and that were slept over.
    // Answers how many of the ticks after this one are idle: they would only move the phase on. Must
    // not run on two threads at once.
    unsigned OnOutputTick(unsigned skipped = 0);
    // Called on the changing thread after each change from outside the tick. Set before ticks start.
    std::function<void()> OnChanged;

    // Preview from phase 0.
    void BeginPreview();
    // A transfer from `source`: preamble, blocks, closing frame, then preview.
    void StartProgramming(ProgrammingSource& source);
    // Back to preview at once; the transfer under way gets no further packet, and once this returns
    // no tick uses its source. Not to be called from inside the tick.
    void StopProgramming();
    // While the project is reloaded preview goes on with the frame last sent (fixtures that black out
    // without a signal stay lit); a transfer goes on untouched. Resume takes up the live frame again
    // from the next break.
    void Hold();
    void Resume();

    CycleSnapshot Snapshot() const;
    // Ticks on which the phase waited for the device.
    uint64_t WaitedTicks() const { return waitedTicks_.load(); }

    // The device is open and may be handed packets.
    void SetDeviceOpen(bool open);
    bool DeviceOpen() const { return deviceOpen_.load(); }
    // No tick hands anything to the device after this: waits for a tick under way. Not to be called
    // from inside the tick.
    void DetachDevice();
    // Packets go to `device` (open, or about to be) from the next tick on; the caller opens it with
    // SetDeviceOpen. The old device is left as it is. Not to be called from inside the tick.
    void SwitchDevice(DmxDevice& device);
    DmxDevice& Device() const { return *device_.load(); }

private:
    struct State {
        OutputMode mode = OutputMode::Preview;
        int8_t phase = 0;
        int32_t ticks = 0;
        bool closingHanded = false;
        uint16_t epoch = 0;  // moves on with every change from outside, so skipped ticks see it
    };
    static uint64_t Encode(const State& s);
    static State Decode(uint64_t word);

    // One tick; a skipped one (with `epoch`) only if nothing changed from outside since it was counted.
    void Step(const uint16_t* epoch = nullptr);
    unsigned IdleTicksAhead(const State& s);
    void HandPreview(DmxDevice& device, const State& s);
    void HandProgrammingPacket(DmxDevice& device, State& s);
    // The device keeps frame_ on the line (nothing changed from outside since it was handed)...
    bool DeviceKeepsHanded(const State& s) const { return deviceKeeps_ && s.epoch == keptEpoch_; }
    // ...and it is still the frame to send.
    bool DeviceKeepsFrame(const State& s) const;
    // From outside the tick: ends a sleep over breaks, if the tick is in one.
    void WakeForFrame();
    void WaitForTick() const;
    // Replaces the state from outside the tick (`fresh` as it is, or the current one) with a new epoch.
    void ChangeState(const State* fresh);

    std::atomic<DmxDevice*> device_;
    EditState& edit_;
    std::atomic<uint64_t> state_{0};
    std::atomic<ProgrammingSource*> source_{nullptr};
    std::atomic<bool> deviceOpen_{false};
    std::atomic<bool> held_{false};
    std::atomic<bool> tickBusy_{false};
    std::atomic<uint64_t> waitedTicks_{0};
    std::atomic<bool> sleepingOverBreaks_{false};
    size_t frameObserver_ = 0;
    // The output thread's own.
    LiveFrameCell::Frame frame_{};  // the last preview frame handed over
    uint16_t idleEpoch_ = 0;        // of the state the last answer of idle ticks was counted on
    bool deviceKeeps_ = false;      // the device took frame_ and keeps it on the line
    uint16_t keptEpoch_ = 0;        // the state's epoch when it took it
    uint32_t frameVersion_ = 0;     // the live frame's version frame_ was read at
    bool quietBreak_ = false;       // the last break had nothing new to hand
};

}  // namespace zeridud
