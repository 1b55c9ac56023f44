#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/show_model.h"

namespace zeridud {

// The JSON form of project and program files that `zeridud-cli dump` prints and `build` reads:
//   project: {"version": 1, "devices": [{"name", "startAddress", "endAddress", "deviceType",
//             "vizIndex"}, ...], "programs": [31 lists of scenes]}
//   program: {"version": 1, "scenes": [...]}
//   scene:   {"time": 20, "fade": 0, "channels": [48 numbers]}
// One record per line, so that shows kept in version control diff well. Names are UTF-8 strings; a
// name holding a lone surrogate, which UTF-8 cannot carry, is written as {"utf16": [code units]}, so
// the file built from a dump is byte for byte the file dumped.
std::string ProjectToJson(const Project& project);
std::string ProgramToJson(const Program& program);

// Strict readers: every key is required, unknown or repeated keys, numbers out of the field's range,
// non-integers, a channel list other than 48 values and a program list other than 31 slots are
// refused. On failure `error` gets one English line: the place in the document
// ("programs[2][0].channels[5]: 256 is outside 0..255"), or the line and column of a syntax error.
std::optional<Project> ProjectFromJson(std::string_view text, std::string* error = nullptr);
std::optional<Program> ProgramFromJson(std::string_view text, std::string* error = nullptr);

}  // namespace zeridud
