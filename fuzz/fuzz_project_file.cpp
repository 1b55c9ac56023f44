#include <algorithm>
#include <cstdint>
#include <span>

#include "config/project_file.h"
#include "config/show_json.h"

// Any input is either refused with a reason or read into a project that writes back as the
// input's own prefix (only trailing bytes are dropped) and survives the JSON form unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zeridud::DecodeError error;
    auto project = zeridud::DecodeProject(std::span(data, size), error);
    if (!project) {
        if (error.what.empty()) __builtin_trap();
        return 0;
    }
    auto encoded = zeridud::EncodeProject(*project);
    if (encoded.size() > size || !std::equal(encoded.begin(), encoded.end(), data)) __builtin_trap();
    auto again = zeridud::ProjectFromJson(zeridud::ProjectToJson(*project));
    if (!again || *again != *project) __builtin_trap();
    return 0;
}
