#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "dmx/converter_chip.h"

namespace zeridud {

// The recording converter: accepts every call and appends one line per call to a text file,
//   <µs since the open call, monotonic> <call> <arguments in decimal>
// with the calls `open INDEX`, `close`, `write N HEX` (2N lowercase hex digits), `set_data_characteristics
// BITS STOP PARITY`, `clr_dtr`, `clr_rts`, `set_timeouts READ WRITE` and `set_divisor D`. Calls before the
// open are timed from the driver's creation. Lines are collected in memory and written out whole, at
// the latest by Close and by destruction, so that the converter's writer thread, which keeps the
// line's timing, seldom waits for the disk.
class TraceChip : public ConverterChip {
public:
    explicit TraceChip(const std::string& path);
    ~TraceChip() override;
    TraceChip(const TraceChip&) = delete;
    TraceChip& operator=(const TraceChip&) = delete;

    // Fails when the file cannot be opened for appending, or is not a regular file (a FIFO, a device).
    int Open(int index) override;
    // Records the close once per open and writes everything out; fails when that write does.
    int Close() override;
    int Write(const uint8_t* bytes, uint32_t count) override;
    int SetDataCharacteristics(uint8_t bits, uint8_t stop, uint8_t parity) override;
    int ClrDtr() override;
    int ClrRts() override;
    int SetTimeouts(uint32_t readMs, uint32_t writeMs) override;
    int SetDivisor(uint16_t divisor) override;
    // Writes out what is collected; fails once any write of the file has failed.
    int Flush() override;
    std::string LastError() const override;
    // Once the file could not be written (disk full): the trace is incomplete from there on.
    bool Lost() const override { return lost_.load(); }
    bool Reconnects() const override { return false; }
    DmxOutputKind Kind() const override { return DmxOutputKind::Recorder; }
    std::string Target() const override { return path_; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t BufferSize = size_t{64} * 1024;

    void Record(const char* name, const uint32_t* args, size_t argCount, const uint8_t* bytes = nullptr,
                uint32_t byteCount = 0, bool startsClock = false);
    void Put(const char* text, size_t length);
    void FlushLocked();

    std::atomic<bool> lost_{false};
    mutable std::mutex mutex_;
    std::string path_;
    int fd_ = -1;
    std::string error_;
    Clock::time_point origin_;
    Clock::time_point lastFlush_;
    std::array<char, BufferSize> buffer_;
    size_t used_ = 0;
    bool open_ = false;
};

}  // namespace zeridud
