#pragma once

#include <memory>
#include <string>

#include "auto_prg/t_programowanie.h"
#include "club/t_club_form.h"
#include "main_window/t_form2.h"
#include "seq/editor_playback.h"
#include "seq/form2_editor_host.h"
#include "seq/t_edytor_sekwencji.h"

namespace zeridud {

// The four windows of the editor, made in the order they depend on each other: the main window
// first, since the others read its state when they are made. Destroyed in reverse, so the editor's
// playback timer stops before the state it plays goes away.
class Application {
public:
    // `tracePath` empty: the real converter; otherwise the recording converter writing there.
    Application(UiPrompts& prompts, const std::string& tracePath, std::string workingFile = "config.led");
    ~Application();

    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TClubForm> ClubForm;
    std::unique_ptr<TEdytor_Sekwencji> Edytor_Sekwencji;
    std::unique_ptr<TProgramowanie> Programowanie;

private:
    std::unique_ptr<Form2EditorHost> editorHost_;
    std::unique_ptr<EditorPlaybackControl> playbackControl_;
};

}  // namespace zeridud
