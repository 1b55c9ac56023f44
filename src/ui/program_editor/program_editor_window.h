#pragma once

#include <QTimer>
#include <QWidget>
#include <atomic>

#include "editing/editor_host.h"
#include "editing/scene_editor.h"
#include "platform/periodic_timer.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QToolButton;

namespace zeridud {

class SpinButton;

// The program editor window: modeless, created once and hidden rather than closed. Every handler
// hands its work to `editor`. displayTimer refreshes the window and the main window's visualiser every
// 25 ms whether shown or not; playbackTimer runs playback on its own thread for the whole life of the
// window. The window should be destroyed before the edit state it works on.
class ProgramEditorWindow : public QWidget {
public:
    ProgramEditorWindow(EditorHost& host, QWidget* mainWindow);
    ~ProgramEditorWindow() override;

    SceneEditor editor;
    // The playback flags the main window's program switch and project commands use.
    std::atomic<bool>& playing = editor.playing;
    std::atomic<bool>& startRequest = editor.startRequest;
    std::atomic<bool>& stopRequest = editor.stopRequest;

    QToolButton* newProgramButton;  // "Nowa "
    QToolButton* storeButton;       // "Zapisz"
    QToolButton* importButton;      // "Import"
    QToolButton* exportButton;      // "Export"
    QLabel* scenesLabel;
    QToolButton* previousSceneButton;  // previous scene
    QToolButton* nextSceneButton;      // next scene
    QLabel* sceneNumberLabel;
    QLabel* sceneSeparatorLabel;
    QLabel* sceneCountLabel;
    QToolButton* addSceneButton;
    QToolButton* insertSceneButton;  // "Wstaw"
    QToolButton* deleteSceneButton;
    QToolButton* copyScenesButton;
    QLabel* copyFromLabel;
    QGroupBox* copyFromBox;
    QLabel* copyFromPanel;
    SpinButton* copyFromSpin;
    QLabel* copyToLabel;
    QGroupBox* copyToBox;
    QLabel* copyToPanel;
    SpinButton* copyToSpin;
    QToolButton* takeCopyButton;
    QToolButton* pasteButton;
    QLabel* minutesPanel;
    SpinButton* minutesSpin;
    QLabel* minutesLabel;
    QLabel* secondsPanel;
    SpinButton* secondsSpin;
    QLabel* secondsLabel;
    QLabel* hundredthsPanel;
    SpinButton* hundredthsSpin;
    QLabel* hundredthsLabel;
    QCheckBox* globalChangesCheck;
    QCheckBox* fadeCheck;
    QToolButton* playButton;
    QToolButton* stopButton;
    QToolButton* okButton;  // "OK"
    QTimer displayTimer;
    PeriodicTimer playbackTimer;

    void NewProgram();
    void StoreProgram();
    void ImportProgram();
    void ExportProgram();
    void PreviousScene();
    void NextScene();
    void AddScene();
    void InsertScene();
    void DeleteScene();
    void OpenCopyRange();
    void CopyFromUp();
    void CopyFromDown();
    void CopyToUp();
    void CopyToDown();
    void TakeCopy();
    void Paste();
    void TimeUp(SpinButton* sender);
    void TimeDown(SpinButton* sender);
    void ToggleFade();
    void Play();
    void Stop();
    void StoreAndClose();
    void OnDisplayTick();
    // Ctrl+Z, Ctrl+Y / Ctrl+Shift+Z; the lights follow the scene shown.
    void UndoStep();
    void RedoStep();
    void OnPlaybackTick();
    void PlaceBesideMainWindow();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    // Shows what the last command changed in the copy controls and the controls "Play" disables.
    void ShowControls();
    void Run(void (SceneEditor::*command)());

    QWidget* mainWindow_;
};

}  // namespace zeridud
