#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "editing/editing_test_util.h"
#include "editing/editor_host.h"
#include "model/edit_state.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"

namespace zeridud {

// The main window as the editor sees it: an edit state, scripted dialogs and a working file in a
// directory of its own.
class FakeHost : public EditorHost {
public:
    FakeHost() : workingFile_(dir_.Path("config.led")) {}

    EditState& Edit() override { return edit; }
    UiPrompts& Prompts() override { return prompts; }
    const std::string& WorkingFile() override { return workingFile_; }
    void MarkProjectModified() override { ++modifiedMarks; }

    std::string PathFor(const std::string& name) const { return dir_.Path(name); }

    // An uncommitted edit of the working scene, as the faders would make it.
    void MarkWorkingScene() {
        auto lock = edit.Lock();
        lock.WorkingScene().channels[1] = EditMark;
    }

    // `scenes` become program slot `slot`, which the main window then selects.
    template <typename Editor>
    void OpenProgram(Editor& editor, int32_t slot, std::vector<Scene> scenes) {
        edit.project.programs[static_cast<size_t>(slot)].scenes = std::move(scenes);
        SelectProgram(editor, slot);
    }

    // The main window's program switch, the way it treats the editor's playback.
    template <typename Editor>
    void SelectProgram(Editor& editor, int32_t p) {
        auto lock = edit.Lock();
        lock.SelectProgram(p);
        if (editor.Playing()) editor.RestartPlaybackLocked();
    }

    EditState edit;
    ScriptedPrompts prompts;
    int modifiedMarks = 0;

private:
    test::TempDir dir_;
    std::string workingFile_;
};

}  // namespace zeridud
