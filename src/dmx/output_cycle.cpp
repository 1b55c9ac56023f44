#include "dmx/output_cycle.h"

#include <array>
#include <chrono>
#include <limits>
#include <thread>

namespace zeridud {

namespace {

// Set while this thread is inside the tick, so that a close from there does not wait for itself.
thread_local bool insideTick = false;

}  // namespace

void OutputCycle::OnOutputTick() {
    // With linkOpen this is the handshake with CloseLink: either the tick sees linkOpen 0, or the close
    // sees the tick busy and waits for it. Both are sequentially consistent.
    tickBusy_.store(true);
    insideTick = true;
    TransferPort* port = port_.load();
    int8_t phase = 0;
    switch (Advance(port, phase)) {
        case Sender::Preview:
            SendPreviewFrame(phase);
            break;
        case Sender::Preamble:
            SendPreambleFrame(*port, phase);
            break;
        case Sender::Block:
            SendBlockFrame(*port, phase);
            break;
        case Sender::None:
            break;
    }
    insideTick = false;
    tickBusy_.store(false);
}

OutputCycle::Sender OutputCycle::Advance(TransferPort* port, int8_t& phase) {
    // Read before taking our lock, the port may take its own. Only NextBlock (phase 1) changes it within
    // a tick, and it is looked at on phase 7 only.
    uint8_t transferDone = port != nullptr ? port->TransferStateValue() : 1;

    // Failed writes of the converter do not reach the tick; the driver says when it is gone.
    bool open = linkOpen.load() == 1;
    if (open && link_.load()->Lost()) {
        if (converterLost.load() == 0) converterLost.store(1);
        open = false;
    }

    std::lock_guard<std::mutex> lock(stateMutex_);
    phase = cyclePhase.load();
    bool advance = cycleRunning.load() == 1;
    if (previewMode.load() == 1) {
        if (advance) {
            phase = phase < PreviewLastPhase ? static_cast<int8_t>(phase + 1) : 0;
            cyclePhase.store(phase);
        }
        return open ? Sender::Preview : Sender::None;
    }

    if (advance) {
        phase = phase < ProgrammingLastPhase ? static_cast<int8_t>(phase + 1) : 0;
        cyclePhase.store(phase);
    }
    if (!open) return Sender::None;
    int32_t ticks = programmingTicks.load();
    Sender sender = port == nullptr ? Sender::None : ticks < PreambleTicks ? Sender::Preamble : Sender::Block;
    if (ticks < std::numeric_limits<int32_t>::max()) programmingTicks.store(ticks + 1);
    if (transferDone == 1 && phase == EndPhase) previewMode.store(1);
    return sender;
}

void OutputCycle::SendPreviewFrame(int8_t phase) {
    if (phase == BreakPhase) {
        link_.load()->SendBreak();
    } else if (phase == FramePhase) {
        std::array<uint8_t, ChannelCount> frame;
        bool held;
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            held = held_;
            if (held) frame = heldFrame_;
        }
        if (!held) frame = edit_.LiveFrame();
        link_.load()->SendFrame(PreviewStartCode, frame.data(), ChannelCount);
    }
}

void OutputCycle::SendPreambleFrame(TransferPort& port, int8_t phase) {
    port.ClearPayload();
    if (phase == BreakPhase) {
        link_.load()->SendBreak();
    } else if (phase == FramePhase) {
        link_.load()->SendFrame(PreambleStartCode, port.Payload(), BlockSlots);
    }
}

void OutputCycle::SendBlockFrame(TransferPort& port, int8_t phase) {
    if (phase == BreakPhase) {
        link_.load()->SendBreak();
    } else if (phase == FramePhase) {
        link_.load()->BeginFrame();
        port.NextBlock();
        link_.load()->WriteFrame(BlockStartCode, port.Payload(), BlockSlots);
    }
}

void OutputCycle::BeginPreview() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    previewMode.store(1);
    cyclePhase.store(0);
    cycleRunning.store(1);
}

void OutputCycle::Hold() {
    const auto frame = edit_.LiveFrame();  // the edit lock is never taken under ours
    std::lock_guard<std::mutex> lock(stateMutex_);
    heldFrame_ = frame;
    held_ = true;
}

void OutputCycle::Resume() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    held_ = false;
}

void OutputCycle::StartProgramming() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    programmingTicks.store(0);
    previewMode.store(0);
    cyclePhase.store(StartPhase);
}

void OutputCycle::CloseLink() {
    linkOpen.store(0);
    WaitForTick();
    link_.load()->CloseLink();
}

void OutputCycle::SwitchLink(UsbDmxLink& link) {
    linkOpen.store(0);
    WaitForTick();
    link_.store(&link);
}

void OutputCycle::WaitForTick() {
    if (insideTick) return;
    // A tick under way finishes its write; with the writer thread that returns at once.
    while (tickBusy_.load()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

}  // namespace zeridud
