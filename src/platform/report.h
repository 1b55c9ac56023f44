#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/said.h"

namespace zeridud {

// What the core has to tell the user, as a value: which message, and the names, paths, numbers and
// further reports that go into it. The windows word it in the user's language, the command-line tool
// in English; the core chooses no words.
struct Report {
    // One of %1, %2, ... in the worded message: a name, path or number as it is, or a report worded
    // in its turn.
    struct Part {
        Part(std::string value) : text(std::move(value)) {}  // NOLINT(google-explicit-constructor)
        Part(const char* value) : text(value) {}             // NOLINT(google-explicit-constructor)
        template <std::integral Number>
        Part(Number number) : text(std::to_string(number)) {}  // NOLINT(google-explicit-constructor)
        Part(Report worded)                                    // NOLINT(google-explicit-constructor)
            : report(std::make_shared<const Report>(std::move(worded))) {}

        std::string text;
        std::shared_ptr<const Report> report;

        bool operator==(const Part& other) const {
            if (!report || !other.report) return !report && !other.report && text == other.text;
            return *report == *other.report;
        }
    };

    Said what = Said::Nothing;
    std::vector<Part> parts;
    // The number the message's grammar follows (%n), as in 1 scene, 2 scenes.
    std::optional<int64_t> count;

    bool operator==(const Report& other) const = default;
    bool Empty() const { return what == Said::Nothing; }
};

inline Report Say(Said what, std::vector<Report::Part> parts = {}) { return {what, std::move(parts), {}}; }
inline Report SayCount(Said what, int64_t count, std::vector<Report::Part> parts = {}) {
    return {what, std::move(parts), count};
}
// Reports worded one under another.
inline Report SayLines(std::vector<Report> lines) {
    Report joined{Said::Lines, {}, {}};
    for (auto& line : lines) joined.parts.emplace_back(std::move(line));
    return joined;
}

}  // namespace zeridud
