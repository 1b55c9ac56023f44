#include <algorithm>

#include "files/unsaved_work_file.h"

// Any input is refused or is exactly the copy its value writes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zeridud;
    auto work = DecodeUnsavedWork(std::span<const uint8_t>(data, size));
    if (!work) return 0;
    auto encoded = EncodeUnsavedWork(*work);
    if (encoded.size() != size || !std::equal(encoded.begin(), encoded.end(), data)) __builtin_trap();
    return 0;
}
