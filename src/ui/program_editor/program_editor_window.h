#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <atomic>
#include <functional>

#include "editing/editor_host.h"
#include "editing/scene_editor.h"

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
// hands its work to the SceneEditor. Its widgets are its own; tests find them, and its commands (named
// QActions), by object name. It shows what the edit state's feed says changed, when it says so;
// playback's clock is the editor's. The window should be destroyed before the edit state it works on.
class ProgramEditorWindow : public QWidget {
    // Without Q_OBJECT, tr() would word in QWidget's context; this keeps the window's own.
    Q_DECLARE_TR_FUNCTIONS(ProgramEditorWindow)

public:
    // The settings key of the window's size, kept when it is hidden and given back when it is made.
    static constexpr const char* SizeKey = "programEditor/size";
    // `editor` (the core's) outlives the window.
    ProgramEditorWindow(SceneEditor& editor, QWidget* mainWindow);
    ~ProgramEditorWindow() override;

    // The logic every handler hands its work to.
    SceneEditor& Editor() { return editor_; }
    // Tap tempo's clock; tests set their own.
    void SetTapClock(std::function<TapTempo::Clock::time_point()> clock) { tapClock_ = std::move(clock); }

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
    // Ctrl+Z, Ctrl+Y / Ctrl+Shift+Z; the lights follow the scene shown.
    void UndoStep();
    void RedoStep();
    void PlaceBesideMainWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowChanges(const Changes& changes);
    void FitTimelineWidth();
    // The scenes, the current one and its time and fade, as the editor has them now.
    void ShowScenes();
    void BuildControls();
    // Shows what the last command changed in the copy controls and the controls "Play" disables.
    void ShowControls();
    void Run(void (SceneEditor::*command)());
    // program_editor_keys.cpp: the commands, their keys and the tooltips.
    void BindKeys();

    SceneEditor& editor_;
    QToolButton* newProgramButton_;  // "Nowa "
    QToolButton* storeButton_;       // "Zapisz"
    QToolButton* importButton_;      // "Import"
    QToolButton* exportButton_;      // "Export"
    QLabel* scenesLabel_;
    QToolButton* previousSceneButton_;  // previous scene
    QToolButton* nextSceneButton_;      // next scene
    QLabel* sceneNumberLabel_;
    QLabel* sceneSeparatorLabel_;
    QLabel* sceneCountLabel_;
    QToolButton* addSceneButton_;
    QToolButton* insertSceneButton_;  // "Wstaw"
    QToolButton* deleteSceneButton_;
    SceneTimeline* timeline_;
    QScrollArea* timelineScroll_;
    QLabel* programSummaryLabel_;   // "12 scen, razem 0:30,00"
    QLabel* noFixturesLabel_;       // while the venue has no fixtures
    QStackedWidget* copyControls_;  // "Kopiuj sceny", or the range it opens, in the same room
    QToolButton* copyScenesButton_;
    QLabel* copyFromLabel_;
    QGroupBox* copyFromBox_;
    QLabel* copyFromPanel_;
    SpinButton* copyFromSpin_;
    QLabel* copyToLabel_;
    QGroupBox* copyToBox_;
    QLabel* copyToPanel_;
    SpinButton* copyToSpin_;
    QToolButton* takeCopyButton_;
    QToolButton* pasteButton_;
    QLabel* minutesPanel_;
    SpinButton* minutesSpin_;
    QLabel* minutesLabel_;
    QLabel* secondsPanel_;
    SpinButton* secondsSpin_;
    QLabel* secondsLabel_;
    QLabel* hundredthsPanel_;
    SpinButton* hundredthsSpin_;
    QLabel* hundredthsLabel_;
    QLineEdit* sceneTimeEdit_;  // the time typed: "2,5", "0:02,50"
    QLabel* sceneTimeMessage_;  // why a typed time was refused
    QToolButton* tempoButton_;  // "Tempo"
    QCheckBox* globalChangesCheck_;
    QCheckBox* fadeCheck_;
    QToolButton* playButton_;
    QToolButton* stopButton_;
    QToolButton* okButton_;  // "OK"
    std::function<TapTempo::Clock::time_point()> tapClock_ = [] { return TapTempo::Clock::now(); };

    QWidget* mainWindow_;
    EditState& edit_;
    SceneDisplay lastShown_;
    size_t changesObserver_ = 0;
};

}  // namespace zeridud
