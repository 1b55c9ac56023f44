#include "files/project_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <mutex>

#include "files/file_io.h"
#include "files/le_bytes.h"
#include "files/posix_file.h"
#include "files/working_file_lock.h"

namespace zeridud {

namespace {

const Report ErrorCaption = Say(Said::ErrorCaption);

// What this program last read or wrote of each file it stores to, by its absolute name.
std::mutex seenMutex;
std::map<std::string, FileStamp> seenFiles;
// Matches no file: what was there could not be read.
constexpr FileStamp Unreadable{~dev_t{0}, ~ino_t{0}, 0, 0, 0};

void NoteSeen(const std::string& path, const FileStamp& stamp) {
    std::lock_guard guard(seenMutex);
    seenFiles[posix::CanonicalName(path)] = stamp;
}

std::optional<FileStamp> Seen(const std::string& path) {
    std::lock_guard guard(seenMutex);
    auto found = seenFiles.find(posix::CanonicalName(path));
    if (found == seenFiles.end()) return std::nullopt;
    return found->second;
}

// A file of another kind entirely (a JSON text, a picture) also fails the version check; saying
// "wrong version" would send the user looking for another editor.
Report WrongVersionText(const std::string& path, std::span<const uint8_t> bytes, ShowFileKind kind,
                        Said versionText) {
    uint32_t version = 0;
    if (ByteReader(bytes).ReadU32(version) && version <= 255) return Say(versionText);
    const bool project = kind == ShowFileKind::Project;
    Report notOurs = Say(project ? Said::NotProjectFile : Said::NotProgramFile, {path});
    auto first = std::find_if(bytes.begin(), bytes.end(), [](uint8_t b) { return !std::isspace(b); });
    if (first != bytes.end() && (*first == '{' || *first == '['))
        return SayLines({std::move(notOurs), Say(project ? Said::JsonProjectHint : Said::JsonProgramHint)});
    return notOurs;
}

Report DecodeFailureText(const std::string& path, std::span<const uint8_t> bytes, ShowFileKind kind,
                         const DecodeError& error, Said versionText) {
    if (error.wrongVersion) return WrongVersionText(path, bytes, kind, versionText);
    return SayLines({Say(Said::DamagedFile, {path}), error.what});
}

void ReportCannotOpen(UiPrompts& prompts, const std::string& path, const FileReadError& error) {
    prompts.ShowMessageBox(SayLines({Say(Said::CannotOpenFile, {path}), DescribeReadError(error)}),
                           ErrorCaption);
}

// Reads a project or program file within its kind's size. A file that is not there is reported only
// when `reportMissing`; one that is there but cannot be read (a folder, a FIFO, a link loop, no
// permission) always is, with the reason; an oversized one comes back as a decode failure.
std::optional<std::vector<uint8_t>> ReadShowFile(const std::string& path, ShowFileKind kind,
                                                 bool reportMissing, UiPrompts& prompts,
                                                 DecodeError& tooLarge, FileReadError* why = nullptr,
                                                 bool* busy = nullptr) {
    FileReadError localError;
    FileReadError& error = why ? *why : localError;
    FileStamp stamp;
    auto bytes = ReadFileBytes(path, MaxFileSize(kind), &error, &stamp);
    if (bytes) {
        NoteSeen(path, stamp);
        return bytes;
    }
    if (busy && error.kind == FileReadError::SaveUnderWay)
        *busy = true;  // the caller waits and says so
    else if (error.kind == FileReadError::TooLarge)
        tooLarge.what = DescribeTooLargeFile(kind, error.fileSize);
    else if (error.kind == FileReadError::SaveCutOff)
        tooLarge.what = DescribeReadError(error);
    else if (reportMissing || error.kind != FileReadError::CannotOpen || error.code != ENOENT)
        ReportCannotOpen(prompts, path, error);
    return std::nullopt;
}

bool WriteOnce(const std::string& path, const std::vector<uint8_t>& bytes, bool overSeen, int& code) {
    FileStamp written;
    WriteOptions options;
    options.written = &written;
    if (overSeen) options.unchangedSince = Seen(path);
    bool done;
    if (auto* lock = WorkingFileLock::Guarding(path))
        done = lock->Write(bytes, &code, options);
    else
        done = WriteFileAtomically(path, bytes, &code, options);
    if (done) NoteSeen(path, written);
    return done;
}

// Writes a file and tells the user when that fails: keeping quiet would let them believe their
// work was saved. A file changed on disk since it was seen is not written over without asking;
// Save as puts the bytes under the name the user gives, in `savedAs`.
SaveResult WriteReported(UiPrompts& prompts, const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string* savedAs = nullptr) {
    int code = 0;
    bool written = WriteOnce(path, bytes, true, code);
    if (!written && code == ChangedOnDiskError) {
        using Choice = UiPrompts::ChangedFileAnswer;
        switch (prompts.AskChangedOnDisk(Say(Said::ChangedOnDiskQuestion, {path}))) {
            case Choice::Overwrite:
                written = WriteOnce(path, bytes, false, code);
                break;
            case Choice::SaveAs: {
                auto chosen = prompts.AskSaveFile(Say(Said::ProjectFilter));
                if (!chosen) return SaveResult::Cancelled;
                const SaveResult result = WriteReported(prompts, *chosen, bytes);
                if (result == SaveResult::Written && savedAs) *savedAs = *chosen;
                return result;
            }
            case Choice::Reload:
                return SaveResult::Reload;
            case Choice::Cancel:
                return SaveResult::Cancelled;
        }
    }
    if (written) return SaveResult::Written;
    prompts.ShowMessageBox(SayLines({Say(Said::CannotSaveFile, {path}), DescribeWriteError(code)}),
                           ErrorCaption);
    return SaveResult::Failed;
}

bool IsSlot(int slot) { return slot >= 0 && slot < ProgramSlotCount; }

// The working file is rewritten by every store; one that could not be read is moved aside first.
Report KeepRefusedWorkingFile(const std::string& path) {
    int code = 0;
    if (auto copy = KeepDamagedFile(path, &code)) return Say(Said::KeptDamagedAs, {*copy});
    return Say(Said::CannotKeepDamaged, {DescribeWriteError(code)});
}

bool LoadFrom(Project& project, const std::string& path, bool userFile, bool reportUnreadable,
              UiPrompts& prompts, std::string& projectFileName, const std::string& workingFile,
              bool* busy = nullptr) {
    DecodeError error;
    FileReadError why;
    auto bytes = ReadShowFile(path, ShowFileKind::Project, reportUnreadable, prompts, error, &why, busy);
    std::optional<Project> loaded;
    if (bytes) loaded = DecodeProject(*bytes, error);
    if (!loaded && !userFile) {
        // Whatever is there now was not read: a store must not replace it unasked.
        if (!bytes && why.kind == FileReadError::CannotOpen && why.code == ENOENT)
            NoteSeen(path, FileStamp{});
        else
            NoteUnreadable(path);
    }
    if (!loaded) {
        if (error.what.Empty()) return false;  // not read; reported above where it should be
        Report text =
            DecodeFailureText(path, bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>(),
                              ShowFileKind::Project, error, Said::ProjectVersionMismatch);
        if (!userFile) text = SayLines({std::move(text), KeepRefusedWorkingFile(path)});
        prompts.ShowMessageBox(text, ErrorCaption);
        return false;
    }
    project = std::move(*loaded);
    if (userFile) projectFileName = path;
    // Rewriting the working file with the bytes it holds would change nothing, and would report a
    // read-only one at every start.
    if (userFile || EncodeProject(project) != *bytes)
        SaveProject(project, SaveTarget::WorkingFile, prompts, projectFileName, workingFile);
    return true;
}

}  // namespace

bool LoadProject(Project& project, ProjectSource source, UiPrompts& prompts, std::string& projectFileName,
                 const std::string& workingFile, bool* busy) {
    std::optional<std::string> chosen;
    if (source == ProjectSource::AskUser) chosen = prompts.AskOpenFile(ProjectFilter);
    // A file that cannot be read is passed over in silence.
    return LoadFrom(project, chosen ? *chosen : workingFile, /*userFile=*/chosen.has_value(),
                    /*reportUnreadable=*/false, prompts, projectFileName, workingFile,
                    chosen ? nullptr : busy);
}

bool StillUnread(const std::string& path) { return Seen(path) == Unreadable; }

bool LoadProjectFile(Project& project, const std::string& path, UiPrompts& prompts,
                     std::string& projectFileName, const std::string& workingFile) {
    return LoadFrom(project, path, /*userFile=*/true, /*reportUnreadable=*/true, prompts, projectFileName,
                    workingFile);
}

std::optional<Project> ReadProjectQuietly(const std::string& path, UiPrompts& prompts) {
    DecodeError error;
    auto bytes = ReadShowFile(path, ShowFileKind::Project, /*reportMissing=*/false, prompts, error);
    if (!bytes) return std::nullopt;
    return DecodeProject(*bytes, error);
}

bool ChangedSinceSeen(const std::string& path) {
    auto seen = Seen(path);
    if (!seen) return false;
    auto now = CurrentStamp(path);
    if (!now) return true;
    // Deleted since: nothing there to lose.
    return now->inode != 0 && *now != *seen;
}

void NoteUnreadable(const std::string& path) { NoteSeen(path, Unreadable); }

SaveResult SaveProject(const Project& project, SaveTarget target, UiPrompts& prompts,
                       std::string& projectFileName, const std::string& workingFile) {
    if (target == SaveTarget::WorkingFile)
        return WriteReported(prompts, workingFile, EncodeProject(project), &projectFileName);

    std::string path = projectFileName;
    if (path.empty()) {
        auto chosen = prompts.AskSaveFile(ProjectFilter);
        if (!chosen) return SaveResult::Cancelled;
        path = *chosen;
    }
    std::string savedAs = path;
    SaveResult result = WriteReported(prompts, path, EncodeProject(project), &savedAs);
    // Only a name that holds the project becomes the project's name; otherwise the next save
    // asks again instead of failing on the same name without a dialog.
    if (result == SaveResult::Written) projectFileName = savedAs;
    return result;
}

SaveResult ExportProgram(const Project& project, int slot, UiPrompts& prompts) {
    if (!IsSlot(slot)) return SaveResult::Failed;
    auto chosen = prompts.AskSaveFile(ProgramFilter);
    if (!chosen) return SaveResult::Cancelled;
    return WriteReported(prompts, *chosen, EncodeProgram(project.programs[static_cast<size_t>(slot)]));
}

bool ImportProgram(Project& project, int slot, UiPrompts& prompts) {
    if (!IsSlot(slot)) return false;
    auto chosen = prompts.AskOpenFile(ProgramFilter);
    if (!chosen) return false;
    DecodeError error;
    auto bytes = ReadShowFile(*chosen, ShowFileKind::Program, false, prompts, error);
    std::optional<Program> program;
    if (bytes) program = DecodeProgram(*bytes, error);
    if (!program) {
        if (!error.what.Empty())
            prompts.ShowMessageBox(
                DecodeFailureText(*chosen,
                                  bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>(),
                                  ShowFileKind::Program, error, Said::ProgramVersionMismatch),
                ErrorCaption);
        return false;
    }
    project.programs[static_cast<size_t>(slot)] = std::move(*program);
    return true;
}

}  // namespace zeridud
