#include "dmx/line_writer.h"

#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "platform/realtime_kit.h"

namespace zeridud {

LineWriter::LineWriter(DmxDevice& device, EditState& edit) : edit_(edit), device_(&device) {}

LineWriter::~LineWriter() { StopThread(); }

void LineWriter::TellLocked() {
    ++commands_;
    changed_.notify_all();
}

void LineWriter::StartProgramming(ProgrammingSource& source) {
    std::lock_guard lock(mutex_);
    mode_ = OutputMode::Programming;
    source_ = &source;
    ++transfer_;
    ticks_ = 0;
    begun_ = false;
    TellLocked();
}

void LineWriter::StopProgramming() {
    std::lock_guard lock(mutex_);
    if (mode_ != OutputMode::Programming) return;
    EndTransferLocked();
    TellLocked();
}

void LineWriter::EndTransferLocked() {
    if (mode_ == OutputMode::Programming) ++transfer_;
    mode_ = OutputMode::Preview;
    source_ = nullptr;
}

void LineWriter::Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void LineWriter::Resume() {
    std::lock_guard lock(mutex_);
    held_ = false;
}

CycleSnapshot LineWriter::Snapshot() const {
    std::lock_guard lock(mutex_);
    return {mode_, ticks_};
}

void LineWriter::SetDeviceOpen(bool open) {
    std::lock_guard lock(mutex_);
    open_ = open;
    // A transfer ends with the device it ran on; a device opened gets its first frame at once.
    if (!open) EndTransferLocked();
    restart_ = open;
    TellLocked();
}

bool LineWriter::DeviceOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

void LineWriter::DetachDevice() {
    std::unique_lock lock(mutex_);
    open_ = false;
    EndTransferLocked();
    TellLocked();
    changed_.wait(lock, [this] { return !writing_; });
}

void LineWriter::SwitchDevice(DmxDevice& device) {
    DetachDevice();
    std::lock_guard lock(mutex_);
    device_ = &device;
}

DmxDevice& LineWriter::Device() const {
    std::lock_guard lock(mutex_);
    return *device_;
}

int32_t LineWriter::Break() {
    std::unique_lock lock(mutex_);
    DmxDevice* device = device_;
    if (!open_ || device->Lost()) {
        // A transfer cannot go on without its device; preview waits for the device to come back.
        EndTransferLocked();
        idleSince_ = commands_;
        return 0;
    }
    restart_ = false;
    // Nothing to program through: the transfer ends, preview goes on.
    if (!device->Capabilities().program) EndTransferLocked();
    const uint64_t transfer = transfer_;
    const bool programming = mode_ == OutputMode::Programming;
    bool closing = false;
    uint8_t startCode = OutputSchedule::BlockStartCode;
    if (programming) {
        if (!begun_) source_->Begin(device->Handed());
        begun_ = true;
        if (OutputSchedule::TransferPacketAt(ticks_) == PacketKind::Preamble) {
            startCode = OutputSchedule::PreambleStartCode;
            block_.fill(0);
        } else {
            // Copied: once Stop returns, the source's slots may be gone while the write still runs.
            const uint8_t* slots = source_->NextBlock(closing);
            std::memcpy(block_.data(), slots, block_.size());
        }
    } else if (!held_) {
        // A publish under way leaves the frame as it was; the next break takes the new one.
        edit_.TryReadPublishedFrame(frame_);
    }
    writing_ = true;
    lock.unlock();

    const bool written =
        programming ? device->SendProgramming(startCode, block_.data()) : device->SendPreview(frame_.data());

    lock.lock();
    writing_ = false;
    const int32_t ticks = OutputSchedule::TicksToNextBreak(
        programming ? OutputMode::Programming : OutputMode::Preview, closing);
    // A Start or Stop that came during the write has the last word.
    if (programming && transfer == transfer_) {
        ticks_ += ticks;
        if (closing || !written) EndTransferLocked();
    }
    changed_.notify_all();  // a detach may be waiting for the write
    idleSince_ = commands_;
    return written || !device->Lost() ? ticks : 0;
}

void LineWriter::Tick() {
    bool restart = false;
    {
        std::lock_guard lock(mutex_);
        restart = restart_;
    }
    if (--ticksToBreak_ > 0 && !restart) return;
    // A test's device may still be on its last packet after the call returned (a held write): the
    // writer's thread would still be inside that write, so the break waits.
    if (Device().Busy()) {
        ticksToBreak_ = 1;
        return;
    }
    ticksToBreak_ = std::max(1, Break());
}

void LineWriter::StartThread() {
    if (thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread([this] { Run(); });
}

void LineWriter::StopThread() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        TellLocked();
    }
    thread_.join();
}

void LineWriter::Run() {
    // Told apart from the user-interface thread in top, perf and the idle benchmark.
    pthread_setname_np(pthread_self(), "zeridud-writer");
    // A write to olad's closed socket must fail, not end the editor.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    realTime_.store(RaiseToRealTime());
    priorityKnown_.store(true);

    std::unique_lock lock(mutex_);
    Clock::time_point due = Clock::now();
    bool idle = false;
    for (;;) {
        if (stopping_) return;
        if (idle) {
            // Nothing can be written until a command comes: no wake-ups meanwhile.
            changed_.wait(lock, [this] { return stopping_ || commands_ != idleSince_; });
            idle = false;
            due = Clock::now();
            continue;
        }
        if (restart_) due = Clock::now();
        if (Clock::now() < due) {
            // Commands wait for the break; only a stop or a device opened ends the sleep.
            changed_.wait_until(lock, due, [this] { return stopping_ || restart_; });
            continue;
        }
        const Clock::time_point begun = Clock::now();
        if (begun - due > LateBreak) lateBreaks_.fetch_add(1, std::memory_order_relaxed);
        lock.unlock();
        const int32_t ticks = Break();
        lock.lock();
        idle = ticks == 0;
        if (!idle) due = OutputSchedule::NextBreakDue(due, begun, ticks);
    }
}

}  // namespace zeridud
