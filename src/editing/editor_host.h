#pragma once

#include <string>

#include "model/edit_state.h"
#include "platform/ui_prompts.h"

namespace zeridud {

// What the program editor needs from the main window, which owns the project and the edit state.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    virtual EditState& Edit() = 0;
    virtual UiPrompts& Prompts() = 0;
    // The working file that mirrors the project ("config.led").
    virtual const std::string& WorkingFile() = 0;
    // projectModified = 1 and the title shows the changed mark.
    virtual void MarkProjectModified() = 0;
    // Repaint the visualiser from workingScene and show the selected group's values on the faders.
    // Called on the user-interface thread without the edit state's lock held.
    virtual void RefreshVisualiser() = 0;
    virtual void RefreshFaders() = 0;
};

}  // namespace zeridud
