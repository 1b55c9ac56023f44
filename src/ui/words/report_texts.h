#pragma once

#include <array>
#include <cstddef>

#include "platform/said.h"

namespace zeridud {

// The Polish source text of a report, with %1, %2, ... for its parts and %n for its count.
struct ReportText {
    Said what;
    const char* source;
    bool counted;  // a numerus text: its words follow the count
};

// Every Said but the four the wording builds itself (Nothing, Lines, Verbatim, Sentence), in order.
inline constexpr std::size_t ReportTextCount = 158;
extern const std::array<ReportText, ReportTextCount> ReportTexts;

}  // namespace zeridud
