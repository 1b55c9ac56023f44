#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "dmx/dmx_device.h"
#include "dmx/output_schedule.h"
#include "dmx/programming_source.h"
#include "model/edit_state.h"

namespace zeridud {

// What observers read of the writer, taken in one piece.
struct CycleSnapshot {
    OutputMode mode = OutputMode::Preview;
    int32_t programmingTicks = 0;  // from Start to the next break, in ticks
};

// The one place DMX packets leave the editor, and the line's clock. One thread sleeps until the next
// break is due, takes the commands given since the last one, asks the schedule what goes out (the
// live frame, or a transfer's preamble frame, block or closing frame), and writes it whole through
// the device: break, mark, frame. The next break is due a period after this one's due time; a break
// that comes late goes out late and moves the grid, so no frame is ever left out and none comes in a
// burst. An unchanged frame goes out again like any other.
//
// Commands come from the user-interface thread under a mutex; the writer reads them once a break.
// The writer owns the device it writes to: a switch or a detach waits for a write under way, so a
// device is closed only when the writer is done with it, and a transfer ends with the device it ran on.
class LineWriter {
public:
    using Clock = std::chrono::steady_clock;

    LineWriter(DmxDevice& device, EditState& edit);
    ~LineWriter();  // StopThread()
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // A transfer from `source` from the next break: preamble, blocks, closing frame, then preview.
    void StartProgramming(ProgrammingSource& source);
    // Preview from the next break; once this returns nothing uses the transfer's source.
    void StopProgramming();
    // While the project is reloaded preview goes on with the frame last sent (fixtures that black out
    // without a signal stay lit); a transfer goes on untouched.
    void Hold();
    void Resume();
    CycleSnapshot Snapshot() const;

    // The device is open and may be written to. Closed, it ends a transfer at once.
    void SetDeviceOpen(bool open);
    bool DeviceOpen() const;
    // Nothing is written to the device after this returns; a write under way ends first, and a
    // transfer ends.
    void DetachDevice();
    // Packets go to `device` (about to be opened) once SetDeviceOpen says so; the old one is detached.
    void SwitchDevice(DmxDevice& device);
    DmxDevice& Device() const;

    // The writer's own thread on the line's clock, with real-time priority if it can get it.
    void StartThread();
    void StopThread();  // no write runs once this returns
    bool Running() const { return thread_.joinable(); }
    bool PriorityKnown() const { return priorityKnown_.load(); }
    bool RealTime() const { return realTime_.load(); }
    // Breaks the thread began more than LateBreak late, which moved the grid.
    uint64_t LateBreaks() const { return lateBreaks_.load(std::memory_order_relaxed); }

    // Without the thread, for tests that drive time themselves: one output tick, and a break when
    // one is due.
    void Tick();

    // One break: the commands, the packet due, written whole. The ticks to the next break, or 0 when
    // nothing can be written until a command comes (no device open, or the device lost).
    int32_t Break();

private:
    void Run();
    // A transfer that cannot go on: preview from the next break.
    void EndTransferLocked();
    void TellLocked();

    EditState& edit_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // Under mutex_: the commands, and where the transfer stands.
    DmxDevice* device_;
    bool open_ = false;
    bool held_ = false;
    bool stopping_ = false;
    bool writing_ = false;
    bool restart_ = false;    // a device was opened: the next break is due at once
    uint64_t commands_ = 0;   // moves on with every command, so the idle writer wakes for it
    uint64_t idleSince_ = 0;  // commands_ when the last break found nothing to write to
    OutputMode mode_ = OutputMode::Preview;
    ProgrammingSource* source_ = nullptr;
    uint64_t transfer_ = 0;  // moves on with every Start and Stop
    int32_t ticks_ = 0;      // of the transfer, at its next break
    bool begun_ = false;     // the source was told its first packet

    // The writer's own.
    LiveFrameCell::Frame frame_{};
    std::array<uint8_t, ProgrammingSlots> block_{};
    int32_t ticksToBreak_ = 1;  // Tick's count down

    std::thread thread_;
    std::atomic<bool> priorityKnown_{false};
    std::atomic<bool> realTime_{false};
    std::atomic<uint64_t> lateBreaks_{0};
};

}  // namespace zeridud
