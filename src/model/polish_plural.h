#pragma once

#include <cstdint>
#include <string>

namespace zeridud {

// The form a Polish noun takes after the number n: 1 scena, 2–4 sceny, 5–21 scen, 22–24 sceny,
// 112 scen; 0 takes the form of 5.
inline const char* PolishPlural(int64_t n, const char* one, const char* few, const char* many) {
    if (n < 0) n = -n;
    if (n == 1) return one;
    const int64_t units = n % 10;
    const int64_t tens = n % 100;
    return units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? few : many;
}

// "8 scen", "1 kanał".
inline std::string CountOf(int64_t n, const char* one, const char* few, const char* many) {
    return std::to_string(n) + " " + PolishPlural(n, one, few, many);
}

}  // namespace zeridud
