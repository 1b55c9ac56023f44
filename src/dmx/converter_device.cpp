#include "dmx/converter_device.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/periodic_timer.h"
#include "platform/realtime_kit.h"

namespace zeridud {

namespace {

// FT232R figures: its baud-rate base, its transmit buffer, and an 8N2 byte (start, 8 data, 2 stop).
constexpr double BaseClock = 3000000.0;
constexpr uint32_t FifoBytes = 128;
constexpr uint32_t BitsPerByte = 11;
// The bytes of a write reach the chip a little after the call begins (USB frames are 1 ms apart).
constexpr auto ArrivalMargin = std::chrono::milliseconds(1);
constexpr auto CloseDrainLimit = std::chrono::milliseconds(500);
constexpr uint8_t BreakByte = 0;
constexpr uint8_t PreviewStartCode = 0x00;
// A kept frame first goes out again this much later than a frame handed on time would: a tick late by
// less than this always hands its packet before the writer repeats the last one.
constexpr auto HoldMargin = ConverterDevice::FrameAfterBreak / 2;

}  // namespace

ConverterDevice::ConverterDevice(std::unique_ptr<ConverterChip> chip, LineTiming timing)
    : chip_(std::move(chip)), timing_(timing) {}

ConverterDevice::~ConverterDevice() { Close(); }

DeviceCapabilities ConverterDevice::Capabilities() const {
    return {.preview = true,
            .program = true,
            .reconnect = chip_->Reconnects(),
            .holdsFrame = timing_ == LineTiming::Real};
}

std::string ConverterDevice::LastError() const {
    std::lock_guard lock(errorMutex_);
    return error_;
}

int ConverterDevice::Open() {
    if (writer_.joinable()) Close();
    const int status = chip_->Open(0);
    chipTouched_ = true;
    if (status != DmxOk) {
        std::lock_guard lock(errorMutex_);
        error_ = chip_->LastError();
        return status;
    }
    // The line's set-up; what the chip says is not looked at, a write that follows will tell.
    chip_->ClrRts();
    chip_->ClrDtr();
    chip_->SetDivisor(DmxDivisor);
    chip_->SetDataCharacteristics(8, 2, 0);
    chip_->SetTimeouts(100, 100);
    divisor_ = DmxDivisor;
    {
        std::lock_guard lock(errorMutex_);
        error_.clear();
    }
    ring_.Clear();
    settled_.store(handed_.load());
    stopping_.store(false);
    lost_.store(false);
    lineFreeAt_ = Clock::now();
    writer_ = std::thread([this] { Run(); });
    accepting_.store(true);
    return DmxOk;
}

int ConverterDevice::Close() {
    // The chip is closed once after every open, also one that failed.
    if (!chipTouched_) return DmxInvalidHandle;
    chipTouched_ = false;
    const bool wasOpen = writer_.joinable();
    accepting_.store(false);
    if (wasOpen) {
        stopping_.store(true);
        ring_.Wake();
        writer_.join();
    }
    const bool everything = wasOpen && !lost_.load() && written_.load() == handed_.load();
    ring_.Clear();
    settled_.store(handed_.load());  // what did not go out in time is given up
    const int status = chip_->Close();
    if (wasOpen && status != DmxOk && !lost_.load()) MarkLost(chip_->LastError());
    return everything && status == DmxOk ? DmxOk : DmxIoError;
}

bool ConverterDevice::SendPreview(const uint8_t* channels) {
    return Hand(PreviewStartCode, channels, PreviewSlots, false);
}

bool ConverterDevice::SendProgramming(uint8_t startCode, const uint8_t* values) {
    return Hand(startCode, values, ProgrammingSlots, true);
}

bool ConverterDevice::Hand(uint8_t startCode, const uint8_t* values, uint32_t slotCount, bool confirm) {
    if (lost_.load() || !accepting_.load()) return false;
    Ring::Packet* packet = ring_.Slot();
    if (packet == nullptr) return false;
    packet->number = handed_.load() + 1;
    packet->count = slotCount + 1;
    packet->confirm = confirm;
    packet->bytes[0] = startCode;
    std::memcpy(packet->bytes.data() + 1, values, slotCount);
    handed_.store(packet->number);
    ring_.Push();
    return true;
}

void ConverterDevice::Run() {
    // Told apart from the user-interface thread in top, perf and the idle benchmark.
    pthread_setname_np(pthread_self(), "zeridud-writer");
    // With the line's timing this thread is its clock: the frame after each break, and the frames it
    // keeps on the line.
    if (timing_ == LineTiming::Real) RaiseToRealTime();
    Clock::time_point drainUntil = Clock::time_point::max();
    // The last preview packet goes out again on its beat while nothing new comes, so an idle editor
    // wakes only for the line.
    bool holding = false;
    Clock::time_point beat{};
    uint64_t lateBeats = 0;
    for (;;) {
        const uint32_t seen = ring_.Signal();
        const Ring::Packet* packet = ring_.Front();
        if (stopping_.load() && drainUntil == Clock::time_point::max())
            drainUntil = Clock::now() + CloseDrainLimit;
        if (packet == nullptr) {
            if (stopping_.load()) return;
            if (!holding || Clock::now() < beat) {
                ring_.WaitForSignal(seen, holding ? beat : Clock::time_point::max());
                continue;
            }
            holding = !lost_.load() && WritePacket(held_);
            // A late beat is not made up by a burst: a break never follows its frame too closely.
            beat = NextTimerDeadline(beat, Clock::now(), PreviewPeriod, lateBeats);
            continue;
        }
        if (Clock::now() > drainUntil) return;
        // After a loss the rest is given up, never written.
        const bool written = !lost_.load() && WritePacket(*packet);
        if (written) written_.store(packet->number);
        holding = written && timing_ == LineTiming::Real && !packet->confirm;
        if (holding) {
            held_ = *packet;
            beat = breakAt_ + PreviewPeriod + HoldMargin;
        }
        settled_.store(packet->number);
        const bool confirm = packet->confirm;
        ring_.Pop();
        if (SettledObserver* observer = settledObserver_.load(); confirm && observer != nullptr)
            observer->PacketSettled();
    }
}

bool ConverterDevice::WritePacket(const Ring::Packet& packet) {
    SetDivisor(BreakDivisor);
    breakAt_ = Clock::now();
    if (!WriteBytes(&BreakByte, 1)) return false;
    // The frame follows one output tick after its break, as controllers have always seen it.
    if (timing_ == LineTiming::Real) std::this_thread::sleep_until(breakAt_ + FrameAfterBreak);
    SetDivisor(DmxDivisor);
    chip_->ClrRts();
    chip_->ClrDtr();
    if (!WriteBytes(packet.bytes.data(), packet.count)) return false;
    if (packet.confirm) {
        // A programming packet counts once it is on the line, not when the chip took it.
        WaitForLine();
        if (chip_->Flush() != DmxOk) {
            MarkLost(chip_->LastError());
            return false;
        }
    }
    // The recording converter fails when its file does, whatever the call.
    if (chip_->Lost()) {
        MarkLost(chip_->LastError());
        return false;
    }
    return true;
}

void ConverterDevice::SetDivisor(uint16_t divisor) {
    // The chip applies a new rate at once, also to bytes still in its buffer.
    WaitForLine();
    chip_->SetDivisor(divisor);
    divisor_ = divisor;
}

void ConverterDevice::WaitForLine() {
    if (timing_ == LineTiming::Real) std::this_thread::sleep_until(lineFreeAt_);
}

bool ConverterDevice::WriteBytes(const uint8_t* bytes, uint32_t count) {
    const Clock::time_point start = Clock::now();
    const int status = chip_->Write(bytes, count);
    // The bytes start leaving once they arrive; when the write returns, the chip has taken them all,
    // and at most a buffer's worth is still to go out.
    const Clock::time_point end = Clock::now();
    const auto byteTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(BitsPerByte * divisor_ / BaseClock));
    const uint32_t inFifo = std::min(count, FifoBytes);
    lineFreeAt_ =
        std::max(std::max(lineFreeAt_, start) + byteTime * count, end + byteTime * inFifo) + ArrivalMargin;
    if (status == DmxOk) return true;
    const std::string why = chip_->LastError();
    MarkLost(why.empty() ? "a write to the converter failed" : why);
    return false;
}

void ConverterDevice::MarkLost(const std::string& why) {
    {
        std::lock_guard lock(errorMutex_);
        error_ = why;
    }
    lost_.store(true);
}

}  // namespace zeridud
