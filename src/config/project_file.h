#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/show_model.h"
#include "platform/ui_prompts.h"

namespace zeridud {

inline constexpr const char* WorkingFileName = "config.led";
inline constexpr const char* ProjectFilter = "Project files (*.prj)|*.prj";
inline constexpr const char* ProgramFilter = "Sequence files (*.seq)|*.seq";
inline constexpr uint32_t FileFormatVersion = 1;

// Byte-exact codecs of the project file (also the working file) and the program file. A decoder
// never reserves more than the input could fill; on failure it returns nothing and, when `error` is
// given, a short Polish description of what is wrong.
std::vector<uint8_t> EncodeProject(const KyAll& project);
std::optional<KyAll> DecodeProject(std::span<const uint8_t> bytes, std::string* error = nullptr);
std::vector<uint8_t> EncodeProgram(const KySequence& program);
std::optional<KySequence> DecodeProgram(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Why a decoder refused its input. Bytes after the last record are not an error; they are ignored.
struct DecodeError {
    bool wrongVersion = false;  // the version is not 1 and nothing after it was read
    std::string what;           // one Polish sentence, e.g. "Program nr 3: zapisano 12 scen, ..."
};
std::optional<KyAll> DecodeProject(std::span<const uint8_t> bytes, DecodeError& error);
std::optional<KySequence> DecodeProgram(std::span<const uint8_t> bytes, DecodeError& error);

// Which of the two formats a file name asks for: ".prj" and ".led" are projects, ".seq" programs
// (letter case ignored).
enum class ShowFileKind { Project, Program, Unknown };
ShowFileKind ShowFileKindOf(const std::string& path);

enum class SaveResult { Written, Cancelled, Failed };

// Reads a project file into `project`: the working file, or with `askFile` one the user picks
// (cancel falls back to the working file). After a successful read the working file is rewritten
// to mirror it. Returns true when `project` was replaced.
bool LoadProject(KyAll& project, bool askFile, UiPrompts& prompts, std::string& projectFileName,
                 const std::string& workingFile = WorkingFileName);

// Writes `project` to the working file, or with `toUserFile` to `projectFileName` (asking for a
// name when it is empty). The previous file stays whole when the write fails.
SaveResult SaveProject(const KyAll& project, bool toUserFile, UiPrompts& prompts,
                       std::string& projectFileName, const std::string& workingFile = WorkingFileName);

// The program file of one slot, through the save and open dialogs.
SaveResult ExportProgram(const KyAll& project, int slot, UiPrompts& prompts);
bool ImportProgram(KyAll& project, int slot, UiPrompts& prompts);

}  // namespace zeridud
