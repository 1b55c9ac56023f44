/*
 * Gives UI tests typed pointers to the program editor's controls, so that they can click and read
 * them without access to the window's internals. The constructor resolves them all at once through
 * Named, so one missing or renamed widget fails every test that builds the struct, even a test
 * that never uses that widget. The struct takes no ownership and copies no widget state: text,
 * enabled state and scenes are read live through the pointers. It can therefore be built afresh
 * for a single click or kept for a whole test while the window's widgets exist.
 */
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

#include "ui/named_widgets.h"
#include "ui/program_editor/scene_timeline.h"
#include "ui/widgets/spin_button.h"

namespace zeridud::test {

// The program editor's widgets as its user sees them, found by their object names.
struct ProgramEditorWidgets {
    // The search ignores visibility, so hidden controls are found too and the window need not be
    // shown first. Members are initialised in the order they are declared, so keep this list and
    // the declarations in step when adding one. The strings must equal the object names exactly,
    // including case.
    explicit ProgramEditorWidgets(const QWidget& w)
        : newProgramButton(Named<QToolButton>(w, "newProgramButton")),
          storeButton(Named<QToolButton>(w, "storeButton")),
          importButton(Named<QToolButton>(w, "importButton")),
          exportButton(Named<QToolButton>(w, "exportButton")),
          scenesLabel(Named<QLabel>(w, "scenesLabel")),
          previousSceneButton(Named<QToolButton>(w, "previousSceneButton")),
          nextSceneButton(Named<QToolButton>(w, "nextSceneButton")),
          sceneNumberLabel(Named<QLabel>(w, "sceneNumberLabel")),
          sceneSeparatorLabel(Named<QLabel>(w, "sceneSeparatorLabel")),
          sceneCountLabel(Named<QLabel>(w, "sceneCountLabel")),
          addSceneButton(Named<QToolButton>(w, "addSceneButton")),
          insertSceneButton(Named<QToolButton>(w, "insertSceneButton")),
          deleteSceneButton(Named<QToolButton>(w, "deleteSceneButton")),
          timeline(Named<SceneTimeline>(w, "sceneTimeline")),
          timelineScroll(Named<QScrollArea>(w, "timelineScroll")),
          programSummaryLabel(Named<QLabel>(w, "programSummaryLabel")),
          copyControls(Named<QStackedWidget>(w, "copyControls")),
          copyScenesButton(Named<QToolButton>(w, "copyScenesButton")),
          copyFromLabel(Named<QLabel>(w, "copyFromLabel")),
          copyFromBox(Named<QGroupBox>(w, "copyFromBox")),
          copyFromPanel(Named<QLabel>(w, "copyFromPanel")),
          copyFromSpin(Named<SpinButton>(w, "copyFromSpin")),
          copyToLabel(Named<QLabel>(w, "copyToLabel")),
          copyToBox(Named<QGroupBox>(w, "copyToBox")),
          copyToPanel(Named<QLabel>(w, "copyToPanel")),
          copyToSpin(Named<SpinButton>(w, "copyToSpin")),
          takeCopyButton(Named<QToolButton>(w, "takeCopyButton")),
          pasteButton(Named<QToolButton>(w, "pasteButton")),
          minutesPanel(Named<QLabel>(w, "minutesPanel")),
          minutesSpin(Named<SpinButton>(w, "minutesSpin")),
          minutesLabel(Named<QLabel>(w, "minutesLabel")),
          secondsPanel(Named<QLabel>(w, "secondsPanel")),
          secondsSpin(Named<SpinButton>(w, "secondsSpin")),
          secondsLabel(Named<QLabel>(w, "secondsLabel")),
          hundredthsPanel(Named<QLabel>(w, "hundredthsPanel")),
          hundredthsSpin(Named<SpinButton>(w, "hundredthsSpin")),
          hundredthsLabel(Named<QLabel>(w, "hundredthsLabel")),
          sceneTimeEdit(Named<QLineEdit>(w, "sceneTimeEdit")),
          sceneTimeMessage(Named<QLabel>(w, "sceneTimeMessage")),
          tempoButton(Named<QToolButton>(w, "tempoButton")),
          globalChangesCheck(Named<QCheckBox>(w, "globalChangesCheck")),
          fadeCheck(Named<QCheckBox>(w, "fadeCheck")),
          playButton(Named<QToolButton>(w, "playButton")),
          stopButton(Named<QToolButton>(w, "stopButton")),
          okButton(Named<QToolButton>(w, "okButton")) {}

    QToolButton* newProgramButton;
    // In the wiring test a click here writes the working file, clears the star from the editor's
    // title and puts one on the main window's title.
    QToolButton* storeButton;
    QToolButton* importButton;
    QToolButton* exportButton;
    QLabel* scenesLabel;
    QToolButton* previousSceneButton;
    QToolButton* nextSceneButton;
    QLabel* sceneNumberLabel;
    QLabel* sceneSeparatorLabel;
    QLabel* sceneCountLabel;
    // With scenes 30 and 40 and the first one current, a click followed by a store gives 30 40 30.
    // The edit stays out of the project until that store.
    QToolButton* addSceneButton;
    QToolButton* insertSceneButton;
    QToolButton* deleteSceneButton;
    // Shows a colour before it is committed: while a fader moves, Scenes().Current() here already
    // has the new red, yet the core's CopyOfScenes() still has 30.
    SceneTimeline* timeline;
    QScrollArea* timelineScroll;
    QLabel* programSummaryLabel;
    QStackedWidget* copyControls;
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
    // Looked up as a QLabel, as are the other panels here, whereas the main window's are looked up
    // as Panel. The type asked for must be the widget's own class or a base of it, or the lookup
    // gives null.
    QLabel* minutesPanel;
    SpinButton* minutesSpin;
    QLabel* minutesLabel;
    QLabel* secondsPanel;
    SpinButton* secondsSpin;
    QLabel* secondsLabel;
    QLabel* hundredthsPanel;
    SpinButton* hundredthsSpin;
    QLabel* hundredthsLabel;
    QLineEdit* sceneTimeEdit;
    QLabel* sceneTimeMessage;
    QToolButton* tempoButton;
    QCheckBox* globalChangesCheck;
    QCheckBox* fadeCheck;
    // With a ManualTicker, playback moves on only as the test calls Tick: two ticks after the
    // click, a fade from 10 to 20 is half way, at 15.
    QToolButton* playButton;
    QToolButton* stopButton;
    QToolButton* okButton;
};

}  // namespace zeridud::test
