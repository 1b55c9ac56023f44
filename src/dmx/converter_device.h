#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "dmx/converter_chip.h"
#include "dmx/dmx_device.h"
#include "dmx/output_schedule.h"

namespace zeridud {

// The FTDI USB-DMX converter (or its recording stand-in) as a DMX device. It opens the chip and sets
// its line up for DMX512, and turns each packet the writer hands it into what the line needs: a break
// (one zero byte at a slow rate), the mark after it, then the frame at 250,000 bit/s after both modem
// lines were cleared. A change of rate waits until the bytes already written have left the chip, so
// none is sent at the wrong rate.
//
// A packet counts as written once every write of it returned success, and for a programming packet
// once the chip confirmed it (the recording converter has its file written by then). A failed write
// marks the device lost; nothing is written after it.
class ConverterDevice : public DmxDevice {
public:
    // Real: the line's timing (the frame one output tick after its break, rate changes after the
    // bytes before them have left). None: no waiting at all, for tests that drive time themselves.
    enum class LineTiming : uint8_t { Real, None };

    static constexpr uint16_t DmxDivisor = 12;     // 250,000 bit/s on the chip's 3 MHz base
    static constexpr uint16_t BreakDivisor = 140;  // 21,428.57 bit/s: a zero byte holds the line low 420 µs
    static constexpr auto FrameAfterBreak = OutputTick * OutputSchedule::MarkTicks;

    explicit ConverterDevice(std::unique_ptr<ConverterChip> chip, LineTiming timing = LineTiming::Real);
    ~ConverterDevice() override;
    ConverterDevice(const ConverterDevice&) = delete;
    ConverterDevice& operator=(const ConverterDevice&) = delete;

    DeviceCapabilities Capabilities() const override;
    DmxOutputKind Kind() const override { return chip_->Kind(); }
    std::string Target() const override { return chip_->Target(); }

    // Opens the first converter, clears RTS and DTR, sets 250,000 bit/s, 8N2 and the 100 ms time-outs.
    int Open() override;
    int Close() override;

    bool SendPreview(const uint8_t* channels) override;
    bool SendProgramming(uint8_t startCode, const uint8_t* values) override;

    uint64_t Handed() const override { return handed_.load(); }
    uint64_t Written() const override { return written_.load(); }
    bool Busy() const override { return settled_.load() < handed_.load(); }
    bool Lost() const override { return lost_.load(); }
    std::string LastError() const override;
    void ObserveSettled(SettledObserver* observer) override { settledObserver_.store(observer); }

    const ConverterChip& Chip() const { return *chip_; }

private:
    using Clock = std::chrono::steady_clock;

    bool Write(uint8_t startCode, const uint8_t* values, uint32_t slotCount, bool confirm);
    bool WritePacket(uint32_t count, bool confirm);
    bool WriteBytes(const uint8_t* bytes, uint32_t count);
    void SetDivisor(uint16_t divisor);
    void WaitForLine();
    void MarkLost(const std::string& why);

    const std::unique_ptr<ConverterChip> chip_;
    const LineTiming timing_;
    bool chipTouched_ = false;  // Open was called since the last Close
    std::atomic<bool> open_{false};
    std::atomic<bool> lost_{false};
    std::atomic<uint64_t> handed_{0};
    std::atomic<uint64_t> written_{0};
    std::atomic<uint64_t> settled_{0};  // written or given up
    std::atomic<SettledObserver*> settledObserver_{nullptr};
    mutable std::mutex errorMutex_;
    std::string error_;

    // The writer's own: when the bytes written so far have left the chip, the line's rate, and the
    // packet being written.
    Clock::time_point lineFreeAt_{};
    uint16_t divisor_ = DmxDivisor;
    std::array<uint8_t, ProgrammingSlots + 1> packet_{};
};

// MakeConverterDevice with the line's timing, or none for tests that drive time themselves.
std::unique_ptr<DmxDevice> MakeConverterDevice(const std::string& tracePath,
                                               ConverterDevice::LineTiming timing);

}  // namespace zeridud
