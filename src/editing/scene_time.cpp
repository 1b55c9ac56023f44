/*
 * Turns typed text into scene times in 50 ms units, prints such times back, and derives one from
 * tapped beats. Parsing works in whole hundredths of a second and divides by 5 only once the total
 * is known to be a multiple, so nothing is rounded away. The recent taps are the only state kept
 * between calls.
 */
#include "editing/scene_time.h"

#include <algorithm>
#include <cctype>

#include "model/show_model.h"

namespace zeridud {

namespace {

// Digits only, at most `maxDigits` of them; nothing for anything else.
std::optional<uint64_t> Digits(std::string_view text, size_t maxDigits) {
    // The digit limit keeps the value far from overflow; an empty part is refused, so "1:" and
    // ",5" fail.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

TypedSceneTime ParseSceneTime(std::string_view text) {
    auto refuse = [](Report why) { return TypedSceneTime{std::nullopt, std::move(why)}; };
    text = Trimmed(text);
    if (text.ends_with('s')) text = Trimmed(text.substr(0, text.size() - 1));

    // Zero stands for an absent minutes part, nullopt for a malformed one.
    std::optional<uint64_t> minutes = 0;
    const size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        minutes = Digits(text.substr(0, colon), 3);
        text = text.substr(colon + 1);
    }
    const size_t point = text.find_first_of(",.");
    std::optional<uint64_t> seconds = Digits(text.substr(0, point), 6);
    std::optional<uint64_t> hundredths = 0;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        hundredths = Digits(fraction, 2);
        // A single digit means tenths: "2,5" gives 50 hundredths, "2,05" gives 5.
        if (hundredths && fraction.size() == 1) *hundredths *= 10;
    }
    // Seconds may reach 60 or more only without a colon, so "90" passes and "1:90" does not.
    if (!minutes || !seconds || !hundredths || (colon != std::string_view::npos && *seconds >= 60))
        return refuse(Say(Said::SceneTimeFormat));

    // "1:30,05" gives 9005 hundredths, which is 1801 units.
    const uint64_t total = (*minutes * 60 + *seconds) * 100 + *hundredths;
    if (total == 0) return refuse(Say(Said::SceneTimeZero));
    if (total % 5 != 0) return refuse(Say(Said::SceneTimeStep));
    if (total / 5 > MaxSceneTime) return refuse(Say(Said::SceneTimeTooLong, {SceneTimeText(MaxSceneTime)}));
    return {static_cast<uint32_t>(total / 5), {}};
}

std::string SceneTimeText(uint64_t time) {
    auto twoDigits = [](uint64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    // An hour has 72000 units, a minute 1200 and a second 20; 50 units print as "0:02,50".
    const uint64_t hours = time / 72000;
    const uint64_t minutes = time % 72000 / 1200;
    const std::string rest = twoDigits(time % 1200 / 20) + "," + twoDigits(time % 20 * 5);
    if (hours == 0) return std::to_string(minutes) + ":" + rest;
    return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + rest;
}

std::optional<uint32_t> TapTempo::Tap(Clock::time_point now) {
    // The tap that ends a long pause becomes the first of the new count.
    if (!taps_.empty() && now - taps_.back() > LongestBeat) taps_.clear();
    taps_.push_back(now);
    if (taps_.size() > Remembered) taps_.pop_front();
    if (taps_.size() < 2) return std::nullopt;
    const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(taps_.back() - taps_.front());
    // The intervals add up to last minus first: four taps across 1530 ms make 3 beats, (1530 + 75)
    // / 150 = 10 units.
    const auto beats = static_cast<int64_t>(taps_.size() - 1);
    // To the nearest 50 ms unit.
    const int64_t units = (span.count() + beats * 25) / (beats * 50);
    // Two taps at the same instant would give 0, which is raised to 1.
    return static_cast<uint32_t>(std::clamp<int64_t>(units, 1, MaxSceneTime));
}

}  // namespace zeridud
