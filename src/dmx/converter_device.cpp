#include "dmx/queued_dmx_driver.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zeridud {

namespace {

constexpr double BaseClock = 3000000.0;
constexpr auto CloseDrainLimit = std::chrono::milliseconds(500);
// The bytes of a write reach the chip a little after the call begins (USB frames are 1 ms apart).
constexpr uint32_t FifoBytes = 128;  // the FT232R's transmit buffer
constexpr auto ArrivalMargin = std::chrono::milliseconds(1);

}  // namespace

QueuedDmxDriver::QueuedDmxDriver(std::unique_ptr<DmxDriver> device) : device_(std::move(device)) {}

QueuedDmxDriver::~QueuedDmxDriver() { Close(); }

int QueuedDmxDriver::Open(int index) {
    if (writer_.joinable()) Close();
    int status = device_->Open(index);
    if (status != DmxOk) {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = device_->LastError();
        return status;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        head_ = size_ = 0;
        stopping_ = false;
        running_ = true;
        error_.clear();
    }
    lost_.store(false);
    lineFreeAt_ = Clock::now();
    writer_ = std::thread([this] { Run(); });
    return DmxOk;
}

int QueuedDmxDriver::Close() {
    bool wasRunning = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wasRunning = running_;
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
        size_ = 0;
    }
    int status = device_->Close();
    return wasRunning ? status : DmxInvalidHandle;
}

int QueuedDmxDriver::Write(const uint8_t* bytes, uint32_t count) {
    if (count > MaxWriteBytes) return DmxInvalidParameter;
    return Push(CallKind::Write, 0, 0, 0, bytes, count);
}

int QueuedDmxDriver::SetDataCharacteristics(uint8_t bits, uint8_t stop, uint8_t parity) {
    return Push(CallKind::SetData, bits, stop, parity);
}

int QueuedDmxDriver::ClrDtr() { return Push(CallKind::ClrDtr); }

int QueuedDmxDriver::ClrRts() { return Push(CallKind::ClrRts); }

int QueuedDmxDriver::SetTimeouts(uint32_t readMs, uint32_t writeMs) {
    return Push(CallKind::SetTimeouts, readMs, writeMs);
}

int QueuedDmxDriver::SetDivisor(uint16_t divisor) { return Push(CallKind::SetDivisor, divisor); }

std::string QueuedDmxDriver::LastError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

int QueuedDmxDriver::Push(CallKind kind, uint32_t a, uint32_t b, uint32_t c, const uint8_t* bytes,
                          uint32_t count) {
    if (lost_.load()) return DmxIoError;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!running_ || stopping_) return DmxInvalidHandle;
        if (size_ == Capacity) {
            dropped_.fetch_add(1);
            return DmxIoError;
        }
        Command& slot = ring_[(head_ + size_) % Capacity];
        slot.kind = kind;
        slot.a = a;
        slot.b = b;
        slot.c = c;
        slot.count = count;
        if (count > 0) std::memcpy(slot.bytes.data(), bytes, count);
        ++size_;
    }
    wake_.notify_one();
    return DmxOk;
}

void QueuedDmxDriver::Run() {
    Command command;
    std::unique_lock<std::mutex> lock(mutex_);
    Clock::time_point drainUntil = Clock::time_point::max();
    for (;;) {
        wake_.wait(lock, [this] { return size_ > 0 || stopping_; });
        if (stopping_ && drainUntil == Clock::time_point::max()) drainUntil = Clock::now() + CloseDrainLimit;
        if (size_ == 0 || lost_.load() || Clock::now() > drainUntil) break;
        // Copied out so that the tick can queue the next call while this one runs.
        command = ring_[head_];
        head_ = (head_ + 1) % Capacity;
        --size_;
        lock.unlock();
        Execute(command);
        lock.lock();
    }
    size_ = 0;
}

void QueuedDmxDriver::Execute(const Command& command) {
    const auto byteTime = [this] {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(bitsPerByte_ * divisor_ / BaseClock));
    };
    // The chip applies a new rate or format at once, also to bytes still in its FIFO.
    if (command.kind == CallKind::SetDivisor || command.kind == CallKind::SetData)
        std::this_thread::sleep_until(lineFreeAt_);

    int status = DmxOk;
    switch (command.kind) {
        case CallKind::Write: {
            const Clock::time_point start = Clock::now();
            status = device_->Write(command.bytes.data(), command.count);
            // The bytes start leaving once they arrive; when the write returns, the chip has taken them
            // all, and at most a FIFO's worth is still to go out.
            const Clock::time_point end = Clock::now();
            const uint32_t inFifo = std::min<uint32_t>(command.count, FifoBytes);
            lineFreeAt_ = std::max(std::max(lineFreeAt_, start) + byteTime() * command.count,
                                   end + byteTime() * inFifo) +
                          ArrivalMargin;
            if (status != DmxOk) {
                std::string why = device_->LastError();
                MarkLost(why.empty() ? "a write to the converter failed" : why);
                return;
            }
            break;
        }
        case CallKind::SetData:
            status = device_->SetDataCharacteristics(static_cast<uint8_t>(command.a),
                                                     static_cast<uint8_t>(command.b),
                                                     static_cast<uint8_t>(command.c));
            if (status == DmxOk)
                bitsPerByte_ = 1 + command.a + (command.c != 0 ? 1 : 0) + (command.b == 0 ? 1 : 2);
            break;
        case CallKind::ClrDtr:
            device_->ClrDtr();
            break;
        case CallKind::ClrRts:
            device_->ClrRts();
            break;
        case CallKind::SetTimeouts:
            device_->SetTimeouts(command.a, command.b);
            break;
        case CallKind::SetDivisor:
            status = device_->SetDivisor(static_cast<uint16_t>(command.a));
            if (status == DmxOk) divisor_ = command.a;
            break;
    }
    // The recording converter fails when its file does, whatever the call.
    if (device_->Lost()) MarkLost(device_->LastError());
}

void QueuedDmxDriver::MarkLost(const std::string& why) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = why;
    }
    lost_.store(true);
}

}  // namespace zeridud
