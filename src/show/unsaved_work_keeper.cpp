#include "show/unsaved_work_keeper.h"

#include <cstdio>
#include <filesystem>

#include "files/file_io.h"
#include "files/project_file.h"

namespace zeridud {

UnsavedWorkKeeper::UnsavedWorkKeeper(MainState& state, std::string copyFile, std::function<int64_t()> clock)
    : state_(state),
      copyFile_(std::move(copyFile)),
      workingFile_(AbsoluteWorkingFile(state.WorkingFile())),
      clock_(std::move(clock)) {}

std::optional<UnsavedWork> UnsavedWorkKeeper::Current() {
    UnsavedWork work;
    if (ProgramEditsGuard* guard = state_.EditsGuard()) work.programEdits = guard->UnstoredEdits();
    if (!work.programEdits && state_.projectModified != 1) return std::nullopt;
    work.workingFile = workingFile_;
    work.projectFileName = state_.projectFileName;
    work.projectModified = state_.projectModified == 1;
    work.project = state_.edit.project;
    return work;
}

bool UnsavedWorkKeeper::Keep() {
    if (copyFile_.empty()) return true;
    auto current = Current();
    if (!current) {
        if (copyExists_) Discard();
        return true;
    }
    if (kept_ && *kept_ == *current) return true;  // the time alone does not make a new copy
    UnsavedWork stamped = *current;
    stamped.madeAt = clock_();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(copyFile_).parent_path(), ignored);
    if (!WriteFileAtomically(copyFile_, EncodeUnsavedWork(stamped))) return false;
    kept_ = std::move(current);
    copyExists_ = true;
    return true;
}

void UnsavedWorkKeeper::Discard() {
    if (copyFile_.empty()) return;
    std::remove(copyFile_.c_str());
    kept_.reset();
    copyExists_ = false;
}

std::optional<UnsavedWork> UnsavedWorkKeeper::LeftBehind() const {
    if (copyFile_.empty()) return std::nullopt;
    auto bytes = ReadFileBytes(copyFile_, MaxProjectFileSize + MaxProgramFileSize + (1u << 16));
    if (!bytes) return std::nullopt;
    auto work = DecodeUnsavedWork(*bytes);
    // Another working file whose name came to the same copy.
    if (!work || work->workingFile != workingFile_) return std::nullopt;
    return work;
}

void UnsavedWorkKeeper::RestoreProject(const UnsavedWork& work) {
    state_.RestoreProject(work.project, work.projectFileName, work.projectModified);
    copyExists_ = true;  // now the copy of this run's work
}

void UnsavedWorkKeeper::RestoreProgramEdits(const UnsavedWork& work) {
    if (!work.programEdits) return;
    if (ProgramEditsGuard* guard = state_.EditsGuard()) guard->RestoreEdits(*work.programEdits);
}

}  // namespace zeridud
