#include "dmx/output_cycle.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace zeridud {

namespace {

// Set while this thread is inside the tick, so that a detach from there does not wait for itself.
thread_local bool insideTick = false;

constexpr std::array<uint8_t, ProgrammingSlots> PreambleSlots{};
constexpr uint16_t EpochMask = 0x7FFF;

}  // namespace

OutputCycle::OutputCycle(DmxDevice& device, EditState& edit) : device_(&device), edit_(edit) {
    frameObserver_ = edit_.AddFrameObserver([this] { WakeForFrame(); });
}

OutputCycle::~OutputCycle() { edit_.RemoveFrameObserver(frameObserver_); }

void OutputCycle::WakeForFrame() {
    // Sequentially consistent with IdleTicksAhead: either it sees the new version, or this sees it asleep.
    if (sleepingOverBreaks_.exchange(false) && OnChanged) OnChanged();
}

uint64_t OutputCycle::Encode(const State& s) {
    return uint64_t{static_cast<uint8_t>(s.mode)} | uint64_t{static_cast<uint8_t>(s.phase)} << 8 |
           uint64_t{static_cast<uint32_t>(s.ticks)} << 16 | uint64_t{s.closingHanded} << 48 |
           uint64_t{static_cast<uint16_t>(s.epoch & EpochMask)} << 49;
}

OutputCycle::State OutputCycle::Decode(uint64_t word) {
    State s;
    s.mode = static_cast<OutputMode>(word & 0xFF);
    s.phase = static_cast<int8_t>((word >> 8) & 0xFF);
    s.ticks = static_cast<int32_t>(static_cast<uint32_t>(word >> 16));
    s.closingHanded = ((word >> 48) & 1) != 0;
    s.epoch = static_cast<uint16_t>((word >> 49) & EpochMask);
    return s;
}

unsigned OutputCycle::OnOutputTick(unsigned skipped) {
    // With deviceOpen this is the handshake with DetachDevice: either the tick sees the device closed,
    // or the detach sees the tick busy and waits for it. Both are sequentially consistent.
    tickBusy_.store(true);
    insideTick = true;
    for (unsigned i = 0; i < skipped; ++i) Step(&idleEpoch_);
    Step();
    const State now = Decode(state_.load());
    idleEpoch_ = now.epoch;
    const unsigned idle = IdleTicksAhead(now);
    insideTick = false;
    tickBusy_.store(false);
    return idle;
}

unsigned OutputCycle::IdleTicksAhead(const State& s) {
    const DmxDevice& device = *device_.load();
    if (!deviceOpen_.load() || device.Lost()) return s.mode == OutputMode::Preview ? MaxIdleTicks : 0;
    // Only after a break found nothing new: while the frame keeps changing the next break is due anyway.
    if (s.mode == OutputMode::Preview && deviceKeeps_ && quietBreak_) {
        sleepingOverBreaks_.store(true);
        if (DeviceKeepsFrame(s)) return MaxIdleTicks;
        sleepingOverBreaks_.store(false);
    }
    const int8_t last = s.mode == OutputMode::Preview ? PreviewLastPhase : ProgrammingLastPhase;
    int idle = s.phase < last ? last - s.phase : 0;
    // The end of a transfer is seen at its own tick, not with the next break.
    if (s.mode == OutputMode::Programming && s.phase < EndPhase &&
        (s.closingHanded || source_.load() == nullptr))
        idle = std::min(idle, EndPhase - s.phase - 1);
    return static_cast<unsigned>(idle);
}

void OutputCycle::Step(const uint16_t* epoch) {
    uint64_t word = state_.load();
    State s = Decode(word);
    if (epoch != nullptr && s.epoch != *epoch) return;
    DmxDevice& device = *device_.load();
    const bool open = deviceOpen_.load() && !device.Lost();
    if (!open) {
        // A transfer cannot go on without its device; preview waits for the device to come back.
        if (s.mode == OutputMode::Programming) {
            State preview;
            preview.epoch = s.epoch;
            state_.compare_exchange_strong(word, Encode(preview));
        }
        return;
    }

    const int8_t last = s.mode == OutputMode::Preview ? PreviewLastPhase : ProgrammingLastPhase;
    const int8_t next = s.phase < last ? static_cast<int8_t>(s.phase + 1) : BreakPhase;
    // A break slept over had nothing handed: the device kept its frame on the line there.
    const bool sleptOver = epoch != nullptr;
    if (next == BreakPhase && !sleptOver && device.Busy()) {
        waitedTicks_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    s.phase = next;
    if (s.mode == OutputMode::Preview) {
        if (s.phase == BreakPhase && !sleptOver) HandPreview(device, s);
    } else {
        if (s.phase == BreakPhase) HandProgrammingPacket(device, s);
        if (s.ticks < std::numeric_limits<int32_t>::max()) ++s.ticks;
        if ((s.closingHanded || source_.load() == nullptr) && s.phase == EndPhase)
            s.mode = OutputMode::Preview;
    }
    // A change made from outside during this tick wins; the tick takes it up next time.
    state_.compare_exchange_strong(word, Encode(s));
}

bool OutputCycle::DeviceKeepsFrame(const State& s) const {
    return DeviceKeepsHanded(s) && (held_.load() || edit_.PublishedVersion() == frameVersion_);
}

void OutputCycle::HandPreview(DmxDevice& device, const State& s) {
    quietBreak_ = true;
    if (DeviceKeepsFrame(s)) return;
    LiveFrameCell::Frame next = frame_;
    // A publish under way leaves the version read behind, so the frame is read again at the next break.
    if (!held_.load()) edit_.TryReadPublishedFrame(next, &frameVersion_);
    if (DeviceKeepsHanded(s) && next == frame_) return;
    quietBreak_ = false;
    frame_ = next;
    deviceKeeps_ = device.SendPreview(frame_.data()) && device.Capabilities().holdsFrame;
    keptEpoch_ = s.epoch;
}

void OutputCycle::HandProgrammingPacket(DmxDevice& device, State& s) {
    deviceKeeps_ = false;
    ProgrammingSource* source = source_.load();
    if (source == nullptr || s.closingHanded) return;
    // The device is idle here, so a packet it refuses only ever means it was lost; the next tick
    // ends programming then.
    if (s.ticks + 1 < PreambleTicks) {
        if (s.ticks == 0) source->Begin(device.Handed());
        device.SendProgramming(PreambleStartCode, PreambleSlots.data());
        return;
    }
    bool closing = false;
    const uint8_t* slots = source->NextBlock(closing);
    device.SendProgramming(BlockStartCode, slots);
    s.closingHanded = closing;
}

void OutputCycle::ChangeState(const State* fresh) {
    uint64_t word = state_.load();
    for (;;) {
        State s = fresh != nullptr ? *fresh : Decode(word);
        s.epoch = static_cast<uint16_t>((Decode(word).epoch + 1) & EpochMask);
        if (state_.compare_exchange_weak(word, Encode(s))) break;
    }
    if (OnChanged) OnChanged();
}

void OutputCycle::BeginPreview() {
    const State preview;
    ChangeState(&preview);
}

void OutputCycle::StartProgramming(ProgrammingSource& source) {
    source_.store(&source);
    State s;
    s.mode = OutputMode::Programming;
    s.phase = StartPhase;
    ChangeState(&s);
}

void OutputCycle::StopProgramming() {
    uint64_t word = state_.load();
    for (;;) {
        State s = Decode(word);
        if (s.mode != OutputMode::Programming) break;
        State preview;
        preview.epoch = static_cast<uint16_t>((s.epoch + 1) & EpochMask);
        if (state_.compare_exchange_weak(word, Encode(preview))) {
            if (OnChanged) OnChanged();
            break;
        }
    }
    // A tick under way may still be building from the source; after this none is.
    WaitForTick();
}

void OutputCycle::SetDeviceOpen(bool open) {
    deviceOpen_.store(open);
    ChangeState(nullptr);
}

void OutputCycle::Hold() { held_.store(true); }

void OutputCycle::Resume() {
    held_.store(false);
    WakeForFrame();
}

CycleSnapshot OutputCycle::Snapshot() const {
    const State s = Decode(state_.load());
    return {s.mode, s.phase, s.ticks};
}

void OutputCycle::DetachDevice() {
    SetDeviceOpen(false);
    WaitForTick();
}

void OutputCycle::SwitchDevice(DmxDevice& device) {
    DetachDevice();
    device_.store(&device);
}

void OutputCycle::WaitForTick() const {
    if (insideTick) return;
    // A tick under way only hands a packet over; it returns at once.
    while (tickBusy_.load()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

}  // namespace zeridud
