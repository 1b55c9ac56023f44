#include "platform/periodic_timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "wait_for.h"

namespace zeridud::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(NextTimerDeadline, SkipsDeadlinesThatWouldComeTooSoonAfterALateTick) {
    struct Case {
        double endMs;  // when the tick due at 0 returned; period 5 ms
        double nextMs;
        uint64_t missed;
    };
    const Case cases[] = {
        {0.1, 5, 0},    // on time
        {2.4, 5, 0},    // late, the next tick still 2.6 ms after it
        {2.5, 5, 0},    // exactly half a period before the next deadline
        {2.6, 10, 1},   // too close: skip one
        {9.0, 15, 2},   // 5 and 10 skipped (10 is only 1 ms away)
        {17.5, 20, 3},  // a 17.5 ms stall
        {1000.0, 1005, 200},
    };
    for (const Case& c : cases) {
        Clock::time_point zero{};
        auto ms = [&](double v) {
            return zero +
                   std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(v));
        };
        uint64_t missed = 7;
        Clock::time_point next = NextTimerDeadline(zero, ms(c.endMs), 5ms, missed);
        EXPECT_EQ(next, ms(c.nextMs)) << c.endMs;
        EXPECT_EQ(missed, 7 + c.missed) << c.endMs;
    }
}

TEST(PeriodicTimer, TicksUntilDisabledAndNotAfter) {
    PeriodicTimer timer;
    std::atomic<int> count{0};
    timer.OnTick = [&] { count.fetch_add(1); };
    timer.SetInterval(2);
    EXPECT_EQ(timer.Interval(), 2u);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    ASSERT_TRUE(WaitFor([&] { return count.load() >= 5; }));
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    int stopped = count.load();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(count.load(), stopped);

    // It can be started again.
    timer.SetEnabled(true);
    ASSERT_TRUE(WaitFor([&] { return count.load() >= stopped + 3; }));
}

TEST(PeriodicTimer, NoCallbackAfterDestruction) {
    auto count = std::make_shared<std::atomic<int>>(0);
    auto timer = std::make_unique<PeriodicTimer>();
    timer->OnTick = [count] {
        count->fetch_add(1);
        std::this_thread::sleep_for(1ms);  // be inside the callback when destruction begins
    };
    timer->SetInterval(1);
    timer->SetEnabled(true);
    ASSERT_TRUE(WaitFor([&] { return count->load() >= 3; }));
    timer.reset();
    int atDestruction = count->load();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(count->load(), atDestruction);
}

TEST(PeriodicTimer, DisablingFromInsideTheCallbackStopsAfterIt) {
    PeriodicTimer timer;
    std::atomic<int> count{0};
    timer.OnTick = [&] {
        if (count.fetch_add(1) + 1 == 3) timer.SetEnabled(false);
    };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    ASSERT_TRUE(WaitFor([&] { return !timer.Enabled(); }));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(count.load(), 3);

    timer.SetEnabled(true);  // joins the finished thread and starts a new one
    ASSERT_TRUE(WaitFor([&] { return count.load() >= 6; }));
    timer.SetEnabled(false);
}

TEST(PeriodicTimer, ALateTickIsCountedNotCaughtUp) {
    PeriodicTimer timer;
    constexpr unsigned Interval = 5;
    std::atomic<int> count{0};
    Clock::time_point longTickEnd{}, nextTickStart{};
    timer.OnTick = [&] {
        int n = count.fetch_add(1) + 1;
        if (n == 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(4 * Interval));
            longTickEnd = Clock::now();
        } else if (n == 3) {
            nextTickStart = Clock::now();
        }
    };
    timer.SetInterval(Interval);
    timer.SetEnabled(true);
    ASSERT_TRUE(WaitFor([&] { return count.load() >= 4; }));
    timer.SetEnabled(false);
    // Stalled across at least three deadlines; slowness can only add to both numbers.
    EXPECT_GE(timer.MissedTicks(), 3u);
    EXPECT_GE(nextTickStart - longTickEnd, std::chrono::microseconds(Interval * 1000 / 2));
}

}  // namespace
}  // namespace zeridud::test
