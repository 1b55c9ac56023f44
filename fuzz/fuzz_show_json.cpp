/*
 * Reads each input as JSON text, first as a project and then as a program, and traps when an
 * accepted value changes on its way through JSON or the binary form.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "files/project_file.h"
#include "files/show_json.h"

namespace {

// What the reader accepts, the writer writes back to the same values, and so does the binary file.
template <typename FromJson, typename ToJson, typename Encode, typename Decode>
void Check(std::string_view text, FromJson fromJson, ToJson toJson, Encode encode, Decode decode) {
    std::string error;
    auto value = fromJson(text, &error);
    if (!value) {
        // A refusal must come with a reason.
        if (error.empty()) __builtin_trap();
        return;
    }
    // Values are compared, not texts, so the input need not be laid out as the writer would.
    auto again = fromJson(toJson(*value), nullptr);
    if (!again || *again != *value) __builtin_trap();
    auto bytes = encode(*value);
    auto decoded = decode(std::span<const uint8_t>(bytes), nullptr);
    if (!decoded || *decoded != *value) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zeridud;
    // The length goes along because the input has no terminating zero.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text, ProjectFromJson, ProjectToJson, EncodeProject,
          [](std::span<const uint8_t> b, Report* e) { return DecodeProject(b, e); });
    // Runs even when the text was refused as a project, since Check then merely returns.
    Check(text, ProgramFromJson, ProgramToJson, EncodeProgram,
          [](std::span<const uint8_t> b, Report* e) { return DecodeProgram(b, e); });
    return 0;
}
