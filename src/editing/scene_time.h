#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/report.h"

namespace zeridud {

// A scene time typed by the user, in the editor's 50 ms units, or why it is refused.
struct TypedSceneTime {
    std::optional<uint32_t> time;
    Report refusal;  // for the line next to the field; empty when taken
};

// Reads "2,5", "2.5 s", "90" or "1:30,05" (seconds, or minutes:seconds, a decimal comma or point)
// within the limits of the time buttons: more than 0 s, at most MaxSceneTime, in steps of 0.05 s.
TypedSceneTime ParseSceneTime(std::string_view text);

// "0:02,50": how a typed time reads back; a whole program's time gets hours once it runs an hour,
// "1:02:03,45".
std::string SceneTimeText(uint64_t time);

// Tap tempo: the time between the last taps, averaged over the last few so that one uneven tap
// counts little. A pause longer than the longest beat starts a new count.
class TapTempo {
public:
    using Clock = std::chrono::steady_clock;

    // The time in 50 ms units once two taps are in, within the scene time's limits.
    std::optional<uint32_t> Tap(Clock::time_point now);
    // A tap now goes on the count under way.
    bool Continues(Clock::time_point now) const {
        return !taps_.empty() && now - taps_.back() <= LongestBeat;
    }

private:
    static constexpr auto LongestBeat = std::chrono::seconds(5);
    static constexpr size_t Remembered = 5;
    std::deque<Clock::time_point> taps_;
};

}  // namespace zeridud
