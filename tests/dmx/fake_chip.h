#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "dmx/converter_chip.h"
#include "dmx/dmx_device.h"
#include "dmx/programming_source.h"

namespace zeridud::test {

struct DriverCall {
    std::string name;  // as in the trace: open, close, write, set_data_characteristics, ...
    std::vector<uint32_t> args;
    std::vector<uint8_t> bytes;  // of a write
};

// Records every chip call in memory. Deliberately unlocked: the converter device's calls never
// overlap (the opening thread, then its writer thread, then the closing thread), and a ThreadSanitizer
// build reports it if they do. Other threads look only at the atomics while it runs.
class FakeChip : public ConverterChip {
public:
    int openStatus = DmxOk;
    std::vector<DriverCall> calls;
    std::atomic<uint64_t> frameWrites{0};  // writes of more than one byte
    std::atomic<int> lastFrameSlot1{-1};   // first slot of the last such write
    std::atomic<bool> callAfterClose{false};
    // The converter is unplugged after this many frame writes (never when negative).
    std::atomic<int64_t> loseAfterFrames{-1};
    // This frame write (counting from 1) fails, as a USB write the chip did not take.
    std::atomic<int64_t> failFrameWrite{-1};

    std::string lastError;          // what LastError says
    std::atomic<bool> lost{false};  // what Lost says: set it to unplug the converter
    DmxOutputKind kind = DmxOutputKind::Converter;
    std::function<void()> onClose;  // for a chip the test no longer owns

    // While held, writes wait (a USB write that does not complete).
    void HoldWrites() {
        std::lock_guard lock(gateMutex_);
        held_ = true;
    }
    void ReleaseWrites() {
        {
            std::lock_guard lock(gateMutex_);
            held_ = false;
        }
        gate_.notify_all();
    }
    // Writes that found the gate held.
    std::atomic<int> heldWrites{0};

    int Open(int index) override {
        closed_ = false;  // reopening after a close is allowed
        Add({"open", {static_cast<uint32_t>(index)}, {}});
        return openStatus;
    }
    int Close() override {
        Add({"close", {}, {}});
        closed_ = true;
        if (onClose) onClose();
        return DmxOk;
    }
    int Write(const uint8_t* bytes, uint32_t count) override {
        {
            std::unique_lock lock(gateMutex_);
            if (held_) ++heldWrites;
            gate_.wait(lock, [this] { return !held_; });
        }
        Add({"write", {count}, std::vector<uint8_t>(bytes, bytes + count)});
        if (count > 1) {
            const uint64_t n = frameWrites.fetch_add(1) + 1;
            lastFrameSlot1.store(bytes[1]);
            if (failFrameWrite.load() == static_cast<int64_t>(n)) {
                lastError = "the converter did not take the data";
                return DmxIoError;
            }
        }
        return Lost() ? DmxIoError : DmxOk;
    }
    int SetDataCharacteristics(uint8_t bits, uint8_t stop, uint8_t parity) override {
        return Add({"set_data_characteristics", {bits, stop, parity}, {}});
    }
    int ClrDtr() override { return Add({"clr_dtr", {}, {}}); }
    int ClrRts() override { return Add({"clr_rts", {}, {}}); }
    int SetTimeouts(uint32_t readMs, uint32_t writeMs) override {
        return Add({"set_timeouts", {readMs, writeMs}, {}});
    }
    int SetDivisor(uint16_t divisor) override { return Add({"set_divisor", {divisor}, {}}); }
    std::string LastError() const override { return lastError; }
    bool Lost() const override {
        const int64_t after = loseAfterFrames.load();
        return lost.load() || (after >= 0 && frameWrites.load() >= static_cast<uint64_t>(after));
    }
    DmxOutputKind Kind() const override { return kind; }

private:
    int Add(DriverCall call) {
        if (closed_) callAfterClose.store(true);
        calls.push_back(std::move(call));
        return DmxOk;
    }
    bool closed_ = false;
    std::mutex gateMutex_;
    std::condition_variable gate_;
    bool held_ = false;
};

// A DMX device that writes in no time on the tick's own thread: every packet handed over is written
// at once, unless a test holds them back or makes one fail. For tests of the writer and the transfer
// that drive the ticks by hand.
class FakeDevice : public DmxDevice {
public:
    struct Packet {
        bool programming = false;
        std::vector<uint8_t> bytes;  // start code first
    };

    DeviceCapabilities capabilities{.preview = true, .program = true, .reconnect = true};
    DmxOutputKind kind = DmxOutputKind::Converter;
    int openStatus = DmxOk;
    std::string error;
    std::vector<Packet> packets;  // in the order handed over
    int opens = 0;
    int closes = 0;
    int closeStatus = DmxOk;
    std::function<void()> onClose;  // for a device the test no longer owns

    // Packets up to this number are written; later ones wait (the writer fell behind).
    std::atomic<uint64_t> writeLimit{std::numeric_limits<uint64_t>::max()};
    // This packet fails: the device is lost then, and it and later ones are never written.
    std::atomic<uint64_t> failPacket{0};
    std::atomic<bool> lost{false};

    DeviceCapabilities Capabilities() const override { return capabilities; }
    DmxOutputKind Kind() const override { return kind; }
    int Open() override {
        ++opens;
        if (openStatus == DmxOk) lost = false;
        return openStatus;
    }
    int Close() override {
        ++closes;
        if (onClose) onClose();
        return closeStatus;
    }
    size_t PreviewPackets() const {
        return static_cast<size_t>(
            std::count_if(packets.begin(), packets.end(), [](const Packet& p) { return !p.programming; }));
    }
    bool SendPreview(const uint8_t* channels) override { return Hand(false, 0x00, channels, PreviewSlots); }
    bool SendProgramming(uint8_t startCode, const uint8_t* values) override {
        return Hand(true, startCode, values, ProgrammingSlots);
    }
    uint64_t Handed() const override { return handed_.load(); }
    uint64_t Written() const override {
        uint64_t written = std::min(handed_.load(), writeLimit.load());
        const uint64_t fail = failPacket.load();
        if (fail != 0 && written >= fail) written = fail - 1;
        return written;
    }
    bool Busy() const override { return !Lost() && Written() < handed_.load(); }
    bool Lost() const override {
        const uint64_t fail = failPacket.load();
        return lost.load() || (fail != 0 && handed_.load() >= fail);
    }
    std::string LastError() const override { return error; }
    void ObserveSettled(SettledObserver* observer) override { observer_ = observer; }

private:
    bool Hand(bool programming, uint8_t startCode, const uint8_t* values, int count) {
        if (Lost()) return false;
        Packet p{programming, std::vector<uint8_t>(static_cast<size_t>(count) + 1)};
        p.bytes[0] = startCode;
        std::copy(values, values + count, p.bytes.begin() + 1);
        packets.push_back(std::move(p));
        handed_.fetch_add(1);
        // Written (or held) at once: settled as far as a transfer can tell.
        if (programming && observer_ != nullptr) observer_->PacketSettled();
        return !Lost();
    }
    std::atomic<uint64_t> handed_{0};
    SettledObserver* observer_ = nullptr;  // set and used on the ticking thread
};

// A transfer of `blockCount` blocks: block k fills the payload with a pattern that names k; the call
// after the last block gives the closing frame of zeros.
class FakeSource : public ProgrammingSource {
public:
    explicit FakeSource(int blockCount = 248) : blockCount_(blockCount) {}

    static uint8_t PatternByte(int block, int i) { return static_cast<uint8_t>(block * 7 + i * 3 + 1); }

    std::atomic<int> blocksBuilt{0};
    std::atomic<int> nextBlockCalls{0};
    std::atomic<uint64_t> packetsBefore{~uint64_t{0}};

    void Begin(uint64_t before) override { packetsBefore = before; }
    const uint8_t* NextBlock(bool& closing) override {
        ++nextBlockCalls;
        closing = blocksBuilt >= blockCount_;
        if (closing) {
            payload_.fill(0);
        } else {
            for (int i = 0; i < 512; ++i) payload_[static_cast<size_t>(i)] = PatternByte(blocksBuilt, i);
            ++blocksBuilt;
        }
        return payload_.data();
    }

private:
    int blockCount_;
    std::array<uint8_t, 512> payload_{};
};

}  // namespace zeridud::test
