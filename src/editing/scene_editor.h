#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/editor_host.h"
#include "editing/playback.h"
#include "editing/scene_time.h"
#include "model/scene_list.h"
#include "model/show_model.h"
#include "platform/ticker.h"

namespace zeridud {

// What the editor window shows.
struct SceneDisplay {
    std::string minutes;     // minutesPanel
    std::string seconds;     // secondsPanel
    std::string hundredths;  // hundredthsPanel, "00" .. "95"
    bool fade = false;       // fadeCheck
    std::string step;        // current scene, 1-based
    std::string count;       // sceneCountLabel
    Report caption;
    SceneList scenes;      // as the timeline shows them, the current one as it would be stored
    bool playing = false;  // the current scene is the one being played
    Report summary;        // the count of scenes and the whole program's time
    std::array<uint8_t, ChannelCount> frame{};  // on the lights
    bool noFixtures = false;                    // the venue has none: nothing lights up yet

    bool operator==(const SceneDisplay&) const = default;
};

// The time panels of a scene time in 50 ms units.
void TimePanels(uint32_t time, std::string& minutes, std::string& seconds, std::string& hundredths);

// The program editor's logic: every command of the editor window on the main window's edit state,
// and preview playback on a clock of its own. Commands run on the user-interface thread, playback
// steps on the clock's thread; both take the edit state's lock around every use of the scenes and
// workingScene, and nothing slow (files, dialogs, a view's repaint) happens under it. Each command
// tells the edit state's feed what it changed. Time and fade go to every selected scene, or with
// `global` to every scene of the program.
class SceneEditor {
public:
    // Time steps selected by the up/down buttons' Tag.
    enum TimeTag { MinuteTag = 1, SecondTag = 2, TickTag = 3 };
    static constexpr unsigned PlaybackPeriodMs = 25;

    // Playback steps on `playbackClock` (a real-time timer thread when null) while it plays.
    explicit SceneEditor(EditorHost& host, std::unique_ptr<Ticker> playbackClock = nullptr);
    ~SceneEditor();  // playback's clock stops first
    SceneEditor(const SceneEditor&) = delete;
    SceneEditor& operator=(const SceneEditor&) = delete;

    // Where the project and the prompts come from, and whom a shown scene is told to.
    EditorHost& Host() { return host_; }

    void PreviousScene();  // wraps to the last scene
    void NextScene();      // wraps to the first scene
    void AddScene();       // appends a copy of the current scene and moves to it
    void InsertScene();    // a copy goes in front, the current scene moves one place on
    void DeleteScene();    // never the last scene left
    void NewProgram();     // one blank scene

    // The timeline: a click goes to a scene as the arrows do, Ctrl and Shift pick more of them. Like
    // the arrows, these do nothing while "Play" holds the controls.
    void ChooseScene(size_t index, SceneList::Pick how);
    // Shift+Left/Right: the selection grows or shrinks by the scene before or after the current one.
    void ExtendSelection(int direction);
    // A drag of the selected scenes in front of the scene at `before` (the count for the end).
    void MoveSelectedScenes(size_t before);
    void CutSelectedScenes();     // Ctrl+X
    void CopySelectedScenes();    // Ctrl+C, while the copy range is closed
    void PasteAfterCurrent();     // Ctrl+V
    void DeleteSelectedScenes();  // Delete: never the last scene left

    void TimeUp(int tag, bool global);
    void TimeDown(int tag, bool global);
    // A time typed or tapped in (50 ms units, 1 to MaxSceneTime), to this scene or every scene;
    // false, changing nothing, outside those limits.
    bool SetTime(uint32_t time, bool global);
    // The interval between the last taps as the time; false until two taps are in.
    bool TapTime(TapTempo::Clock::time_point now, bool global);
    void SetFade(bool ticked, bool global);

    void OpenCopyRange();   // shows the range controls
    void CloseCopyRange();  // Esc
    void CopyFromUp();
    void CopyFromDown();
    void CopyToUp();
    void CopyToDown();
    void TakeCopy();  // copy
    void Paste();     // paste

    void Store();   // save (and OK): into the project and the working file, marked as changed
    void Export();  // into the project and the working file, then a program file
    void Import();  // a program file into the project's slot, then reloaded into the editor

    // "Play" (again: from the first scene) and "Stop", which goes back to the first scene as stored.
    // The main window's project commands, a new program and an import end playback as "Stop" does.
    void Play();
    void Stop();
    bool Playing() const { return playing_.load(); }
    // "Play" holds the scene commands until "Stop".
    bool PlayLocked() const { return playLocked_; }
    // The main window switched programs while playing: the next step starts the new one from its
    // first scene. The caller holds the edit lock, so no step comes between.
    void RestartPlaybackLocked() { startRequest_ = true; }

    // The scenes a save would store differ from the project's program.
    bool HasUnstoredEdits();
    // Before the program is left: with unstored edits asks yes / no / cancel; yes stores them, no
    // drops them, cancel (false) keeps everything as it is.
    bool ConfirmLeave();
    // Back to the program as the project holds it.
    void Revert();
    // The scenes a save would store, when they differ from the project's program.
    std::optional<ProgramEdits> UnstoredEdits();
    // Edits kept from an earlier run, unstored again in the program they were made in, which the
    // caller has selected.
    void RestoreEdits(const ProgramEdits& edits);

    // One history per program: every command that changes the scenes, and the fader moves on one
    // scene taken together, is a step. Undoing puts the lights back to what the editor then shows.
    // Nothing while playing.
    void Undo();
    void Redo();
    bool CanUndo();
    bool CanRedo();
    // A fader is about to change the current scene's values.
    void BeforeValuesChange();
    // The values that follow are a step of their own (the mixer drives other groups now).
    void EndValuesStep();

    // What the window shows now.
    SceneDisplay Display();
    // One playback step, on the playback clock's thread.
    void OnPlaybackTick();

    // Copy range, 0-based and inclusive; shown 1-based.
    int32_t copyFrom = 0;
    int32_t copyTo = MaxScenesPerProgram - 1;
    std::vector<Scene> sceneClipboard;

    // State of the controls the commands switch.
    bool copyRangeOpen = false;  // range controls shown, their opening button hidden
    bool pasteEnabled = false;

private:
    struct Step {
        int32_t program = 0;
        SceneList scenes;
    };
    // Called under the lock before a command changes the scenes.
    // What a step of the history was made by: fader moves on one scene, and a run of taps, are one
    // step each.
    enum class StepKind : uint8_t { Command, Values, Taps };
    void RememberLocked(EditLock& lock, StepKind kind = StepKind::Command);
    Step CurrentLocked(EditLock& lock) const;
    void ApplyLocked(EditLock& lock, const Step& step);
    void DropOtherProgramsHistoryLocked(EditLock& lock);
    // Undo and Redo: the scenes go back to `from`'s last step, the present goes onto `to`.
    void StepThroughHistory(std::vector<Step>& from, std::vector<Step>& to);
    // `change` on the scenes time and fade commands reach; the current scene's edits come along.
    template <typename Change>
    void ChangeTimingLocked(EditLock& lock, bool global, Change change, StepKind kind = StepKind::Command);

    // Each with the edit lock held: the type says so.
    void CommitLocked(EditLock& lock);
    void LoadLocked(EditLock& lock);
    Scene WorkingToStoreLocked(EditLock& lock) const;
    void ResetCopyControls();
    void StoreIntoProject();
    std::optional<ProgramEdits> UnstoredEditsLocked(EditLock& lock) const;
    // The feed hears of the command just run: its scenes, its current scene and its controls.
    void Told(uint32_t more = 0);
    // Tells once the command returns, after its lock has gone.
    struct Telling {
        SceneEditor& editor;
        ~Telling() { editor.Told(); }
    };

    std::atomic<bool> playing_{false};
    std::atomic<bool> startRequest_{false};
    bool playLocked_ = false;  // the user-interface thread's own

    EditorHost& host_;
    EditState& edit_;
    PlaybackState playback_;  // guarded by edit_'s lock
    const std::unique_ptr<Ticker> playbackClock_;
    TapTempo tapTempo_;
    // Guarded by edit_'s lock.
    std::vector<Step> undo_, redo_;
    uint64_t historyGeneration_ = 0;
    StepKind lastStepKind_ = StepKind::Command;
};

}  // namespace zeridud
