#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
    // The project changed in place: its "*" is worked out again and shown.
    virtual void MarkProjectModified() = 0;
    // A store found the working file changed on disk and the user chose to read it again.
    virtual void ReadWorkingFileAgain() {}
    // The colours the visualiser's groups would show for `channels`, one per group in its order.
    virtual std::vector<uint32_t> Swatches(const std::array<uint8_t, ChannelCount>& channels) {
        (void)channels;
        return {};
    }
};

}  // namespace zeridud
