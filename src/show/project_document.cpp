#include "show/project_document.h"

#include <algorithm>
#include <filesystem>

#include "files/project_file.h"
#include "files/unsaved_work_file.h"

namespace zeridud {

ProjectDocument::ProjectDocument(EditState& edit, UiPrompts& prompts, std::string workingFile)
    : edit_(edit), prompts_(prompts), workingFile_(std::move(workingFile)) {}

std::string ProjectDocument::Title() const {
    const std::string name = std::filesystem::path(fileName_).filename().string();
    return "ORX zeridud: [ " + name + (modified_ ? " ]*" : " ]");
}

bool ProjectDocument::Load(ProjectSource source) {
    // The project belongs to this thread alone; the edit state's shared parts are changed by the
    // caller under the lock, so the file is read (and dialogs shown) without holding it.
    std::optional<std::string> chosen;
    if (source == ProjectSource::AskUser) chosen = prompts_.AskOpenFile(ProjectFilter);
    if (chosen) return LoadFrom(*chosen);
    LoadProject(edit_.project, ProjectSource::WorkingFile, prompts_, fileName_, workingFile_);
    Tell(Change::Replaced);
    return false;
}

void ProjectDocument::StartFromWorkingFile() {
    std::string unusedName;
    startPending_ = false;
    LoadProject(edit_.project, ProjectSource::WorkingFile, prompts_, unusedName, workingFile_,
                &startPending_);
    TakeAsStart(Change::Replaced);
}

void ProjectDocument::TakeAsStart(Change change) {
    fileName_.clear();
    saved_ = edit_.project;
    modified_ = false;
    RecallProjectFile();
    Tell(change);
}

bool ProjectDocument::RetryStart() {
    if (startPending_ && (modified_ || !StillUnread(workingFile_))) startPending_ = false;
    if (!startPending_) return true;
    Project read;
    std::string unusedName;
    bool busy = false;
    const bool loaded =
        LoadProject(read, ProjectSource::WorkingFile, prompts_, unusedName, workingFile_, &busy);
    if (busy) return false;
    startPending_ = false;
    if (loaded) {
        edit_.project = std::move(read);
        TakeAsStart(Change::ReadAgain);
    }
    return true;
}

bool ProjectDocument::LoadFrom(const std::string& path) {
    const bool read = LoadProjectFile(edit_.project, path, prompts_, fileName_, workingFile_);
    if (read) RememberProjectFile();
    Tell(Change::Replaced);
    return read;
}

void ProjectDocument::RecallProjectFile() {
    if (!memory_) return;
    const std::string path = memory_->Recall(AbsoluteWorkingFile(workingFile_));
    if (path.empty()) return;
    // Gone, damaged or replaced by something else: the start is as if nothing were known.
    auto project = ReadProjectQuietly(path, prompts_);
    if (!project) return;
    fileName_ = path;
    saved_ = std::move(*project);
    modified_ = edit_.project != *saved_;
}

void ProjectDocument::RememberProjectFile() {
    if (memory_) memory_->Remember(AbsoluteWorkingFile(workingFile_), AbsoluteWorkingFile(fileName_));
}

bool ProjectDocument::Save() {
    // The "*" stays when nothing was written: a cancelled dialog or a failed write keeps the mark.
    const std::string target = fileName_;
    const SaveResult result =
        SaveProject(edit_.project, SaveTarget::ProjectFile, prompts_, fileName_, workingFile_);
    if (result == SaveResult::Reload) ReadAgain(target);
    if (result != SaveResult::Written) return false;
    MarkSaved();
    return true;
}

bool ProjectDocument::SaveAs() {
    // A cancelled dialog keeps the name the project had.
    std::string chosenName;
    const SaveResult result =
        SaveProject(edit_.project, SaveTarget::ProjectFile, prompts_, chosenName, workingFile_);
    // Only a file the user chose and that changed meanwhile is read again; it becomes the project's.
    if (result == SaveResult::Reload && !chosenName.empty()) ReadAgain(chosenName);
    if (result != SaveResult::Written) return false;
    fileName_ = chosenName;
    MarkSaved();
    return true;
}

bool ProjectDocument::ReplaceFixtures(const std::vector<Fixture>& fixtures) {
    Project changed = edit_.project;
    changed.devices = fixtures;
    std::string savedAs;
    const SaveResult result = SaveProject(changed, SaveTarget::WorkingFile, prompts_, savedAs, workingFile_);
    if (result == SaveResult::Reload) ReadAgain(workingFile_);
    if (result != SaveResult::Written) return false;
    edit_.project.devices = fixtures;
    if (!savedAs.empty()) {  // the user put the project into a file of its own instead
        fileName_ = savedAs;
        saved_ = edit_.project;
        RememberProjectFile();
    }
    modified_ = !saved_ || edit_.project != *saved_;
    Tell(Change::Fixtures);
    return true;
}

void ProjectDocument::ReadAgain(const std::string& path) {
    if (path == workingFile_) {
        std::string unusedName;
        LoadProject(edit_.project, ProjectSource::WorkingFile, prompts_, unusedName, workingFile_);
    } else if (LoadProjectFile(edit_.project, path, prompts_, fileName_, workingFile_)) {
        saved_ = edit_.project;
    }
    modified_ = !saved_ || edit_.project != *saved_;
    Tell(Change::ReadAgain);
}

void ProjectDocument::Restore(const Project& project, const std::string& fileName, bool modified) {
    edit_.project = project;
    fileName_ = fileName;
    if (modified)
        saved_.reset();
    else
        saved_ = project;
    modified_ = !saved_ || edit_.project != *saved_;
    Tell(Change::Replaced);
}

void ProjectDocument::MarkSaved() {
    saved_ = edit_.project;
    modified_ = false;
    if (!fileName_.empty()) RememberProjectFile();
    // Also when the "*" was already off: a save may have given the project a new file name.
    Tell(Change::Mark);
}

void ProjectDocument::NoteChanged() {
    const bool modified = !saved_ || edit_.project != *saved_;
    if (modified == modified_) return;
    modified_ = modified;
    Tell(Change::Mark);
}

size_t ProjectDocument::Observe(std::function<void(Change)> observer) {
    observers_.emplace_back(nextObserver_, std::move(observer));
    return nextObserver_++;
}

void ProjectDocument::StopObserving(size_t id) {
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void ProjectDocument::Tell(Change change) {
    // A copy: an observer may stop observing from inside.
    const auto observers = observers_;
    for (const auto& o : observers) o.second(change);
}

}  // namespace zeridud
