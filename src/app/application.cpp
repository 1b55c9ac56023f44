#include "app/application.h"

#include <QSettings>

namespace zeridud {

Application::Application(UiPrompts& prompts, const std::string& tracePath, std::string workingFile)
    : Application(prompts, OutputChoice{.tracePath = tracePath}, std::move(workingFile)) {}

Application::Application(UiPrompts& prompts, const OutputChoice& choice, std::string workingFile) {
    mainWindow = std::make_unique<MainWindow>(prompts, workingFile, MakeOutputDevice(choice));
    MainWindow* form = mainWindow.get();
    // Used only while preview goes to a device that cannot carry a transfer (OLA).
    form->output->SetTransferDeviceFactory([trace = choice.tracePath] { return MakeConverterDevice(trace); });
    form->ShowOutputChoice(choice);
    form->programming.UseFrameSignatureSetting(
        QSettings().value(FrameSignatureKey).toString().trimmed().toStdString());
    fixtureTableWindow = std::make_unique<FixtureTableWindow>(
        prompts, [form] { form->state.projectModified = 1; }, workingFile, form);
    editorHost_ = std::make_unique<MainWindowEditorHost>(*form);
    programEditorWindow = std::make_unique<ProgramEditorWindow>(*editorHost_, form);
    playbackControl_ = std::make_unique<EditorPlaybackControl>(programEditorWindow->editor);
    form->state.SetPlaybackControl(playbackControl_.get());
    editsGuard_ = std::make_unique<EditorEditsGuard>(programEditorWindow->editor);
    form->state.SetProgramEditsGuard(editsGuard_.get());
    programmingWindow = std::make_unique<ProgrammingWindow>(form->programming, form->transfer.get(),
                                                            form->state.edit.project, form);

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
