#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#if defined(__linux__)
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>
#else
#include <thread>
#endif

namespace zeridud {

// A wait on a 32-bit counter that another thread bumps, with an absolute deadline on steady_clock.
// std::atomic::wait has no deadline, and its notify may skip the system call for a waiter it did not
// see arrive through wait, so a counter waited on here is only ever woken through FutexWake.

// Sleeps while `word` holds `seen`, until `deadline` at the latest (max(): no deadline). May return
// early; the caller looks again.
inline void FutexWaitUntil(const std::atomic<uint32_t>& word, uint32_t seen,
                           std::chrono::steady_clock::time_point deadline) {
#if defined(__linux__)
    auto* address = const_cast<std::atomic<uint32_t>*>(&word);
    if (deadline == std::chrono::steady_clock::time_point::max()) {
        syscall(SYS_futex, address, FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
        return;
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
    timespec at{};
    at.tv_sec = static_cast<time_t>(ns / 1000000000);
    at.tv_nsec = static_cast<long>(ns % 1000000000);
    // Without FUTEX_CLOCK_REALTIME the bitset wait takes an absolute CLOCK_MONOTONIC time, which is
    // steady_clock's: no drift from the time it took to get here.
    syscall(SYS_futex, address, FUTEX_WAIT_BITSET_PRIVATE, seen, &at, nullptr, FUTEX_BITSET_MATCH_ANY);
#else
    const auto step = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    if (word.load() == seen) std::this_thread::sleep_until(std::min(deadline, step));
#endif
}

// Wakes one thread waiting on `word`; the caller has changed it first.
inline void FutexWake(std::atomic<uint32_t>& word) {
#if defined(__linux__)
    syscall(SYS_futex, &word, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
#else
    (void)word;
#endif
}

}  // namespace zeridud
