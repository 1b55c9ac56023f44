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
std::vector<uint8_t> EncodeProject(const Project& project);
std::optional<Project> DecodeProject(std::span<const uint8_t> bytes, std::string* error = nullptr);
std::vector<uint8_t> EncodeProgram(const Program& program);
std::optional<Program> DecodeProgram(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Why a decoder refused its input. Bytes after the last record are not an error; they are ignored.
struct DecodeError {
    bool wrongVersion = false;  // the version is not 1 and nothing after it was read
    std::string what;           // one Polish sentence, e.g. "Program nr 3: zapisano 12 scen, ..."
};
std::optional<Project> DecodeProject(std::span<const uint8_t> bytes, DecodeError& error);
std::optional<Program> DecodeProgram(std::span<const uint8_t> bytes, DecodeError& error);

// Which of the two formats a file name asks for: ".prj" and ".led" are projects, ".seq" programs
// (letter case ignored).
enum class ShowFileKind { Project, Program, Unknown };
ShowFileKind ShowFileKindOf(const std::string& path);

enum class SaveResult { Written, Cancelled, Failed };

// Reads a project file into `project`: the working file, or with `askFile` one the user picks
// (cancel falls back to the working file). After a successful read the working file is rewritten
// to mirror it and a picked file's name becomes `projectFileName`. A file that cannot be read is
// passed over in silence; a wrong version or a damaged file is reported in the "Error" box and
// changes nothing. Returns true when `project` was replaced.
bool LoadProject(Project& project, bool askFile, UiPrompts& prompts, std::string& projectFileName,
                 const std::string& workingFile = WorkingFileName);

// Reads the project file `path` as LoadProject reads a picked one, except that a file that cannot be
// read is reported too: the user named it (on the command line).
bool LoadProjectFile(Project& project, const std::string& path, UiPrompts& prompts,
                     std::string& projectFileName, const std::string& workingFile = WorkingFileName);

// Writes `project` to the working file, or with `toUserFile` to `projectFileName` (asking for a
// name when it is empty; the name is kept only once the file is written). The previous file stays
// whole when the write fails; the failure is reported in the "Error" box for the user's file and
// kept silent for the working file.
SaveResult SaveProject(const Project& project, bool toUserFile, UiPrompts& prompts,
                       std::string& projectFileName, const std::string& workingFile = WorkingFileName);

// The program file of one slot, through the save and open dialogs; failures are reported as for the
// project file. Import replaces the slot only when the whole file was read.
SaveResult ExportProgram(const Project& project, int slot, UiPrompts& prompts);
bool ImportProgram(Project& project, int slot, UiPrompts& prompts);

}  // namespace zeridud
