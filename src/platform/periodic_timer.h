#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace zeridud {

// Deadline of the tick after one whose deadline was `deadline` and whose callback returned at `end`.
// Normally deadline + period. Deadlines that would come less than half a period after `end` are
// skipped and added to `missed`: a late tick is never followed by a burst of catch-up ticks, so a DMX
// break and its frame are never squeezed together.
std::chrono::steady_clock::time_point NextTimerDeadline(std::chrono::steady_clock::time_point deadline,
                                                        std::chrono::steady_clock::time_point end,
                                                        std::chrono::nanoseconds period, uint64_t& missed);

// Periodic timer on its own thread. Ticks lie on absolute deadlines on the monotonic clock, so they do
// not drift; the thread asks for real-time scheduling and works the same without it.
class PeriodicTimer {
public:
    using Clock = std::chrono::steady_clock;

    PeriodicTimer();
    ~PeriodicTimer();  // stops and joins; must not run inside OnTick
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    // Milliseconds between ticks (at least 1); a change applies from the next tick on.
    void SetInterval(unsigned ms);
    unsigned Interval() const;

    // Enabling starts the thread; the first tick comes one interval later. Disabling joins it, so no
    // callback runs once it returns. From inside OnTick, disabling only asks the thread to stop
    // after the callback returns.
    void SetEnabled(bool on);
    bool Enabled() const;

    // Set while disabled; called on the timer thread.
    std::function<void()> OnTick;

    // Ticks skipped because they were due too soon after a late one.
    uint64_t MissedTicks() const;
    // Whether the thread got real-time priority (known once it has started).
    bool RealTime() const;
    // Once the first thread has asked for it (before its first tick).
    bool PriorityKnown() const;
    // Inside OnTick: the deadline of the tick being run.
    Clock::time_point Deadline() const { return deadline_; }

private:
    void Run();
    // True at the deadline; false when stopping first.
    bool SleepUntilDeadline() const;
    bool Stopping() const { return stop_.load() || selfStop_.load(); }
    bool OnTimerThread() const;

    std::atomic<unsigned> interval_{1000};
    std::atomic<bool> enabled_{false};
    std::atomic<uint64_t> missed_{0};
    std::atomic<bool> realTime_{false};
    std::atomic<bool> priorityKnown_{false};
    Clock::time_point deadline_{};  // the timer thread's own

    std::mutex controlMutex_;  // one SetEnabled at a time from outside the thread
    // Atomics rather than a mutex and condition variable: the thread's sleep (a futex wait with an
    // absolute deadline) is then its only system call, and a stop or a wake ends it at once.
    std::atomic<bool> stop_{false};      // from outside: final for this thread
    std::atomic<bool> selfStop_{false};  // from inside the callback: may be taken back there
    std::atomic<uint32_t> wake_{0};      // bumped by a stop; the sleep waits on it
    std::thread thread_;
};

}  // namespace zeridud
