#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "model/show_model.h"

namespace zeridud {

// The project the main window owns and the edit state that the editor, the mixer, playback and the
// output tick share. The playback step runs on its own timer thread and the output tick copies the
// live frame on another, so every access to editScenes, workingScene and sceneIndex holds `mutex`.
// The project itself is touched only on the user-interface thread.
class EditState {
public:
    Project project;
    int32_t currentProgram = 0;
    std::vector<Scene> editScenes;
    Scene workingScene;  // its channels are the live frame
    uint32_t sceneIndex = 0;
    // The program as it was opened; an empty one with the scene it gets back. Edits are what differs
    // from this and from the project.
    std::vector<Scene> openedScenes;

    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mutex_); }

    // Copy of the live frame, taken under a short lock.
    std::array<uint8_t, ChannelCount> LiveFrame() {
        auto lock = Lock();
        return workingScene.channels;
    }

    // Opens program slot p for editing: its scenes become editScenes, the first of them (if any)
    // becomes workingScene and scene 0 is current. The caller holds the lock.
    void SelectProgramLocked(int32_t p) {
        currentProgram = p;
        editScenes = project.programs[static_cast<size_t>(p)].scenes;
        openedScenes = editScenes;
        if (!editScenes.empty()) workingScene = editScenes.front();
        sceneIndex = 0;
    }

private:
    std::mutex mutex_;
};

}  // namespace zeridud
