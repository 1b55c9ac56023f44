#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/report.h"
#include "ui/words/words.h"

namespace zeridud {

// What a user of the editor in Polish reads of a report.
inline std::string Polish(const Report& report) { return Word(report, Language::Polish); }
inline std::vector<std::string> Polish(const std::vector<Report>& reports) {
    std::vector<std::string> texts;
    for (const auto& report : reports) texts.push_back(Polish(report));
    return texts;
}

// A report in a failed expectation reads as the user would read it.
inline std::ostream& operator<<(std::ostream& out, const Report& report) { return out << Polish(report); }
inline void PrintTo(const Report& report, std::ostream* out) { *out << Polish(report); }

}  // namespace zeridud
