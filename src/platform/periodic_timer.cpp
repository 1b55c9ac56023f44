/*
 * Runs a callback periodically on a dedicated thread. SetEnabled starts and joins that thread,
 * whose loop in Run sleeps to a deadline, calls OnTick and computes the next deadline from the
 * moment the callback returned. The two sides share only atomics, and a stop from outside bumps
 * wake_ to end the sleep early.
 */
#include "platform/periodic_timer.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/futex.h"
#include "platform/realtime_kit.h"

namespace zeridud {

namespace {

thread_local const PeriodicTimer* currentTimer = nullptr;

}  // namespace

std::chrono::steady_clock::time_point NextTimerDeadline(std::chrono::steady_clock::time_point deadline,
                                                        std::chrono::steady_clock::time_point end,
                                                        std::chrono::nanoseconds period, uint64_t& missed) {
    auto next = deadline + period;
    // With a 10 ms period, deadline 100 and end 112, next is 110 and the shortfall 2 + 5 = 7 ms,
    // so one period is skipped and the tick falls at 120. The period must not be zero, as it
    // divides below.
    auto shortfall = (end - next) + period / 2;
    if (shortfall > std::chrono::nanoseconds::zero()) {
        // The smallest number of periods that puts the deadline at least half a period after `end`.
        auto skip = (shortfall + period - std::chrono::nanoseconds(1)) / period;
        next += skip * period;
        missed += static_cast<uint64_t>(skip);
    }
    return next;
}

PeriodicTimer::PeriodicTimer() = default;

PeriodicTimer::~PeriodicTimer() { SetEnabled(false); }

void PeriodicTimer::SetInterval(unsigned ms) { interval_.store(ms); }

unsigned PeriodicTimer::Interval() const { return interval_.load(); }

bool PeriodicTimer::Enabled() const { return enabled_.load(); }

uint64_t PeriodicTimer::MissedTicks() const { return missed_.load(); }

bool PeriodicTimer::RealTime() const { return realTime_.load(); }

bool PeriodicTimer::PriorityKnown() const { return priorityKnown_.load(); }

bool PeriodicTimer::OnTimerThread() const { return currentTimer == this; }

void PeriodicTimer::SetEnabled(bool on) {
    // The callback must neither join its own thread nor take controlMutex_, which a stop from
    // outside holds while it joins; either would deadlock.
    if (OnTimerThread()) {
        selfStop_.store(!on);
        enabled_.store(on && !stop_.load());
        return;
    }
    std::lock_guard<std::mutex> control(controlMutex_);
    if (on) {
        if (thread_.joinable()) {
            if (!stop_.load() && !selfStop_.load()) return;
            // It stopped itself from inside its callback and is on its way out.
            thread_.join();
        }
        // Cleared only after the old thread is joined and before the new one starts, which would
        // otherwise see a stop and leave at once.
        stop_.store(false);
        selfStop_.store(false);
        enabled_.store(true);
        thread_ = std::thread(&PeriodicTimer::Run, this);
    } else {
        // Set before wake_ is bumped, so a thread woken by the change finds the stop.
        stop_.store(true);
        enabled_.store(false);
        wake_.fetch_add(1);
        FutexWake(wake_);
        if (thread_.joinable()) thread_.join();
    }
}

bool PeriodicTimer::SleepUntilDeadline() const {
    for (;;) {
        // Read before the stop check: if a stop comes in between, wake_ no longer equals `seen`
        // and the wait returns at once.
        const uint32_t seen = wake_.load();
        if (Stopping()) return false;
        if (Clock::now() >= deadline_) return true;
        FutexWaitUntil(wake_, seen, deadline_);
    }
}

void PeriodicTimer::Run() {
    currentTimer = this;
    pthread_setname_np(pthread_self(), "zeridud-mmtimer");
    realTime_.store(RaiseToRealTime());
    // Stored after realTime_, so whoever sees it true on the first start reads a settled answer.
    priorityKnown_.store(true);

    auto period = [this] {
        return std::chrono::nanoseconds(std::chrono::milliseconds(std::max(1u, interval_.load())));
    };
    deadline_ = Clock::now() + period();
    // Carries on from earlier runs, so the count survives disabling and enabling.
    uint64_t missed = missed_.load();
    while (SleepUntilDeadline()) {
        if (OnTick) OnTick();
        deadline_ = NextTimerDeadline(deadline_, Clock::now(), period(), missed);
        missed_.store(missed);
    }
    currentTimer = nullptr;
}

}  // namespace zeridud
