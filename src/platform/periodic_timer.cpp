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
        stop_.store(false);
        selfStop_.store(false);
        enabled_.store(true);
        thread_ = std::thread(&PeriodicTimer::Run, this);
    } else {
        stop_.store(true);
        enabled_.store(false);
        Wake();
        if (thread_.joinable()) thread_.join();
    }
}

void PeriodicTimer::Wake() {
    wake_.fetch_add(1);
    FutexWake(wake_);
}

bool PeriodicTimer::SleepUntilDeadline(uint32_t seenWake) const {
    while (Clock::now() < deadline_) {
        if (Stopping() || wake_.load() != seenWake) return false;
        FutexWaitUntil(wake_, seenWake, deadline_);
    }
    return true;
}

void PeriodicTimer::Run() {
    currentTimer = this;
    pthread_setname_np(pthread_self(), "zeridud-mmtimer");
    realTime_.store(RaiseToRealTime());
    priorityKnown_.store(true);

    auto period = [this] {
        return std::chrono::nanoseconds(std::chrono::milliseconds(std::max(1u, interval_.load())));
    };
    deadline_ = Clock::now() + period();
    skipped_ = 0;
    uint64_t missed = missed_.load();
    uint32_t seenWake = wake_.load();
    for (;;) {
        if (!SleepUntilDeadline(seenWake)) {
            if (Stopping()) break;
            // Woken: the idle ticks already past stay skipped, the first one still ahead gets its call.
            seenWake = wake_.load();
            const auto p = period();
            const auto ahead = (deadline_ - Clock::now() - std::chrono::nanoseconds(1)) / p;
            const unsigned pullBack = static_cast<unsigned>(std::clamp<int64_t>(ahead, 0, skipped_));
            deadline_ -= pullBack * p;
            skipped_ -= pullBack;
            continue;
        }
        if (Stopping()) break;
        // Taken before the tick: a change made while it runs may not be in what IdleTicks answers, so
        // it ends the sleep that follows.
        seenWake = wake_.load();
        if (OnTick) OnTick();
        Clock::time_point end = Clock::now();
        const auto p = period();
        deadline_ = NextTimerDeadline(deadline_, end, p, missed);
        missed_.store(missed);
        skipped_ = IdleTicks ? IdleTicks() : 0;
        deadline_ += skipped_ * p;
    }
    currentTimer = nullptr;
}

}  // namespace zeridud
