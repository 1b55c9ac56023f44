#include "editing/scene_editor.h"

#include <algorithm>

#include "files/project_file.h"

namespace zeridud {

namespace {

uint32_t TimeStep(int tag) {
    switch (tag) {
        case SceneEditor::MinuteTag:
            return 1200;
        case SceneEditor::SecondTag:
            return 20;
        case SceneEditor::TickTag:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

void TimePanels(uint32_t time, std::string& minutes, std::string& seconds, std::string& hundredths) {
    minutes = std::to_string(time / 1200);
    seconds = std::to_string(time % 1200 / 20);
    const uint32_t h = time % 20 * 5;
    hundredths = (h < 10 ? "0" : "") + std::to_string(h);
}

SceneEditor::SceneEditor(EditorHost& host) : host_(host), edit_(host.Edit()) {
    {
        auto lock = edit_.Lock();
        edit_.sceneIndex = 0;
        if (edit_.editScenes.empty()) {
            edit_.workingScene.time = DefaultSceneTime;
            edit_.editScenes.push_back(edit_.workingScene);
            edit_.openedScenes = edit_.editScenes;
        }
    }
    ResetCopyControls();
}

Scene SceneEditor::WorkingToStoreLocked() const {
    return SceneOwnValues(edit_.workingScene, playback_, edit_.editScenes[edit_.sceneIndex].channels);
}

void SceneEditor::CommitLocked() { edit_.editScenes[edit_.sceneIndex] = WorkingToStoreLocked(); }

void SceneEditor::LoadLocked() {
    edit_.workingScene = edit_.editScenes[edit_.sceneIndex];
    playback_.holdsPlayedLevels = false;
}

void SceneEditor::PreviousScene() {
    auto lock = edit_.Lock();
    RestoreSceneLocked(edit_, playback_);
    CommitLocked();
    edit_.sceneIndex = edit_.sceneIndex == 0 ? CountLocked() - 1 : edit_.sceneIndex - 1;
    LoadLocked();
}

void SceneEditor::NextScene() {
    auto lock = edit_.Lock();
    RestoreSceneLocked(edit_, playback_);
    CommitLocked();
    edit_.sceneIndex = edit_.sceneIndex + 1 >= CountLocked() ? 0 : edit_.sceneIndex + 1;
    LoadLocked();
}

void SceneEditor::AddScene() {
    auto lock = edit_.Lock();
    RestoreSceneLocked(edit_, playback_);
    if (CountLocked() >= MaxScenesPerProgram) return;
    RememberLocked();
    CommitLocked();
    const Scene copy = edit_.editScenes[edit_.sceneIndex];
    edit_.editScenes.push_back(copy);
    edit_.sceneIndex = static_cast<uint32_t>(CountLocked() - 1);
}

void SceneEditor::InsertScene() {
    auto lock = edit_.Lock();
    RestoreSceneLocked(edit_, playback_);
    if (CountLocked() >= MaxScenesPerProgram) return;
    RememberLocked();
    const Scene copy = WorkingToStoreLocked();
    edit_.editScenes.insert(edit_.editScenes.begin() + edit_.sceneIndex, copy);
    edit_.sceneIndex += 1;
}

void SceneEditor::DeleteScene() {
    auto lock = edit_.Lock();
    RestoreSceneLocked(edit_, playback_);
    if (edit_.sceneIndex >= CountLocked() || CountLocked() <= 1) return;
    RememberLocked();
    edit_.editScenes.erase(edit_.editScenes.begin() + edit_.sceneIndex);
    if (edit_.sceneIndex >= CountLocked()) edit_.sceneIndex = static_cast<uint32_t>(CountLocked() - 1);
    LoadLocked();
}

void SceneEditor::NewProgram() {
    auto lock = edit_.Lock();
    playing = false;
    stopRequest = true;
    RestoreSceneLocked(edit_, playback_);
    RememberLocked();
    edit_.editScenes.resize(1);
    edit_.workingScene = Scene{};
    edit_.workingScene.time = DefaultSceneTime;
    playback_.holdsPlayedLevels = false;
    edit_.sceneIndex = 0;
    CommitLocked();
}

void SceneEditor::TimeUp(int tag, bool global) {
    const uint32_t step = TimeStep(tag);
    if (step == 0) return;
    auto lock = edit_.Lock();
    RestoreSceneLocked(edit_, playback_);
    const uint64_t raised = uint64_t{edit_.editScenes[edit_.sceneIndex].time} + step;
    if (raised > MaxSceneTime) return;
    RememberLocked();
    const auto t = static_cast<uint32_t>(raised);
    edit_.workingScene.time = t;
    edit_.editScenes[edit_.sceneIndex].time = t;
    if (global)
        for (auto& scene : edit_.editScenes) scene.time = t;
}

void SceneEditor::TimeDown(int tag, bool global) {
    const uint32_t step = TimeStep(tag);
    if (step == 0) return;
    auto lock = edit_.Lock();
    RestoreSceneLocked(edit_, playback_);
    RememberLocked();
    uint32_t t = edit_.editScenes[edit_.sceneIndex].time;
    if (t > step) t -= step;  // a step that would reach 0 is refused, the rest still applies
    edit_.workingScene.time = t;
    edit_.editScenes[edit_.sceneIndex].time = t;
    if (global)
        for (auto& scene : edit_.editScenes) scene.time = t;
}

bool SceneEditor::SetTime(uint32_t time, bool global) {
    if (time == 0 || time > MaxSceneTime) return false;
    auto lock = edit_.Lock();
    RestoreSceneLocked(edit_, playback_);
    RememberLocked();
    edit_.workingScene.time = time;
    edit_.editScenes[edit_.sceneIndex].time = time;
    if (global)
        for (auto& scene : edit_.editScenes) scene.time = time;
    return true;
}

void SceneEditor::SetFade(bool ticked, bool global) {
    auto lock = edit_.Lock();
    RestoreSceneLocked(edit_, playback_);
    RememberLocked();
    const uint8_t fade = ticked ? FadeOn : 0;
    edit_.workingScene.fade = fade;
    if (global)
        for (auto& scene : edit_.editScenes) scene.fade = fade;
    CommitLocked();
}

void SceneEditor::ResetCopyControls() { copyRangeOpen = false; }

void SceneEditor::OpenCopyRange() {
    copyFrom = 0;
    {
        auto lock = edit_.Lock();
        RestoreSceneLocked(edit_, playback_);
        copyTo = static_cast<int32_t>(edit_.sceneIndex);
    }
    copyRangeOpen = true;
    pasteEnabled = false;
}

void SceneEditor::CopyFromDown() {
    if (copyFrom > 0) copyFrom -= 1;
}

void SceneEditor::CopyFromUp() {
    size_t count;
    {
        auto lock = edit_.Lock();
        count = CountLocked();
    }
    if (copyFrom + 1 < static_cast<int64_t>(count)) copyFrom += 1;
    if (copyFrom > copyTo) copyTo = copyFrom;
}

void SceneEditor::CopyToDown() {
    if (copyTo > 0) copyTo -= 1;
    if (copyFrom > copyTo) copyFrom = copyTo;
}

void SceneEditor::CopyToUp() {
    size_t count;
    {
        auto lock = edit_.Lock();
        count = CountLocked();
    }
    if (copyTo < MaxScenesPerProgram && copyTo + 1 < static_cast<int64_t>(count)) copyTo += 1;
}

void SceneEditor::TakeCopy() {
    sceneClipboard.clear();
    {
        auto lock = edit_.Lock();
        RestoreSceneLocked(edit_, playback_);
        CommitLocked();  // the current scene as the user sees it, not as last stored
        // Scenes deleted since the range was opened are simply not there to copy.
        for (int64_t i = std::max(copyFrom, 0); i <= copyTo && i < static_cast<int64_t>(CountLocked()); ++i)
            sceneClipboard.push_back(edit_.editScenes[static_cast<size_t>(i)]);
    }
    ResetCopyControls();
    pasteEnabled = true;
}

void SceneEditor::Paste() {
    {
        auto lock = edit_.Lock();
        RestoreSceneLocked(edit_, playback_);
        RememberLocked();
        CommitLocked();
        auto& scenes = edit_.editScenes;
        for (const Scene& scene : sceneClipboard) {
            if (scenes.size() >= MaxScenesPerProgram) continue;
            if (edit_.sceneIndex + 1 < scenes.size())
                scenes.insert(scenes.begin() + edit_.sceneIndex, scene);
            else
                scenes.push_back(scene);
            edit_.sceneIndex += 1;
        }
        edit_.sceneIndex = static_cast<uint32_t>(scenes.size() - 1);
        LoadLocked();
    }
    ResetCopyControls();
}

void SceneEditor::StoreIntoProject() {
    auto lock = edit_.Lock();
    RestoreSceneLocked(edit_, playback_);
    CommitLocked();
    edit_.project.programs[static_cast<size_t>(edit_.currentProgram)].scenes = edit_.editScenes;
    edit_.openedScenes = edit_.editScenes;
}

void SceneEditor::Store() {
    StoreIntoProject();
    std::string unusedProjectName;
    SaveProject(edit_.project, false, host_.Prompts(), unusedProjectName, host_.WorkingFile());
    host_.MarkProjectModified();
}

void SceneEditor::Export() {
    StoreIntoProject();
    std::string unusedProjectName;
    SaveProject(edit_.project, false, host_.Prompts(), unusedProjectName, host_.WorkingFile());
    ExportProgram(edit_.project, edit_.currentProgram, host_.Prompts());
}

void SceneEditor::Import() {
    // The dialog runs without the lock: playback goes on meanwhile. The imported program is an edit
    // like any other: the project takes it at "Zapisz".
    Project imported;
    const bool read = ImportProgram(imported, 0, host_.Prompts());
    auto lock = edit_.Lock();
    if (!read) {
        RestoreSceneLocked(edit_, playback_);
        return;
    }
    playing = false;
    RememberLocked();
    edit_.editScenes = std::move(imported.programs[0].scenes);
    edit_.sceneIndex = 0;
    if (!RestoreSceneLocked(edit_, playback_)) LoadLocked();
}

bool SceneEditor::HasUnstoredEdits() { return UnstoredEdits().has_value(); }

std::optional<ProgramEdits> SceneEditor::UnstoredEdits() {
    auto lock = edit_.Lock();
    if (edit_.editScenes.empty() || edit_.sceneIndex >= CountLocked()) return std::nullopt;
    std::vector<Scene> shown = edit_.editScenes;
    shown[edit_.sceneIndex] = WorkingToStoreLocked();
    if (shown == edit_.project.programs[static_cast<size_t>(edit_.currentProgram)].scenes ||
        shown == edit_.openedScenes)
        return std::nullopt;
    return ProgramEdits{edit_.currentProgram, std::move(shown), edit_.sceneIndex};
}

void SceneEditor::RestoreEdits(const ProgramEdits& edits) {
    auto lock = edit_.Lock();
    if (edits.scenes.empty() || edits.program != edit_.currentProgram) return;
    RestoreSceneLocked(edit_, playback_);
    const auto last = static_cast<uint32_t>(edits.scenes.size() - 1);
    ApplyLocked({edits.program, edits.scenes, std::min(edits.sceneIndex, last)});
}

bool SceneEditor::ConfirmLeave() {
    if (!HasUnstoredEdits()) return true;
    int32_t program;
    {
        auto lock = edit_.Lock();
        program = edit_.currentProgram;
    }
    switch (host_.Prompts().AskYesNoCancel("Program " + std::to_string(program + 1) +
                                           " ma zmiany, które nie zostały zapisane. Zapisać je?")) {
        case UiPrompts::Answer::Yes:
            Store();
            return true;
        case UiPrompts::Answer::No:
            Revert();
            return true;
        case UiPrompts::Answer::Cancel:
            break;
    }
    return false;
}

void SceneEditor::Revert() {
    auto lock = edit_.Lock();
    const std::vector<Scene> opened = edit_.openedScenes;
    edit_.SelectProgramLocked(edit_.currentProgram);
    if (edit_.editScenes.empty()) edit_.editScenes = edit_.openedScenes = opened;
    RestoreSceneLocked(edit_, playback_);
    LoadLocked();
}

SceneEditor::Step SceneEditor::CurrentLocked() const {
    Step step{edit_.currentProgram, edit_.editScenes, edit_.sceneIndex};
    if (step.sceneIndex < step.scenes.size()) step.scenes[step.sceneIndex] = WorkingToStoreLocked();
    return step;
}

void SceneEditor::DropOtherProgramsHistoryLocked() {
    // Another project was read: none of the steps belong to it.
    if (historyGeneration_ != edit_.projectGeneration) {
        undo_.clear();
        redo_.clear();
        historyGeneration_ = edit_.projectGeneration;
        return;
    }
    // The main window switched programs: the steps of the old one mean nothing here.
    auto other = [&](const Step& s) { return s.program != edit_.currentProgram; };
    if (!undo_.empty() && other(undo_.back())) undo_.clear();
    if (!redo_.empty() && other(redo_.back())) redo_.clear();
}

void SceneEditor::RememberLocked(bool valueEdit) {
    DropOtherProgramsHistoryLocked();
    // Fader moves on one scene are one step, however many values they change.
    if (valueEdit && lastStepWasValueEdit_ && !undo_.empty() && undo_.back().sceneIndex == edit_.sceneIndex)
        return;
    constexpr size_t Limit = 200;
    if (undo_.size() >= Limit) undo_.erase(undo_.begin());
    undo_.push_back(CurrentLocked());
    redo_.clear();
    lastStepWasValueEdit_ = valueEdit;
}

void SceneEditor::ApplyLocked(const Step& step) {
    edit_.editScenes = step.scenes;
    edit_.sceneIndex = step.sceneIndex;
    LoadLocked();
    lastStepWasValueEdit_ = false;
}

void SceneEditor::BeforeValuesChange() {
    if (playing) return;
    auto lock = edit_.Lock();
    if (RestoreSceneLocked(edit_, playback_)) LoadLocked();
    RememberLocked(true);
}

void SceneEditor::Undo() { StepThroughHistory(undo_, redo_); }

void SceneEditor::Redo() { StepThroughHistory(redo_, undo_); }

void SceneEditor::StepThroughHistory(std::vector<Step>& from, std::vector<Step>& to) {
    if (playing) return;
    auto lock = edit_.Lock();
    DropOtherProgramsHistoryLocked();
    if (from.empty()) return;
    to.push_back(CurrentLocked());
    ApplyLocked(from.back());
    from.pop_back();
}

bool SceneEditor::CanUndo() {
    auto lock = edit_.Lock();
    DropOtherProgramsHistoryLocked();
    return !undo_.empty();
}

bool SceneEditor::CanRedo() {
    auto lock = edit_.Lock();
    DropOtherProgramsHistoryLocked();
    return !redo_.empty();
}

void SceneEditor::Play() {
    {
        auto lock = edit_.Lock();
        RestoreSceneLocked(edit_, playback_);
        CommitLocked();
        playing = true;
        startRequest = true;
    }
    playLocked = true;
    pasteEnabled = false;
}

void SceneEditor::Stop() {
    {
        auto lock = edit_.Lock();
        playing = false;
        stopRequest = true;
    }
    playLocked = false;
    pasteEnabled = !sceneClipboard.empty();
}

SceneDisplay SceneEditor::DisplayTick() {
    SceneDisplay shown;
    {
        auto lock = edit_.Lock();
        RestoreSceneLocked(edit_, playback_);
        if (stopRequest.exchange(false)) {
            edit_.sceneIndex = 0;
            LoadLocked();
        }
        TimePanels(edit_.editScenes[edit_.sceneIndex].time, shown.minutes, shown.seconds, shown.hundredths);
        shown.fade = edit_.workingScene.fade == FadeOn;
        shown.step = std::to_string(edit_.sceneIndex + 1);
        shown.count = std::to_string(CountLocked());
        shown.caption = "Edycja programu: " + std::to_string(edit_.currentProgram + 1);
    }
    host_.RefreshVisualiser();
    host_.RefreshFaders();
    return shown;
}

void SceneEditor::OnPlaybackTick() {
    if (!playing) return;
    auto lock = edit_.Lock();
    // Checked again under the lock: a program switch or "Stop" that cleared it has finished.
    if (playing) PlaybackStep(edit_, playback_, startRequest);
}

}  // namespace zeridud
