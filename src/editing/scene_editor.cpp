/*
 * Edits one program's scene list and plays it as a preview. The faders' values live in a separate
 * working scene, so a typical operation commits that scene into the current entry, changes the
 * list and loads the new current entry back. A snapshot taken before the change goes on the undo
 * stack. The project takes the list only on a store or an export. Playback ticks change the same
 * state under the same edit lock, so methods ending in Locked need a caller that holds it, while
 * the ticker is stopped without it.
 */
#include "editing/scene_editor.h"

#include <algorithm>

#include "files/project_file.h"

namespace zeridud {

namespace {

// Scene time counts in units of 50 ms, 20 to the second and 1200 to the minute. An unknown tag
// gives 0, which the callers take as nothing to do.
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

// Time 1221 gives "1", "1" and "05": one minute, 21 left over, which is one second and one unit of
// five hundredths. Only the hundredths are padded.
void TimePanels(uint32_t time, std::string& minutes, std::string& seconds, std::string& hundredths) {
    minutes = std::to_string(time / 1200);
    seconds = std::to_string(time % 1200 / 20);
    const uint32_t h = time % 20 * 5;
    hundredths = (h < 10 ? "0" : "") + std::to_string(h);
}

SceneEditor::SceneEditor(EditorHost& host, std::unique_ptr<Ticker> playbackClock)
    : host_(host),
      edit_(host.Edit()),
      playbackClock_(playbackClock ? std::move(playbackClock) : std::make_unique<PeriodicTicker>()) {
    {
        auto lock = edit_.Lock();
        // No program opened yet: the scene the editor starts from is the live frame.
        if (lock.OpenedScenes().empty()) {
            lock.WorkingScene().time = DefaultSceneTime;
            lock.Scenes() = SceneList({}, lock.WorkingScene());
            // Recording the starting scene as opened keeps UnstoredEditsLocked from counting it as
            // an edit, although the project's slot is still empty.
            lock.OpenedScenes() = lock.Scenes().Scenes();
        }
        lock.Scenes().GoTo(0);
        LoadLocked(lock);
    }
    ResetCopyControls();
}

// The tick callback uses this object, so the clock has to stop before the members go.
SceneEditor::~SceneEditor() { playbackClock_->Stop(); }

void SceneEditor::Told(uint32_t more) {
    edit_.Feed().Tell(Changes::Of(Changes::Scenes | Changes::CurrentScene | Changes::EditorControls | more));
}

// During a playback fade the working scene's channels hold blended levels, not the scene's own
// values. Commits, undo snapshots and the display therefore take the scene from here instead of
// copying the working scene.
Scene SceneEditor::WorkingToStoreLocked(EditLock& lock) const {
    return lock.Played().OwnValues(lock.WorkingScene(), lock.Scenes().Current().channels);
}

void SceneEditor::CommitLocked(EditLock& lock) { lock.Scenes().Current() = WorkingToStoreLocked(lock); }

// Overwrites the working scene: fader values not committed or remembered beforehand are lost. The
// channels now come from the list, so they no longer count as levels held by a fade.
void SceneEditor::LoadLocked(EditLock& lock) {
    lock.WorkingScene() = lock.Scenes().Current();
    lock.Played().held = false;
}

// Wraps around: from the first of three scenes it goes to index 2. The commit has to come before
// GoTo, since it writes into whichever scene is current. `told` is declared ahead of the lock and
// so is destroyed after it.
void SceneEditor::PreviousScene() {
    const Telling told{*this};
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    CommitLocked(lock);
    const size_t i = scenes.CurrentIndex();
    scenes.GoTo(i == 0 ? scenes.Count() - 1 : i - 1);
    LoadLocked(lock);
}

void SceneEditor::NextScene() {
    const Telling told{*this};
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    CommitLocked(lock);
    const size_t i = scenes.CurrentIndex();
    scenes.GoTo(i + 1 >= scenes.Count() ? 0 : i + 1);
    LoadLocked(lock);
}

// Refused from Play until Stop has finished, as playback moves the current index itself.
void SceneEditor::ChooseScene(size_t index, SceneList::Pick how) {
    const Telling told{*this};
    if (playLocked_) return;
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    CommitLocked(lock);
    scenes.Choose(index, how);
    LoadLocked(lock);
}

void SceneEditor::ExtendSelection(int direction) {
    const Telling told{*this};
    if (playLocked_) return;
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    const size_t i = scenes.CurrentIndex();
    // Stops at either end instead of wrapping as PreviousScene and NextScene do, and returns
    // before anything is committed.
    if ((direction < 0 && i == 0) || (direction > 0 && i + 1 >= scenes.Count())) return;
    CommitLocked(lock);
    scenes.Choose(direction < 0 ? i - 1 : i + 1, SceneList::Pick::Range);
    LoadLocked(lock);
}

void SceneEditor::MoveSelectedScenes(size_t before) {
    const Telling told{*this};
    if (playLocked_) return;
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    CommitLocked(lock);
    // The move is tried on a copy, so a refused one leaves no undo step, and RememberLocked still
    // finds the old order in the list.
    SceneList moved = scenes;
    if (!moved.MoveSelected(before)) return;
    RememberLocked(lock);
    scenes = std::move(moved);
    LoadLocked(lock);
}

void SceneEditor::CopySelectedScenes() {
    const Telling told{*this};
    if (playLocked_) return;
    {
        auto lock = edit_.Lock();
        CommitLocked(lock);  // the current scene as the user sees it
        sceneClipboard = lock.Scenes().SelectedScenes();
    }
    ResetCopyControls();
    pasteEnabled = true;
}

// Makes one undo step, as copying records none. With a single scene the delete is refused and the
// cut amounts to a copy.
void SceneEditor::CutSelectedScenes() {
    CopySelectedScenes();
    DeleteSelectedScenes();
}

void SceneEditor::PasteAfterCurrent() {
    const Telling told{*this};
    if (playLocked_) return;
    if (sceneClipboard.empty()) return;
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    CommitLocked(lock);
    // Tested before RememberLocked, so a refused paste neither adds an undo step nor clears the
    // redo stack.
    if (scenes.Full()) return;
    RememberLocked(lock);
    scenes.InsertAfterCurrent(sceneClipboard);
    LoadLocked(lock);
}

void SceneEditor::DeleteSelectedScenes() {
    const Telling told{*this};
    if (playLocked_) return;
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    // A program keeps at least one scene, because the rest of the editor reads the current scene
    // without checking for an empty list.
    if (scenes.Count() <= 1) return;
    CommitLocked(lock);
    RememberLocked(lock);
    scenes.RemoveSelected();
    LoadLocked(lock);
}

void SceneEditor::AddScene() {
    const Telling told{*this};
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    if (scenes.Full()) return;
    // Remembering ahead of the commit loses nothing: CurrentLocked puts the fader values into the
    // snapshot itself.
    RememberLocked(lock);
    CommitLocked(lock);
    scenes.AppendCopyOfCurrent();
}

void SceneEditor::InsertScene() {
    const Telling told{*this};
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    if (scenes.Full()) return;
    RememberLocked(lock);
    // The fader values go into the new scene only. With no commit here, the scene that was being
    // edited keeps the values the list had for it.
    scenes.InsertBeforeCurrent(WorkingToStoreLocked(lock));
}

void SceneEditor::DeleteScene() {
    const Telling told{*this};
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    if (scenes.Count() <= 1) return;
    // The removed scene is not committed first, but its fader values survive in this snapshot, so
    // undo brings them back.
    RememberLocked(lock);
    scenes.GoTo(scenes.CurrentIndex());
    scenes.RemoveSelected();
    LoadLocked(lock);
}

void SceneEditor::NewProgram() {
    const Telling told{*this};
    // Has to come before the lock is taken: Stop waits for a tick under way, and that tick may
    // itself be waiting for the lock.
    if (playLocked_) Stop();
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    // The old scenes stay reachable by undo, and the project's slot keeps its contents until the
    // program is stored.
    RememberLocked(lock);
    lock.WorkingScene() = Scene{};
    lock.WorkingScene().time = DefaultSceneTime;
    lock.Played().held = false;
    scenes = SceneList({}, lock.WorkingScene());
}

// Changes the list and the working scene side by side instead of committing and loading, so fader
// values not yet committed stay as they are. With `global` the change goes to the whole program,
// otherwise to the selected scenes.
template <typename Change>
void SceneEditor::ChangeTimingLocked(EditLock& lock, bool global, Change change, StepKind kind) {
    RememberLocked(lock, kind);
    lock.Scenes().ForEach(!global, change);
    change(lock.WorkingScene());  // the current scene is always among them
}

void SceneEditor::TimeUp(int tag, bool global) {
    const Telling told{*this};
    const uint32_t step = TimeStep(tag);
    if (step == 0) return;
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    // Added in 64 bits, since a time read from a file may be huge: 4,294,967,290 + 20 would wrap
    // to 14 in 32 bits and pass the limit.
    const uint64_t raised = uint64_t{scenes.Current().time} + step;
    if (raised > MaxSceneTime) return;
    const auto t = static_cast<uint32_t>(raised);
    // Scenes get the current scene's new time, not a step of their own: with the current one going
    // from 100 to 120, a scene at 40 also becomes 120.
    ChangeTimingLocked(lock, global, [t](Scene& scene) { scene.time = t; });
}

void SceneEditor::TimeDown(int tag, bool global) {
    const Telling told{*this};
    const uint32_t step = TimeStep(tag);
    if (step == 0) return;
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    // A step of 20 takes 30 to 10 but leaves 20 at 20. That unchanged time is still given to the
    // other scenes concerned.
    uint32_t t = scenes.Current().time;
    if (t > step) t -= step;  // a step that would reach 0 is refused, the rest still applies
    ChangeTimingLocked(lock, global, [t](Scene& scene) { scene.time = t; });
}

bool SceneEditor::SetTime(uint32_t time, bool global) {
    const Telling told{*this};
    // Zero and times above the limit are turned down before an undo step is made.
    if (time == 0 || time > MaxSceneTime) return false;
    auto lock = edit_.Lock();
    ChangeTimingLocked(lock, global, [time](Scene& scene) { scene.time = time; });
    return true;
}

bool SceneEditor::TapTime(TapTempo::Clock::time_point now, bool global) {
    const Telling told{*this};
    // The taps of one count are one step: undo goes back to the time before the first of them.
    const bool continuing = tapTempo_.Continues(now);
    const std::optional<uint32_t> time = tapTempo_.Tap(now);
    auto lock = edit_.Lock();
    // Without this, a new count on the same scene would still match the Taps kind in
    // RememberLocked and join the previous count's undo step.
    if (!continuing) lastStepKind_ = StepKind::Command;
    if (!time) return false;
    ChangeTimingLocked(
        lock, global, [t = *time](Scene& scene) { scene.time = t; }, StepKind::Taps);
    return true;
}

void SceneEditor::SetFade(bool ticked, bool global) {
    const Telling told{*this};
    auto lock = edit_.Lock();
    const uint8_t fade = ticked ? FadeOn : 0;
    ChangeTimingLocked(lock, global, [fade](Scene& scene) { scene.fade = fade; });
    // Stores the fader values along with the flag, which the time changes do not do.
    CommitLocked(lock);
}

void SceneEditor::ResetCopyControls() { copyRangeOpen = false; }

void SceneEditor::OpenCopyRange() {
    const Telling told{*this};
    copyFrom = 0;
    {
        auto lock = edit_.Lock();
        // The range starts as everything up to the current scene. Both ends are zero-based indexes
        // and both are included.
        copyTo = static_cast<int32_t>(lock.Scenes().CurrentIndex());
    }
    copyRangeOpen = true;
    pasteEnabled = false;
}

void SceneEditor::CloseCopyRange() {
    const Telling told{*this};
    if (!copyRangeOpen) return;
    ResetCopyControls();
    // Paste stays off during playback, and while there is nothing to paste.
    pasteEnabled = !sceneClipboard.empty() && !playLocked_;
}

void SceneEditor::CopyFromDown() {
    const Telling told{*this};
    if (copyFrom > 0) copyFrom -= 1;
}

void SceneEditor::CopyFromUp() {
    const Telling told{*this};
    const size_t count = edit_.Lock().Scenes().Count();
    if (copyFrom + 1 < static_cast<int64_t>(count)) copyFrom += 1;
    // Keeps the range in order by pushing its end along: in a program of five, 3 to 3 becomes 4 to
    // 4.
    if (copyFrom > copyTo) copyTo = copyFrom;
}

void SceneEditor::CopyToDown() {
    const Telling told{*this};
    if (copyTo > 0) copyTo -= 1;
    // The start is pulled down the same way, 2 to 2 becoming 1 to 1.
    if (copyFrom > copyTo) copyFrom = copyTo;
}

void SceneEditor::CopyToUp() {
    const Telling told{*this};
    const size_t count = edit_.Lock().Scenes().Count();
    // Raising the end cannot put the range out of order, so `copyFrom` needs no adjusting.
    if (copyTo < MaxScenesPerProgram && copyTo + 1 < static_cast<int64_t>(count)) copyTo += 1;
}

// Clips the range to the list as it is now: 1 to 7 with five scenes left copies indexes 1 to 4.
void SceneEditor::TakeCopy() {
    const Telling told{*this};
    sceneClipboard.clear();
    {
        auto lock = edit_.Lock();
        SceneList& scenes = lock.Scenes();
        CommitLocked(lock);  // the current scene as the user sees it, not as last stored
        // Scenes deleted since the range was opened are simply not there to copy.
        for (int64_t i = std::max(copyFrom, 0); i <= copyTo && i < static_cast<int64_t>(scenes.Count()); ++i)
            sceneClipboard.push_back(scenes[static_cast<size_t>(i)]);
    }
    ResetCopyControls();
    pasteEnabled = true;
}

void SceneEditor::Paste() {
    const Telling told{*this};
    {
        auto lock = edit_.Lock();
        SceneList& scenes = lock.Scenes();
        RememberLocked(lock);
        CommitLocked(lock);
        scenes.PasteBeforeCurrent(sceneClipboard);
        // The paste may leave another scene current, so the working scene is fetched again.
        LoadLocked(lock);
    }
    ResetCopyControls();
}

// Takes and releases the lock by itself, so the file work and prompts that follow in Store and
// Export do not hold up playback.
void SceneEditor::StoreIntoProject() {
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    CommitLocked(lock);
    edit_.project.programs[static_cast<size_t>(lock.CurrentProgram())].scenes = scenes.Scenes();
    // The stored list becomes the state that later edits are compared with.
    lock.OpenedScenes() = scenes.Scenes();
}

void SceneEditor::Store() {
    const Telling told{*this};
    // An unchanged program (an empty slot's starting scene too) changes nothing in the project.
    if (!UnstoredEdits()) return;
    StoreIntoProject();
    std::string unusedProjectName;
    if (SaveProject(edit_.project, SaveTarget::WorkingFile, host_.Prompts(), unusedProjectName,
                    host_.WorkingFile()) == SaveResult::Reload)
        host_.ReadWorkingFileAgain();
    host_.MarkProjectModified();
}

void SceneEditor::Export() {
    const Telling told{*this};
    // Stored without asking whether there are edits, so the exported program includes the latest
    // fader values. The project keeps them even if the export then comes to nothing.
    StoreIntoProject();
    std::string unusedProjectName;
    SaveProject(edit_.project, SaveTarget::WorkingFile, host_.Prompts(), unusedProjectName,
                host_.WorkingFile());
    ExportProgram(edit_.project, edit_.CurrentProgram(), host_.Prompts());
}

void SceneEditor::Import() {
    const Telling told{*this};
    // The dialog runs without the lock: playback goes on meanwhile. The imported program is an edit
    // like any other: the project takes it at the editor's save.
    Project imported;
    const bool read = ImportProgram(imported, 0, host_.Prompts());
    // A failed or cancelled import leaves the list, the undo history and a running playback as
    // they were.
    if (!read) return;
    if (playLocked_) Stop();
    auto lock = edit_.Lock();
    SceneList& scenes = lock.Scenes();
    RememberLocked(lock);
    // An imported program without scenes keeps the scene on the lights, as an empty slot does.
    Scene fallback = WorkingToStoreLocked(lock);
    fallback.time = DefaultSceneTime;
    scenes = SceneList(std::move(imported.programs[0].scenes), fallback);
    LoadLocked(lock);
}

bool SceneEditor::HasUnstoredEdits() { return UnstoredEdits().has_value(); }

std::optional<ProgramEdits> SceneEditor::UnstoredEdits() {
    auto lock = edit_.Lock();
    return UnstoredEditsLocked(lock);
}

// Builds the list as a commit would leave it, without touching the real one, and compares
// contents. A fader moved and put back therefore counts as no edit.
std::optional<ProgramEdits> SceneEditor::UnstoredEditsLocked(EditLock& lock) const {
    const SceneList& scenes = lock.Scenes();
    std::vector<Scene> shown = scenes.Scenes();
    shown[scenes.CurrentIndex()] = WorkingToStoreLocked(lock);
    // The second comparison covers a slot that is empty in the project but was given a starting
    // scene when opened.
    if (shown == edit_.project.programs[static_cast<size_t>(lock.CurrentProgram())].scenes ||
        shown == lock.OpenedScenes())
        return std::nullopt;
    return ProgramEdits{lock.CurrentProgram(), std::move(shown),
                        static_cast<uint32_t>(scenes.CurrentIndex())};
}

void SceneEditor::RestoreEdits(const ProgramEdits& edits) {
    const Telling told{*this};
    auto lock = edit_.Lock();
    // Edits kept for another program would overwrite the wrong list, and a list without scenes has
    // no current one to load.
    if (edits.scenes.empty() || edits.program != lock.CurrentProgram()) return;
    SceneList restored(edits.scenes, Scene{});
    restored.GoTo(edits.sceneIndex);
    ApplyLocked(lock, {edits.program, std::move(restored)});
}

bool SceneEditor::ConfirmLeave() {
    if (!HasUnstoredEdits()) return true;
    int32_t program;
    {
        // Released again before the question is asked, so playback is not blocked while the dialog
        // is open.
        auto lock = edit_.Lock();
        program = lock.CurrentProgram();
    }
    switch (host_.Prompts().AskYesNoCancel(Say(Said::ProgramHasUnsavedEdits, {program + 1}))) {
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
    const Telling told{*this};
    auto lock = edit_.Lock();
    // A copy, taken before SelectProgram can replace the opened scenes.
    const std::vector<Scene> opened = lock.OpenedScenes();
    lock.SelectProgram(lock.CurrentProgram());
    // A slot that was empty when opened goes back to the scene it was given then.
    if (edit_.project.programs[static_cast<size_t>(lock.CurrentProgram())].scenes.empty() && !opened.empty())
        lock.Scenes() = SceneList(opened, Scene{});
    lock.OpenedScenes() = lock.Scenes().Scenes();
    // The dropped edits are gone for good: no undo brings them back, and no later fader move joins
    // a step from before.
    undo_.clear();
    redo_.clear();
    lastStepKind_ = StepKind::Command;
    LoadLocked(lock);
}

// Copies the whole list with its current index and puts the fader values in the copy, leaving the
// real list uncommitted.
SceneEditor::Step SceneEditor::CurrentLocked(EditLock& lock) const {
    Step step{lock.CurrentProgram(), lock.Scenes()};
    step.scenes.Current() = WorkingToStoreLocked(lock);
    return step;
}

void SceneEditor::DropOtherProgramsHistoryLocked(EditLock& lock) {
    // Another project was read: none of the steps belong to it.
    if (historyGeneration_ != lock.ProjectGeneration()) {
        undo_.clear();
        redo_.clear();
        historyGeneration_ = lock.ProjectGeneration();
        return;
    }
    // The main window switched programs: the steps of the old one mean nothing here.
    auto other = [&](const Step& s) { return s.program != lock.CurrentProgram(); };
    // Looking at the newest step is enough: steps are pushed only after this check, so one stack
    // never mixes programs.
    if (!undo_.empty() && other(undo_.back())) undo_.clear();
    if (!redo_.empty() && other(redo_.back())) redo_.clear();
}

// Has to run before the change, as the snapshot is what undo returns to. Of ten fader moves in a
// row on one scene, the first pushes a step and the other nine return early.
void SceneEditor::RememberLocked(EditLock& lock, StepKind kind) {
    DropOtherProgramsHistoryLocked(lock);
    // Fader moves on one scene are one step, however many values they change; so are the taps of one
    // count.
    if (kind != StepKind::Command && kind == lastStepKind_ && !undo_.empty() &&
        undo_.back().scenes.CurrentIndex() == lock.Scenes().CurrentIndex())
        return;
    constexpr size_t Limit = 200;
    // At 200 steps the oldest makes way, which bounds the memory taken by these full copies of the
    // list.
    if (undo_.size() >= Limit) undo_.erase(undo_.begin());
    undo_.push_back(CurrentLocked(lock));
    // Steps undone earlier no longer follow from the changed state. The early return above needs
    // no such clearing: an undo or redo resets the step kind, so a joined move finds the redo
    // stack already empty.
    redo_.clear();
    lastStepKind_ = kind;
}

void SceneEditor::ApplyLocked(EditLock& lock, const Step& step) {
    lock.Scenes() = step.scenes;
    LoadLocked(lock);
    // The next fader move then starts a step of its own instead of joining one from before the
    // undo.
    lastStepKind_ = StepKind::Command;
}

void SceneEditor::BeforeValuesChange() {
    if (playing_) return;
    auto lock = edit_.Lock();
    RememberLocked(lock, StepKind::Values);
}

void SceneEditor::EndValuesStep() {
    auto lock = edit_.Lock();
    // Only a fader step is closed; a tap count in progress goes on as one step.
    if (lastStepKind_ == StepKind::Values) lastStepKind_ = StepKind::Command;
}

void SceneEditor::Undo() { StepThroughHistory(undo_, redo_); }

void SceneEditor::Redo() { StepThroughHistory(redo_, undo_); }

void SceneEditor::StepThroughHistory(std::vector<Step>& from, std::vector<Step>& to) {
    const Telling told{*this};
    if (playing_) return;
    auto lock = edit_.Lock();
    DropOtherProgramsHistoryLocked(lock);
    if (from.empty()) return;
    // The present state is saved before ApplyLocked overwrites it. With A and B on the undo stack
    // and C shown, undo shows B and moves C to the redo stack.
    to.push_back(CurrentLocked(lock));
    ApplyLocked(lock, from.back());
    from.pop_back();
}

bool SceneEditor::CanUndo() {
    auto lock = edit_.Lock();
    // Stale steps are dropped first, so undo is not offered for a program or project that has been
    // left.
    DropOtherProgramsHistoryLocked(lock);
    return !undo_.empty();
}

bool SceneEditor::CanRedo() {
    auto lock = edit_.Lock();
    DropOtherProgramsHistoryLocked(lock);
    return !redo_.empty();
}

void SceneEditor::Play() {
    {
        auto lock = edit_.Lock();
        // Playback reads its scenes from the list, so the fader values have to be there before the
        // first tick.
        CommitLocked(lock);
        // Makes the first tick start at scene 0 whichever scene is current. It is set before the
        // clock starts, so that tick cannot miss it.
        startRequest_ = true;
        playing_ = true;
    }
    playLocked_ = true;
    pasteEnabled = false;
    playbackClock_->Start([this] { OnPlaybackTick(); }, PlaybackPeriodMs);
    Told(Changes::Playback);
}

void SceneEditor::Stop() {
    // Cleared first, so a tick still waiting for the lock finds it false and changes nothing.
    playing_ = false;
    // Without the lock: a step under way finishes first, and none comes after.
    playbackClock_->Stop();
    {
        auto lock = edit_.Lock();
        // With the clock stopped no tick can move the list on again, and the load replaces any
        // blended levels left by a fade.
        lock.Scenes().GoTo(0);
        LoadLocked(lock);
    }
    playLocked_ = false;
    pasteEnabled = !sceneClipboard.empty();
    Told(Changes::Playback);
}

SceneDisplay SceneEditor::Display() {
    SceneDisplay shown;
    {
        // Guarded state is copied under a single lock, so the time, the scene list and the frame
        // shown belong to the same moment.
        auto lock = edit_.Lock();
        const SceneList& scenes = lock.Scenes();
        TimePanels(scenes.Current().time, shown.minutes, shown.seconds, shown.hundredths);
        shown.fade = lock.WorkingScene().fade == FadeOn;
        shown.step = std::to_string(scenes.CurrentIndex() + 1);
        shown.count = std::to_string(scenes.Count());
        // "*": the program has changes its save has not stored into the project yet.
        shown.caption = Say(UnstoredEditsLocked(lock) ? Said::EditingProgramChanged : Said::EditingProgram,
                            {lock.CurrentProgram() + 1});
        shown.scenes = scenes;
        // The current tile shows what the faders have made of the scene, before it is committed.
        shown.scenes.Current() = WorkingToStoreLocked(lock);
        shown.frame = lock.WorkingScene().channels;
    }
    // Summed in 64 bits: two scenes of 3,000,000,000 from a file already exceed 32.
    uint64_t total = 0;
    for (const Scene& scene : shown.scenes.Scenes()) total += scene.time;
    shown.summary =
        SayCount(Said::ProgramSummary, static_cast<int64_t>(shown.scenes.Count()), {SceneTimeText(total)});
    shown.playing = playing_;
    shown.noFixtures = edit_.project.devices.empty();
    return shown;
}

void SceneEditor::OnPlaybackTick() {
    // Spares taking the lock once playback has been stopped.
    if (!playing_) return;
    size_t before = 0;
    size_t after = 0;
    {
        auto lock = edit_.Lock();
        // Checked again under the lock: a "Stop" that cleared it has finished.
        if (!playing_) return;
        // Compared so that ticks within a scene announce no scene change: in a program of several
        // scenes, one of time 20 lasts 40 ticks and only the last moves the index.
        before = lock.Scenes().CurrentIndex();
        PlaybackStep(lock, playback_, startRequest_);
        after = lock.Scenes().CurrentIndex();
    }
    // The frame tells itself at the unlock; the scene being played only when it moved on.
    if (after != before) edit_.Feed().Tell(Changes::Of(Changes::CurrentScene | Changes::Playback));
}

}  // namespace zeridud
