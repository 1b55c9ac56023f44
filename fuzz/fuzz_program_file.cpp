#include <algorithm>
#include <cstdint>
#include <span>

#include "config/project_file.h"
#include "config/show_json.h"

// Any input is either refused with a reason or read into a program that writes back as the
// input's own prefix and survives the JSON form unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zeridud::DecodeError error;
    auto program = zeridud::DecodeProgram(std::span(data, size), error);
    if (!program) {
        if (error.what.empty()) __builtin_trap();
        return 0;
    }
    auto encoded = zeridud::EncodeProgram(*program);
    if (encoded.size() > size || !std::equal(encoded.begin(), encoded.end(), data)) __builtin_trap();
    auto again = zeridud::ProgramFromJson(zeridud::ProgramToJson(*program));
    if (!again || *again != *program) __builtin_trap();
    return 0;
}
