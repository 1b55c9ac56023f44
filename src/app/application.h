#pragma once

#include <memory>
#include <string>

#include "dmx/output_choice.h"
#include "editing/editor_playback.h"
#include "ui/fixture_table/fixture_table_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_editor_host.h"
#include "ui/program_editor/program_editor_window.h"
#include "ui/programming/programming_window.h"

namespace zeridud {

// The settings key of the 16 bytes the controller's firmware recognises a programming block by, as 32
// hex digits; absent, the usual ones.
inline constexpr const char* FrameSignatureKey = "frameSignature";

// The four windows of the editor, made in the order they depend on each other: the main window
// first, since the others read its state when they are made. Destroyed in reverse, so the editor's
// playback timer stops before the state it plays goes away.
class Application {
public:
    // `tracePath` empty: the real converter; otherwise the recording converter writing there.
    Application(UiPrompts& prompts, const std::string& tracePath, std::string workingFile = "config.led");
    // Preview on the chosen output (--output, or what the window's control kept); a transfer always
    // takes the converter, or the recording of choice.tracePath.
    Application(UiPrompts& prompts, const OutputChoice& choice, std::string workingFile = "config.led");
    ~Application();

    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<FixtureTableWindow> fixtureTableWindow;
    std::unique_ptr<ProgramEditorWindow> programEditorWindow;
    std::unique_ptr<ProgrammingWindow> programmingWindow;

private:
    std::unique_ptr<MainWindowEditorHost> editorHost_;
    std::unique_ptr<EditorPlaybackControl> playbackControl_;
    std::unique_ptr<EditorEditsGuard> editsGuard_;
};

}  // namespace zeridud
