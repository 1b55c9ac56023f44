#include "app/application.h"

namespace zeridud {

Application::Application(UiPrompts& prompts, const std::string& tracePath, std::string workingFile) {
    Form2 = std::make_unique<TForm2>(prompts, workingFile, MakeDmxDriver(tracePath));
    TForm2* form = Form2.get();
    ClubForm = std::make_unique<TClubForm>(
        prompts, [form] { form->state.projectModified = 1; }, workingFile, form);
    editorHost_ = std::make_unique<Form2EditorHost>(*form);
    Edytor_Sekwencji = std::make_unique<TEdytor_Sekwencji>(*editorHost_, form);
    playbackControl_ = std::make_unique<EditorPlaybackControl>(Edytor_Sekwencji->editor);
    form->state.SetPlaybackControl(playbackControl_.get());
    Programowanie = std::make_unique<TProgramowanie>(form->programming, form->state.edit.project, form->Cycle(), form);

    form->ClubForm = ClubForm.get();
    form->EditorWindow = Edytor_Sekwencji.get();
    form->ProgrammingWindow = Programowanie.get();
}

Application::~Application() {
    // The converter closes first, then playback stops with the editor, then the windows go.
    if (Form2) {
        Form2->FormClose();
        Form2->state.SetPlaybackControl(nullptr);
    }
    Programowanie.reset();
    Edytor_Sekwencji.reset();
    playbackControl_.reset();
    ClubForm.reset();
    editorHost_.reset();
    Form2.reset();
}

}  // namespace zeridud
