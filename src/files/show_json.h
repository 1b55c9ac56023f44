#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/project_file.h"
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

// The largest JSON the readers take, 16 bytes of text for each byte of the largest file of its kind
// (1,739,563,408 bytes for a project, 55,573,808 for a program). Neither JSON nor the readers bound
// whitespace, so no layout has a true maximum; this one is generous: `dump` prints at most 6.2 bytes
// for each byte of the file (every number at its longest), jq's one value per line at most 15.5.
inline constexpr uint64_t JsonBytesPerFileByte = 16;
inline constexpr uint64_t MaxProjectJsonSize = JsonBytesPerFileByte * MaxProjectFileSize;
inline constexpr uint64_t MaxProgramJsonSize = JsonBytesPerFileByte * MaxProgramFileSize;
// For ShowFileKind::Project or Program.
uint64_t MaxJsonSize(ShowFileKind kind);
// "too large: 4294967296 bytes, the JSON of a project may have at most 1739563408"; without a size,
// "too large: more than ...".
std::string DescribeTooLargeJson(ShowFileKind kind, std::optional<uint64_t> size);

// Where a reader's text comes from, a piece at a time; the reader asks for the next piece once it
// has used the last, so that a file need not be held whole.
class JsonInput {
public:
    virtual ~JsonInput() = default;
    // The next piece of text, empty at its end. False when reading failed, with the reason in `error`.
    virtual bool Next(std::string_view& piece, std::string& error) = 0;
};

// Strict readers in one pass over the text, in time and memory linear in it: every key is required,
// unknown or repeated keys, numbers out of the field's range, non-integers, a channel list other
// than 48 values and a program list other than 31 slots are refused. So is what the file readers
// would refuse: a program of more than MaxScenesInFile scenes, a file larger than the largest of
// its kind, and text longer than MaxJsonSize. On failure `error` gets one English line: the place in
// the document ("programs[2][0].channels[5]: 256 is outside 0..255"), or the line and column of a
// syntax error; what it quotes from the text is cut short.
std::optional<Project> ProjectFromJson(std::string_view text, std::string* error = nullptr);
std::optional<Program> ProgramFromJson(std::string_view text, std::string* error = nullptr);
std::optional<Project> ProjectFromJsonInput(JsonInput& input, std::string* error = nullptr);
std::optional<Program> ProgramFromJsonInput(JsonInput& input, std::string* error = nullptr);

}  // namespace zeridud
