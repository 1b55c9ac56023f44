#include "dmx/converter_device.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace zeridud {

namespace {

// FT232R figures: its baud-rate base, its transmit buffer, and an 8N2 byte (start, 8 data, 2 stop).
constexpr double BaseClock = 3000000.0;
constexpr uint32_t FifoBytes = 128;
constexpr uint32_t BitsPerByte = 11;
// The bytes of a write reach the chip a little after the call begins (USB frames are 1 ms apart).
constexpr auto ArrivalMargin = std::chrono::milliseconds(1);
constexpr uint8_t BreakByte = 0;
constexpr uint8_t PreviewStartCode = 0x00;

}  // namespace

ConverterDevice::ConverterDevice(std::unique_ptr<ConverterChip> chip, LineTiming timing)
    : chip_(std::move(chip)), timing_(timing) {}

ConverterDevice::~ConverterDevice() { Close(); }

DeviceCapabilities ConverterDevice::Capabilities() const {
    return {.preview = true, .program = true, .reconnect = chip_->Reconnects()};
}

std::string ConverterDevice::LastError() const {
    std::lock_guard lock(errorMutex_);
    return error_;
}

int ConverterDevice::Open() {
    if (open_.load()) Close();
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
    settled_.store(handed_.load());
    lost_.store(false);
    lineFreeAt_ = Clock::now();
    open_.store(true);
    return DmxOk;
}

int ConverterDevice::Close() {
    // The chip is closed once after every open, also one that failed.
    if (!chipTouched_) return DmxInvalidHandle;
    chipTouched_ = false;
    const bool wasOpen = open_.exchange(false);
    const bool everything = wasOpen && !lost_.load() && written_.load() == handed_.load();
    settled_.store(handed_.load());
    const int status = chip_->Close();
    if (wasOpen && status != DmxOk && !lost_.load()) MarkLost(chip_->LastError());
    return everything && status == DmxOk ? DmxOk : DmxIoError;
}

bool ConverterDevice::SendPreview(const uint8_t* channels) {
    return Write(PreviewStartCode, channels, PreviewSlots, false);
}

bool ConverterDevice::SendProgramming(uint8_t startCode, const uint8_t* values) {
    return Write(startCode, values, ProgrammingSlots, true);
}

bool ConverterDevice::Write(uint8_t startCode, const uint8_t* values, uint32_t slotCount, bool confirm) {
    if (lost_.load() || !open_.load()) return false;
    const uint64_t number = handed_.load() + 1;
    packet_[0] = startCode;
    std::memcpy(packet_.data() + 1, values, slotCount);
    handed_.store(number);
    const bool written = WritePacket(slotCount + 1, confirm);
    if (written) written_.store(number);
    settled_.store(number);
    if (SettledObserver* observer = settledObserver_.load(); confirm && observer != nullptr)
        observer->PacketSettled();
    return written;
}

bool ConverterDevice::WritePacket(uint32_t count, bool confirm) {
    SetDivisor(BreakDivisor);
    const Clock::time_point breakAt = Clock::now();
    if (!WriteBytes(&BreakByte, 1)) return false;
    // The frame follows one output tick after its break, as controllers have always seen it.
    if (timing_ == LineTiming::Real) std::this_thread::sleep_until(breakAt + FrameAfterBreak);
    SetDivisor(DmxDivisor);
    chip_->ClrRts();
    chip_->ClrDtr();
    if (!WriteBytes(packet_.data(), count)) return false;
    if (confirm) {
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
