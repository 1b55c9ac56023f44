#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/periodic_timer.h"

namespace zeridud {

// What drives a periodic piece of work, so that tests can drive it themselves.
class Ticker {
public:
    virtual ~Ticker() = default;
    // `onTick` every `periodMs` from now on, until Stop.
    using TickFunction = std::function<void()>;
    virtual void Start(TickFunction onTick, unsigned periodMs) = 0;
    // No call of onTick runs once this returns.
    virtual void Stop() = 0;
    virtual bool Running() const = 0;

    // Whether the ticking thread got real-time priority, once that is known.
    virtual bool PriorityKnown() const { return false; }
    virtual bool RealTime() const { return false; }
};

// The real thing: a PeriodicTimer thread on absolute deadlines with real-time priority if it can.
class PeriodicTicker : public Ticker {
public:
    void Start(TickFunction onTick, unsigned periodMs) override {
        if (timer_.Enabled()) return;
        timer_.OnTick = std::move(onTick);
        timer_.SetInterval(periodMs);
        timer_.SetEnabled(true);
    }
    void Stop() override { timer_.SetEnabled(false); }
    bool Running() const override { return timer_.Enabled(); }
    bool PriorityKnown() const override { return timer_.PriorityKnown(); }
    bool RealTime() const override { return timer_.RealTime(); }

private:
    PeriodicTimer timer_;
};

// Ticks when told to, on the caller's thread: a twelve-second transfer runs in milliseconds.
class ManualTicker : public Ticker {
public:
    void Start(TickFunction onTick, unsigned) override {
        std::lock_guard lock(mutex_);
        onTick_ = std::move(onTick);
        running_ = true;
    }
    void Stop() override {
        std::lock_guard lock(mutex_);  // waits for a Tick under way
        running_ = false;
    }
    bool Running() const override { return running_.load(); }
    bool PriorityKnown() const override { return true; }
    bool RealTime() const override { return true; }

    // `count` ticks, one after the other, none skipped; nothing while stopped.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            std::lock_guard lock(mutex_);
            if (running_ && onTick_) onTick_();
        }
    }

private:
    std::mutex mutex_;
    TickFunction onTick_;
    std::atomic<bool> running_{false};
};

}  // namespace zeridud
