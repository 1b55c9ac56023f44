#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "dmx/dmx_driver.h"

namespace zeridud {

// Puts a writer thread between the output tick and the converter. A real FT232R takes bytes only as
// fast as its 128-byte FIFO drains at line speed, so writing a 513-byte frame takes about 15 ms; here
// every call after Open is queued in order and returns at once, and the writer thread, which owns the
// device from then on, makes them one after the other. The writer also holds back a change of the
// divisor or the character format until the bytes already written have left the chip.
//
// A write the device refuses (unplugged, or the recording file no longer writable) marks the converter
// lost: Lost() turns true, LastError() says why, and from then on every call fails and nothing more
// reaches the device.
class QueuedDmxDriver : public DmxDriver {
public:
    static constexpr size_t Capacity = 64;  // about 16 ticks of calls
    static constexpr uint32_t MaxWriteBytes = 513;

    explicit QueuedDmxDriver(std::unique_ptr<DmxDriver> device);
    ~QueuedDmxDriver() override;
    QueuedDmxDriver(const QueuedDmxDriver&) = delete;
    QueuedDmxDriver& operator=(const QueuedDmxDriver&) = delete;

    // Opens the device on the caller's thread, then starts the writer.
    int Open(int index) override;
    // Lets what is queued go out (for half a second at most), stops the writer, closes the device.
    int Close() override;
    // Queued. DmxIoError once the converter is lost, or when the queue is full (the call is dropped
    // and counted).
    int Write(const uint8_t* bytes, uint32_t count) override;
    int SetDataCharacteristics(uint8_t bits, uint8_t stop, uint8_t parity) override;
    int ClrDtr() override;
    int ClrRts() override;
    int SetTimeouts(uint32_t readMs, uint32_t writeMs) override;
    int SetDivisor(uint16_t divisor) override;
    std::string LastError() const override;
    bool Lost() const override { return lost_.load(); }
    DmxOutputKind Kind() const override { return device_->Kind(); }
    std::string Target() const override { return device_->Target(); }

    uint64_t Dropped() const { return dropped_.load(); }
    // The driver the writer thread calls.
    const DmxDriver& Device() const { return *device_; }

private:
    using Clock = std::chrono::steady_clock;
    enum class CallKind : uint8_t { Write, SetData, ClrDtr, ClrRts, SetTimeouts, SetDivisor };
    struct Command {
        CallKind kind = CallKind::Write;
        uint32_t a = 0, b = 0, c = 0;
        uint32_t count = 0;
        std::array<uint8_t, MaxWriteBytes> bytes{};
    };

    int Push(CallKind kind, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, const uint8_t* bytes = nullptr,
             uint32_t count = 0);
    void Run();
    void Execute(const Command& command);
    void MarkLost(const std::string& why);

    std::unique_ptr<DmxDriver> device_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::array<Command, Capacity> ring_;
    size_t head_ = 0;  // next to run
    size_t size_ = 0;
    bool stopping_ = false;
    bool running_ = false;
    std::string error_;
    std::thread writer_;

    std::atomic<bool> lost_{false};
    std::atomic<uint64_t> dropped_{0};

    // The writer's own: when the bytes written so far have left the chip, and the time a byte takes.
    Clock::time_point lineFreeAt_{};
    uint32_t divisor_ = 12;
    uint32_t bitsPerByte_ = 11;
};

}  // namespace zeridud
