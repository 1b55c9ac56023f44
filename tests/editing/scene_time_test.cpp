/*
 * Checks how typed text and tapped beats become a scene time counted in steps of 0.05 s, so 20
 * units make one second. Typed text yields either a time or a refusal worded in Polish; taps yield
 * a time from the second one of a run on.
 */
#include "editing/scene_time.h"

#include <gtest/gtest.h>

#include "model/show_model.h"
#include "worded.h"

namespace zeridud {
namespace {

TEST(SceneTime, TypedTimesAreTakenWithinTheButtonsLimitsOrRefusedWithTheReason) {
    struct Case {
        const char* typed;
        std::optional<uint32_t> time;
        const char* refusal;
    };
    // Seconds times 20 give the expected count: 1:30,05 is 90.05 s, so 1801, while 10:55 and 655
    // are the same 655 s, the upper limit.
    const Case cases[] = {
        {"2,5", 50, ""},
        {" 2.5 s ", 50, ""},
        {"0:02,50", 50, ""},
        {"90", 1800, ""},
        {"1:30,05", 1801, ""},
        {"0,05", 1, ""},
        {"10:55", MaxSceneTime, ""},
        {"655", MaxSceneTime, ""},
        {"0", std::nullopt, "Czas sceny musi być dłuższy niż 0 s."},
        {"0:00,00", std::nullopt, "Czas sceny musi być dłuższy niż 0 s."},
        {"2,53", std::nullopt, "Czas sceny zmienia się co 0,05 s."},
        {"655,05", std::nullopt, "Najdłuższy czas sceny to 10:55,00."},
        {"99999999999999999999", std::nullopt, "Wpisz czas w sekundach, np. 2,5 albo 0:02,50."},
        {"1:75", std::nullopt, "Wpisz czas w sekundach, np. 2,5 albo 0:02,50."},
        {"2,505", std::nullopt, "Wpisz czas w sekundach, np. 2,5 albo 0:02,50."},
        {"-1", std::nullopt, "Wpisz czas w sekundach, np. 2,5 albo 0:02,50."},
        {"", std::nullopt, "Wpisz czas w sekundach, np. 2,5 albo 0:02,50."},
        {"abc", std::nullopt, "Wpisz czas w sekundach, np. 2,5 albo 0:02,50."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedSceneTime typed = ParseSceneTime(c.typed);
        EXPECT_EQ(typed.time, c.time);
        EXPECT_EQ(Polish(typed.refusal), c.refusal);
        if (typed.time) {
            // An accepted time must survive being written out as text and parsed again.
            EXPECT_EQ(ParseSceneTime(SceneTimeText(*typed.time)).time, typed.time);
        }
    }
}

TEST(SceneTime, TapTempoAveragesTheLastTapsAndAPauseStartsAgain) {
    using namespace std::chrono_literals;
    TapTempo tempo;
    auto t = TapTempo::Clock::time_point{} + 100s;
    EXPECT_EQ(tempo.Tap(t), std::nullopt);
    EXPECT_EQ(tempo.Tap(t += 500ms), 10u);        // 0.5 s
    EXPECT_EQ(tempo.Tap(t += 520ms), 10u);        // 0.51 s on average
    EXPECT_EQ(tempo.Tap(t += 600ms), 11u);        // 0.54 s
    EXPECT_EQ(tempo.Tap(t += 6s), std::nullopt);  // a pause: a new count
    EXPECT_EQ(tempo.Tap(t += 2s), 40u);
    // Were the 2 s gap still counted, the next tap would average 9 s over 8 gaps, 1.125 s or 22.5
    // units; the 20 expected shows it has dropped out.
    for (int i = 0; i < 6; ++i) tempo.Tap(t += 1s);  // only the last taps count
    EXPECT_EQ(tempo.Tap(t += 1s), 20u);
    TapTempo quick;
    quick.Tap(t);
    // 10 ms is 0.2 of a unit, which would round to 0.
    EXPECT_EQ(quick.Tap(t + 10ms), 1u) << "never below the shortest time";
}

}  // namespace
}  // namespace zeridud
