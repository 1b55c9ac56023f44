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
inline const Report ProjectFilter = Say(Said::ProjectFilter);
inline const Report ProgramFilter = Say(Said::ProgramFilter);
inline constexpr uint32_t FileFormatVersion = 1;

// The largest files the readers take; a larger one is refused as damaged before it is read. The
// formats' 32-bit counts bound nothing useful (one slot could claim 2^32 - 1 scenes, 227 GB), so
// the limits rest on the largest program worth keeping, 65,535 scenes (257 times what the editor
// builds or the controller plays): a program file holds one, a project 31 and at most 1 MiB of
// fixtures (48 channels never need more than 48 fixtures).
inline constexpr uint64_t MaxScenesInFile = 65535;
inline constexpr uint64_t MaxProgramFileSize = 8 + 53 * MaxScenesInFile;
inline constexpr uint64_t MaxProjectFileSize = 8 + 31 * (4 + 53 * MaxScenesInFile) + (1u << 20);

// Byte-exact codecs of the project file (also the working file) and the program file. A decoder
// never reserves more than the input could fill; on failure it returns nothing and, when `error` is
// given, what is wrong.
std::vector<uint8_t> EncodeProject(const Project& project);
std::optional<Project> DecodeProject(std::span<const uint8_t> bytes, Report* error = nullptr);
std::vector<uint8_t> EncodeProgram(const Program& program);
std::optional<Program> DecodeProgram(std::span<const uint8_t> bytes, Report* error = nullptr);

// Why a decoder refused its input. Bytes after the last record are not an error; they are ignored.
struct DecodeError {
    bool wrongVersion = false;  // the version is not 1 and nothing after it was read
    Report what;                // what is wrong, and where in the file
};
std::optional<Project> DecodeProject(std::span<const uint8_t> bytes, DecodeError& error);
std::optional<Program> DecodeProgram(std::span<const uint8_t> bytes, DecodeError& error);

// Which of the two formats a file name asks for: ".prj" and ".led" are projects, ".seq" programs
// (letter case ignored).
enum class ShowFileKind { Project, Program, Unknown };
ShowFileKind ShowFileKindOf(const std::string& path);
// The largest file of a kind, and the refusal of a larger one.
uint64_t MaxFileSize(ShowFileKind kind);
Report DescribeTooLargeFile(ShowFileKind kind, uint64_t size);

// Reload: the file changed on disk and the user chose to read it again instead of writing over it.
enum class SaveResult { Written, Cancelled, Failed, Reload };

// A store replaces the working file or a project file only while it still holds what this program
// last read or wrote there (see FileStamp); otherwise the user is asked: overwrite it, save the
// project under another name, read the file again, or cancel. True when `path` no longer holds
// what this program last read or wrote there, or when it could not be read when it was read.
bool ChangedSinceSeen(const std::string& path);
// What is under `path` now was never read (the working file could not be read at the start): the
// next store there asks first, unless there is no file then.
void NoteUnreadable(const std::string& path);
// True while what is under `path` has not been read or written since NoteUnreadable.
bool StillUnread(const std::string& path);

// Where a project is read from: the working file, or a project file the user picks (a cancel reads
// the working file).
enum class ProjectSource { WorkingFile, AskUser };

// Where a project is written: the working file, or its project file (asking for a name when it has
// none).
enum class SaveTarget { WorkingFile, ProjectFile };

// Reads a project file into `project`: the working file, or from ProjectSource::AskUser one the user picks
// (cancel falls back to the working file). After a successful read the working file is rewritten
// to mirror it (unless it already holds those bytes) and a picked file's name becomes
// `projectFileName`. A missing file is passed over in silence; one that is there but cannot be read
// (no permission, a link loop, a folder, a FIFO) is reported with the reason; a file of another
// kind, a wrong version or a damaged or oversized
// file is reported in an error box and changes nothing in memory. A working file that is refused
// so is moved aside to "config.led.damaged-N" before any save can replace it, and the message says
// so. Returns true when `project` was replaced.
// With `busy`, a working file that another program is writing right now is not reported: `busy` is
// set, and the caller tries again and says so.
bool LoadProject(Project& project, ProjectSource source, UiPrompts& prompts, std::string& projectFileName,
                 const std::string& workingFile = WorkingFileName, bool* busy = nullptr);

// Reads the project file `path` as LoadProject reads a picked one, except that a file that cannot be
// read is reported too: the user named it (on the command line).
bool LoadProjectFile(Project& project, const std::string& path, UiPrompts& prompts,
                     std::string& projectFileName, const std::string& workingFile = WorkingFileName);

// The project in the project file `path`, or nothing when it is missing, cannot be read or is not
// a whole project of this version; only the resolution of a cut-off save of it is told.
std::optional<Project> ReadProjectQuietly(const std::string& path, UiPrompts& prompts);

// Writes `project` to the working file, or to SaveTarget::ProjectFile `projectFileName` (asking for a
// name when it is empty; the name is kept only once the file is written). Where the file changed on
// disk the user's choice decides: save as writes the project file the user names instead
// (it becomes `projectFileName`), and reloading from disk returns SaveResult::Reload. The previous file stays
// whole when the write fails; the failure is reported in an error box and returned, so that a
// caller keeps what it holds instead of reading back a file that did not take the change.
SaveResult SaveProject(const Project& project, SaveTarget target, UiPrompts& prompts,
                       std::string& projectFileName, const std::string& workingFile = WorkingFileName);

// The program file of one slot, through the save and open dialogs; failures are reported as for the
// project file (a missing or unreadable file to import in silence). Import replaces the slot only
// when the whole file was read.
SaveResult ExportProgram(const Project& project, int slot, UiPrompts& prompts);
bool ImportProgram(Project& project, int slot, UiPrompts& prompts);

}  // namespace zeridud
