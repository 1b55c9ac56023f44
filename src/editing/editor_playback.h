#pragma once

#include "editing/scene_editor.h"
#include "show/main_state.h"

namespace zeridud {

// The editor's playback as the main window's program switch and project commands see it.
class EditorPlaybackControl : public PlaybackControl {
public:
    explicit EditorPlaybackControl(SceneEditor& editor) : editor_(editor) {}

    bool Playing() const override { return editor_.Playing(); }
    void Stop() override { editor_.Stop(); }
    void RestartLocked() override { editor_.RestartPlaybackLocked(); }

private:
    SceneEditor& editor_;
};

// The editor's unstored edits as the main window's program switch and project commands see them.
class EditorEditsGuard : public ProgramEditsGuard {
public:
    explicit EditorEditsGuard(SceneEditor& editor) : editor_(editor) {}
    bool ConfirmLeaveProgram() override { return editor_.ConfirmLeave(); }
    void BeforeValuesChange() override { editor_.BeforeValuesChange(); }
    void ValuesStepEnds() override { editor_.EndValuesStep(); }
    std::optional<ProgramEdits> UnstoredEdits() override { return editor_.UnstoredEdits(); }
    void RestoreEdits(const ProgramEdits& edits) override { editor_.RestoreEdits(edits); }

private:
    SceneEditor& editor_;
};

}  // namespace zeridud
