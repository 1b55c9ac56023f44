#include "app/application.h"

namespace zeridud {

Application::Application(UiPrompts& prompts, const std::string& tracePath, std::string workingFile)
    : Application(prompts, OutputChoice{.tracePath = tracePath}, std::move(workingFile)) {}

Application::Application(UiPrompts& prompts, const OutputChoice& choice, std::string workingFile) {
    mainWindow = std::make_unique<MainWindow>(prompts, workingFile, MakeOutputDriver(choice));
    MainWindow* form = mainWindow.get();
    // Used only while OLA previews: a transfer needs the converter's own timing.
    form->output->SetTransferDriverFactory([trace = choice.tracePath] { return MakeDmxDriver(trace); });
    form->ShowOutputChoice(choice);
    fixtureTableWindow = std::make_unique<FixtureTableWindow>(
        prompts, [form] { form->state.projectModified = 1; }, workingFile, form);
    editorHost_ = std::make_unique<MainWindowEditorHost>(*form);
    programEditorWindow = std::make_unique<ProgramEditorWindow>(*editorHost_, form);
    playbackControl_ = std::make_unique<EditorPlaybackControl>(programEditorWindow->editor);
    form->state.SetPlaybackControl(playbackControl_.get());
    editsGuard_ = std::make_unique<EditorEditsGuard>(programEditorWindow->editor);
    form->state.SetProgramEditsGuard(editsGuard_.get());
    programmingWindow =
        std::make_unique<ProgrammingWindow>(form->programming, form->state.edit.project, form->Cycle(), form);

    programmingWindow->SetOutputPreparation(
        [form] { return !form->output || form->output->UseTransferConverter(); });
    programmingWindow->SetOutputReadiness([form] {
        if (!form->output) return ProgrammingWindow::Readiness{false, "Brak wyjścia DMX."};
        const auto can = form->output->CanTransfer();
        return ProgrammingWindow::Readiness{can.ready, can.reason};
    });

    form->fixtureTableWindow = fixtureTableWindow.get();
    form->programEditorWindow = programEditorWindow.get();
    form->programmingWindow = programmingWindow.get();
}

Application::~Application() {
    // The converter closes first, then playback stops with the editor, then the windows go.
    if (mainWindow) {
        mainWindow->Shutdown();
        mainWindow->state.SetPlaybackControl(nullptr);
        mainWindow->state.SetProgramEditsGuard(nullptr);
    }
    programmingWindow.reset();
    programEditorWindow.reset();
    playbackControl_.reset();
    editsGuard_.reset();
    fixtureTableWindow.reset();
    editorHost_.reset();
    mainWindow.reset();
}

}  // namespace zeridud
