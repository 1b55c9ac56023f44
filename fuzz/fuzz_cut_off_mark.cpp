#include <algorithm>

#include "files/in_place_save.h"

// The mark a cut-off in-place write leaves at the start of a file: any input is no mark, a mark whose
// copy is unknown, or exactly the mark written for the copy it names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zeridud;
    const std::span<const uint8_t> head(data, size);
    auto mark = ParseCutOffMark(head);
    if (!mark) {
        if (size >= sizeof CutOffMagic && std::equal(std::begin(CutOffMagic), std::end(CutOffMagic), data))
            __builtin_trap();  // a file that begins like a mark is never taken as whole
        return 0;
    }
    if (mark->copyPath.empty()) return 0;
    const auto encoded = EncodeCutOffMark(mark->copyPath);
    if (encoded.size() > size || !std::equal(encoded.begin(), encoded.end(), data)) __builtin_trap();
    return 0;
}
