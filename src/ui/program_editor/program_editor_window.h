#pragma once

#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>

#include "editing/editor_host.h"
#include "editing/scene_editor.h"
#include "platform/periodic_timer.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace zeridud {

class SceneTimeline;
class SpinButton;

// The program editor window: modeless, created once and hidden rather than closed. Every handler
// hands its work to `editor`. displayTimer refreshes the window and the main window's visualiser
// every 25 ms while something changes: it runs while playback plays and, woken by an unlock of the
// edit state on the user-interface thread (outside its own tick), until a tick finds nothing new.
// playbackTimer runs playback on its own thread while "Play" is on (tests that run the playback ticks
// themselves clear its OnTick). Idle, neither wakes the machine. The window should be destroyed before the
// edit state it works on.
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
    SceneTimeline* timeline;
    QScrollArea* timelineScroll;
    QLabel* programSummaryLabel;   // "12 scen, razem 0:30,00"
    QStackedWidget* copyControls;  // "Kopiuj sceny", or the range it opens, in the same room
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
    QLineEdit* sceneTimeEdit;  // the time typed: "2,5", "0:02,50"
    QLabel* sceneTimeMessage;  // why a typed time was refused
    QToolButton* tempoButton;  // "Tempo"
    QCheckBox* globalChangesCheck;
    QCheckBox* fadeCheck;
    QToolButton* playButton;
    QToolButton* stopButton;
    QToolButton* okButton;  // "OK"
    QTimer displayTimer;
    PeriodicTimer playbackTimer;
    // Tap tempo's clock; tests set their own.
    std::function<TapTempo::Clock::time_point()> tapClock = [] { return TapTempo::Clock::now(); };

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
    // The timeline's click and drag, Shift+Left/Right and the keys on the selected scenes.
    void ChooseScene(size_t index, SceneList::Pick how);
    void ExtendSelection(int direction);
    void MoveSelectedScenes(size_t before);
    void CutSelectedScenes();
    void CopySelectedScenes();
    void PasteAfterCurrent();
    void DeleteSelectedScenes();
    void CloseCopyRange();
    // Enter in the time field, or leaving it.
    void ApplyTypedTime();
    // Up/Down, Page Up/Down and the wheel over the time field.
    void StepTime(int tag, bool up);
    void TapTime();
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The display timer runs again.
    void WakeDisplay();
    // Playback's thread runs exactly while playback plays.
    void FollowPlayback();
    void BuildControls();
    // Shows what the last command changed in the copy controls and the controls "Play" disables.
    void ShowControls();
    void Run(void (SceneEditor::*command)());

    QWidget* mainWindow_;
    EditState& edit_;
    SceneDisplay lastShown_;
    bool displaying_ = false;  // the display tick's own unlocks wake nothing
};

}  // namespace zeridud
