#include "show/unsaved_work_keeper.h"

#include <unistd.h>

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

bool UnsavedWorkKeeper::Keep() {
    if (copyFile_.empty()) return true;
    std::optional<ProgramEdits> edits;
    if (ProgramEditsGuard* guard = state_.EditsGuard()) edits = guard->UnstoredEdits();
    const bool modified = state_.document.Modified();
    if (!edits && !modified) {
        if (copyExists_) Discard();
        return true;
    }
    // Compared in place: the project is copied only when a new copy is written.
    if (kept_ && kept_->programEdits == edits && kept_->projectModified == modified &&
        kept_->projectFileName == state_.document.FileName() && kept_->project == state_.edit.project)
        return true;
    UnsavedWork work{clock_(), workingFile_,        state_.document.FileName(),
                     modified, state_.edit.project, std::move(edits)};
    // The copy holds the user's show: for their eyes only, in a folder of theirs.
    int code = 0;
    WriteOptions options;
    options.privateFile = true;
    if (!OpenPrivateFolder(std::filesystem::path(copyFile_).parent_path().string(), true, code) ||
        !WriteFileAtomically(copyFile_, EncodeUnsavedWork(work), &code, options)) {
        lastError_ = code;
        return false;
    }
    lastError_ = 0;
    kept_ = std::move(work);
    copyExists_ = true;
    return true;
}

Report UnsavedWorkKeeper::Problem() const {
    if (lastError_ == 0) return {};
    return Say(Said::UnsavedCopyNotWritten, {DescribeWriteError(lastError_)});
}

void UnsavedWorkKeeper::Discard() {
    if (copyFile_.empty()) return;
    std::remove(copyFile_.c_str());
    kept_.reset();
    copyExists_ = false;
}

std::optional<UnsavedWork> UnsavedWorkKeeper::LeftBehind() const {
    if (copyFile_.empty()) return std::nullopt;
    // Only a copy this user made is offered: another user's could put any show in front of them.
    FileReader file;
    if (!file.Open(copyFile_) || file.Owner() != ::geteuid()) return std::nullopt;
    auto bytes = file.ReadAll(MaxProjectFileSize + MaxProgramFileSize + (1u << 16));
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
