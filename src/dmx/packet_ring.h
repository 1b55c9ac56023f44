#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/futex.h"

namespace zeridud {

// Hands packets from the output thread to a writer thread without either waiting for the other: one
// producer, one consumer, a fixed number of slots. The consumer sleeps on a futex-backed counter that
// the producer bumps, so handing over makes a system call only when the writer is asleep.
template <size_t MaxBytes, size_t Capacity = 4>
class PacketRing {
public:
    struct Packet {
        uint64_t number = 0;   // the device's packet number
        uint32_t count = 0;    // bytes used
        bool confirm = false;  // a programming packet: make sure it reached the device
        std::array<uint8_t, MaxBytes> bytes{};
    };

    // Producer: the slot to fill, or null when every slot is taken.
    Packet* Slot() {
        const uint64_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == Capacity) return nullptr;
        return &ring_[tail % Capacity];
    }
    void Push() {
        tail_.store(tail_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        Wake();
    }

    // Consumer: the oldest packet, or null when there is none.
    Packet* Front() {
        const uint64_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return nullptr;
        return &ring_[head % Capacity];
    }
    void Pop() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

    // Consumer: read the signal, look for work, and if there is none wait until the signal moves on.
    // WaitForSignal may also return early; the consumer looks again either way.
    uint32_t Signal() const { return signal_.load(std::memory_order_acquire); }
    void WaitForSignal(uint32_t seen, std::chrono::steady_clock::time_point until =
                                          std::chrono::steady_clock::time_point::max()) const {
        // Sequentially consistent with Wake: either it sees the consumer asleep, or the wait sees the
        // signal moved on.
        sleeping_.store(true);
        FutexWaitUntil(signal_, seen, until);
        sleeping_.store(false);
    }
    // Wakes the consumer (after a push, or to make it look at a stop flag).
    void Wake() {
        signal_.fetch_add(1);
        if (sleeping_.load()) FutexWake(signal_);
    }

    // Only while neither side runs.
    void Clear() { head_.store(tail_.load()); }

private:
    std::array<Packet, Capacity> ring_{};
    std::atomic<uint64_t> head_{0};
    std::atomic<uint64_t> tail_{0};
    mutable std::atomic<uint32_t> signal_{0};
    mutable std::atomic<bool> sleeping_{false};
};

}  // namespace zeridud
