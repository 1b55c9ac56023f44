#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dmx/dmx_driver.h"
#include "dmx/transfer_port.h"

namespace zeridud::test {

struct DriverCall {
    std::string name;  // as in the trace: open, close, write, set_data_characteristics, ...
    std::vector<uint32_t> args;
    std::vector<uint8_t> bytes;  // of a write
};

// Records every call in memory. Deliberately unlocked: the link's callers must never overlap, and a
// ThreadSanitizer build reports it if they do. Other threads look only at the atomics while it runs.
class FakeDmxDriver : public DmxDriver {
public:
    int openStatus = DmxOk;
    std::vector<DriverCall> calls;
    std::atomic<uint64_t> frameWrites{0};  // writes of more than one byte
    std::atomic<int> lastFrameSlot1{-1};   // first slot of the last such write
    std::atomic<bool> callAfterClose{false};
    // The converter is unplugged after this many frame writes (never when negative).
    std::atomic<int64_t> loseAfterFrames{-1};

    std::string lastError;          // what LastError says
    std::atomic<bool> lost{false};  // what Lost says: set it to unplug the converter
    DmxOutputKind kind = DmxOutputKind::Converter;
    std::function<void()> onClose;  // for a driver the test no longer owns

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
        Add({"write", {count}, std::vector<uint8_t>(bytes, bytes + count)});
        if (count > 1) {
            lastFrameSlot1.store(bytes[1]);
            frameWrites.fetch_add(1);
        }
        return DmxOk;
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
};

// A transfer of `blockCount` blocks: block k fills the payload with a pattern that names k; the call
// after the last block empties the payload and marks the transfer done, as the closing frame does.
class FakeTransferPort : public TransferPort {
public:
    explicit FakeTransferPort(const FakeDmxDriver* driver = nullptr, int blockCount = 248)
        : driver_(driver), blockCount_(blockCount) {}

    static uint8_t PatternByte(int block, int i) { return static_cast<uint8_t>(block * 7 + i * 3 + 1); }

    int blocksBuilt = 0;
    int nextBlockCalls = 0;
    int clearCalls = 0;
    uint8_t transferState = 0;
    // Name of the driver's last call when NextBlock ran.
    std::vector<std::string> callBeforeNextBlock;

    void ClearPayload() override {
        ++clearCalls;
        payload_.assign(512, 0);
    }
    void NextBlock() override {
        ++nextBlockCalls;
        if (driver_ != nullptr)
            callBeforeNextBlock.push_back(driver_->calls.empty() ? "" : driver_->calls.back().name);
        if (blocksBuilt < blockCount_) {
            for (int i = 0; i < 512; ++i) payload_[static_cast<size_t>(i)] = PatternByte(blocksBuilt, i);
            ++blocksBuilt;
        } else {
            payload_.assign(512, 0);
            transferState = 1;
        }
    }
    const uint8_t* Payload() const override { return payload_.data(); }
    uint8_t TransferStateValue() const override { return transferState; }

private:
    const FakeDmxDriver* driver_;
    int blockCount_;
    std::vector<uint8_t> payload_ = std::vector<uint8_t>(512, 0xEE);  // garbage until cleared or built
};

}  // namespace zeridud::test
