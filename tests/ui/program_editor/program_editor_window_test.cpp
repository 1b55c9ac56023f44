/*
 * Drives the program editor window through its real widgets, with clicks, keys, drags and wheel
 * events, and checks what reaches the edit state held by a FakeHost. A test opens a program
 * through the host, acts on the window, which works through its SceneEditor, then compares copies
 * of the scenes and the texts the window shows. Scene times count units of 0.05 s, so 20 is one
 * second. The fixture runs playback on a manual clock, while two tests outside it use the editor's
 * own clock and thread. The window's kept size lives in QSettings, beyond any one fixture, so the
 * two tests that depend on it clear the key.
 */
#include "ui/program_editor/program_editor_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <memory>
#include <thread>

#include "editing/editing_test_util.h"
#include "editing/fake_host.h"
#include "ui/program_editor/program_editor_widgets.h"
#include "ui/program_editor/scene_timeline.h"
#include "ui/trigger_command.h"
#include "ui/widgets/settings_store.h"
#include "ui/widgets/spin_button.h"

namespace zeridud {
namespace {

// Gives each test a fresh host, editor and window. The members build on one another in the order
// they are declared, so moving one can leave another with a reference to something not yet built.
class EditorWindowTest : public ::testing::Test {
protected:
    static constexpr int Slot = 6;

    // Loads the scenes into the slot, then steps forward with the window's own button: number 4
    // means three clicks from scene 1. Numbers count from 1, while the timeline's indexes count
    // from 0.
    void Open(std::vector<Scene> scenes, int number = 1) {
        host.OpenProgram(window.Editor(), Slot, std::move(scenes));
        for (int i = 1; i < number; ++i) ui.nextSceneButton->click();
    }
    std::string Panels() {
        return (ui.minutesPanel->text() + "/" + ui.secondsPanel->text() + "/" + ui.hundredthsPanel->text())
            .toStdString();
    }
    std::string Steps() {
        return (ui.sceneNumberLabel->text() + ":" + ui.sceneCountLabel->text()).toStdString();
    }
    // isHidden() tells whether the widget itself was hidden, so this works even before the window
    // is shown. isVisible() would be false then for every child.
    static bool Shown(QWidget* w) { return !w->isHidden(); }
    // Shown and active, so that its keys work.
    void ShowActive() {
        // Key events and shortcuts depend on the active window, so showing alone is not enough. A
        // failed ASSERT here leaves only this helper; the calling test runs on.
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    std::vector<uint32_t> Times() {
        std::vector<uint32_t> times;
        // The loop's initializer keeps the copied list alive until the loop ends. Looping straight
        // over CopyOfScenes().Scenes() could leave the loop on scenes of a list already destroyed.
        for (const SceneList list = host.edit.CopyOfScenes(); const auto& s : list.Scenes())
            times.push_back(s.time);
        return times;
    }

    FakeHost host;
    std::unique_ptr<ManualTicker> ownedClock = std::make_unique<ManualTicker>();
    // Taken before ownedClock is moved into the editor: the move empties the pointer but leaves
    // the ticker where it is, so this reference goes on naming it.
    ManualTicker& clock = *ownedClock;  // playback's
    SceneEditor editor{host, std::move(ownedClock)};
    // The parent of the window, yet a plain member. It has to be declared before the window, so
    // that the window is destroyed first and leaves its parent's list of children; the other way
    // round the parent would delete a child that is not on the heap.
    QWidget mainWindow;
    ProgramEditorWindow window{editor, &mainWindow};
    const test::ProgramEditorWidgets ui{window};
};

TEST_F(EditorWindowTest, ControlsCarryTheirTexts) {
    // Buttons and labels need separate tables, because QAbstractButton and QLabel each have their
    // own text() and share no base class that offers it.
    const std::pair<QAbstractButton*, const char*> buttons[] = {
        {ui.newProgramButton, "Nowa "},
        {ui.storeButton, "Zapisz"},
        {ui.importButton, "Import"},
        {ui.exportButton, "Export"},
        {ui.addSceneButton, "Dodaj"},
        {ui.insertSceneButton, "Wstaw"},
        {ui.deleteSceneButton, "Usuń"},
        {ui.copyScenesButton, "Kopiuj sceny"},
        {ui.takeCopyButton, "Kopiuj"},
        {ui.pasteButton, "Wklej"},
        {ui.globalChangesCheck, "Zmiany globalne"},
        {ui.fadeCheck, "Płynna zmiana"},
        {ui.playButton, "Play"},
        {ui.stopButton, "Stop"},
        {ui.okButton, "OK"},
    };
    for (auto [button, text] : buttons) EXPECT_EQ(button->text().toStdString(), text);
    const std::pair<QLabel*, const char*> labels[] = {
        {ui.scenesLabel, "  Sceny  "}, {ui.copyFromLabel, "Kopiuj od"}, {ui.copyToLabel, "Kopiuj do"},
        {ui.minutesLabel, "min"},      {ui.secondsLabel, "sec"},        {ui.hundredthsLabel, "0.1sec"},
        {ui.sceneSeparatorLabel, ":"},
    };
    for (auto [label, text] : labels) EXPECT_EQ(label->text().toStdString(), text);
    EXPECT_EQ(window.windowTitle().toStdString(), "Edycja programu: 1");
    EXPECT_EQ(ui.minutesSpin->Tag, 1);
    EXPECT_EQ(ui.secondsSpin->Tag, 2);
    EXPECT_EQ(ui.hundredthsSpin->Tag, 3);
    // The copy range is hidden and "Wklej" disabled until used.
    EXPECT_TRUE(Shown(ui.copyScenesButton));
    // The casts give the braced list one element type; without them the loop over labels, boxes
    // and a button would not compile.
    for (QWidget* w : {(QWidget*)ui.copyFromLabel, (QWidget*)ui.copyToLabel, (QWidget*)ui.copyFromBox,
                       (QWidget*)ui.copyToBox, (QWidget*)ui.takeCopyButton})
        EXPECT_FALSE(Shown(w));
    EXPECT_FALSE(ui.pasteButton->isEnabled());
}

TEST_F(EditorWindowTest, ShowsItselfBelowAndRightOfTheMainWindow) {
    mainWindow.move(10, 50);
    mainWindow.show();
    window.show();
    EXPECT_EQ(window.pos(), mainWindow.pos() + QPoint(250, 337));
    ui.okButton->click();  // "OK" hides
    EXPECT_TRUE(window.isHidden());
    // A second showing after the main window has moved: the place has to be worked out at each
    // showing, not just at the first.
    mainWindow.move(30, 70);
    window.show();
    EXPECT_EQ(window.pos(), mainWindow.pos() + QPoint(250, 337));
    window.hide();

    // Near the screen's corner the editor comes as close as it can while staying whole on it.
    const QRect screen = window.screen()->availableGeometry();
    // From here the usual offset would put the editor's corner at right - 200 + 250, 50 pixels
    // past the right edge, and at bottom - 200 + 337, 137 pixels below the bottom edge, so it has
    // to be pulled back on both axes.
    mainWindow.move(screen.right() - 200, screen.bottom() - 200);
    window.show();
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << window.frameGeometry().x();
}

// Made wider, the window gives the timeline the width, shows the scroll bar only for what does not
// fit, and comes back at the size it was given.
TEST_F(EditorWindowTest, ResizedItKeepsItsSizeAndTheTimelineTakesTheWidth) {
    Open(MakeProgram(3));
    window.show();
    auto* scroll = window.findChild<QScrollArea*>("timelineScroll");
    ASSERT_NE(scroll, nullptr);
    // Layout and scroll bar changes arrive through the event queue, so events are run before
    // widths or visibility are read, here and after each change below.
    QApplication::processEvents();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    // Three scenes fit without scrolling; nine more make twelve, which do not.
    for (int i = 0; i < 9; ++i) ui.addSceneButton->click();
    QApplication::processEvents();
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());

    const int before = scroll->width();
    window.resize(window.width() + 600, window.height() + 40);
    QApplication::processEvents();
    // All 600 added pixels go to the scroll area, none to the controls around it.
    EXPECT_EQ(scroll->width(), before + 600);
    const QSize given = window.size();
    window.hide();
    // A second window on the same editor, without a parent, can know the size only from the
    // settings, so this checks that it was kept by the time the first window was hidden.
    ProgramEditorWindow again{editor, nullptr};
    EXPECT_EQ(again.size(), given);
    QSettings().remove(ProgramEditorWindow::SizeKey);
}

// Until the user gives the editor a size, it opens with the whole program in view; a size the user
// gave it wins.
TEST_F(EditorWindowTest, WithoutAKeptSizeItOpensWideEnoughForItsProgram) {
    // A size left in the settings by an earlier test would win over the program's width, so the
    // key is cleared first.
    QSettings().remove(ProgramEditorWindow::SizeKey);
    QScrollBar* bar = ui.timelineScroll->horizontalScrollBar();
    Open(MakeProgram(10));
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    // The tenth tile, index 9, has to end inside the viewport: no scroll bar alone would not prove
    // that the whole program is in view.
    EXPECT_LE(ui.timeline->TileRect(9).right(), ui.timelineScroll->viewport()->width());
    const int widthForTen = window.width();
    window.hide();  // from now on the size is the user's

    // Half the width plus 200 is narrower than what ten tiles needed, provided that was over 400,
    // so the kept size and the program's width ask for different things.
    const QSize given(widthForTen / 2 + 200, window.height());
    // Written straight into the settings in place of a resize by hand, over whatever the hide
    // above kept.
    Settings().SetValue(ProgramEditorWindow::SizeKey, given);
    ProgramEditorWindow again{editor, &mainWindow};
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(again.size(), given);
    // The scroll bar is the price of the kept size: the window does not grow to fit the ten
    // scenes.
    EXPECT_TRUE(test::ProgramEditorWidgets(again).timelineScroll->horizontalScrollBar()->isVisible());
    again.hide();
    QSettings().remove(ProgramEditorWindow::SizeKey);
}

// A click in the time field selects the time shown there, so that what is typed replaces it; also
// when the field has kept the focus since the last time was applied.
TEST_F(EditorWindowTest, AClickInTheTimeFieldSelectsItSoTypingReplacesIt) {
    Open(MakeProgram(3), 2);
    ShowActive();
    QLineEdit* field = ui.sceneTimeEdit;
    // The comma is the decimal sign: "2,5" is 2.5 s / 0.05 = 50 units and "3" is 60. The second
    // round clicks a field that still has the focus from the first.
    const std::pair<const char*, std::vector<uint32_t>> typed[] = {{"2,5", {20, 50, 20}},
                                                                   {"3", {20, 60, 20}}};
    for (const auto& [text, times] : typed) {
        SCOPED_TRACE(text);
        QTest::mouseClick(field, Qt::LeftButton);
        EXPECT_TRUE(field->hasFocus());
        // Had the click only placed the cursor, the keys below would be mixed into the old text
        // instead of replacing it.
        EXPECT_EQ(field->selectedText(), field->text());
        QTest::keyClicks(field, QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(Times(), times);
    }
    EXPECT_EQ(field->text().toStdString(), "0:03,00");
}

TEST_F(EditorWindowTest, SceneListThroughTheButtons) {
    struct Case {
        int scene;
        QToolButton* test::ProgramEditorWidgets::*button;
        const char* scenes;
        const char* steps;
    };
    // The star shows where the edit of the working scene ended up. Add commits it and puts a copy
    // at the end, 6 of 6; insert leaves just one of the two scenes 3 marked. Delete drops the edit
    // with scene 4, and scene 5 takes its place at 4 of 4. The arrows commit the edit and wrap
    // round: back from 1 goes to 5, on from 5 goes to 1.
    const Case cases[] = {
        {3, &test::ProgramEditorWidgets::insertSceneButton, "1 2 3* 3 4 5", "4:6"},
        {2, &test::ProgramEditorWidgets::addSceneButton, "1 2* 3 4 5 2*", "6:6"},
        {4, &test::ProgramEditorWidgets::deleteSceneButton, "1 2 3 5", "4:4"},
        {1, &test::ProgramEditorWidgets::previousSceneButton, "1* 2 3 4 5", "5:5"},
        {5, &test::ProgramEditorWidgets::nextSceneButton, "1 2 3 4 5*", "1:5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Open(MakeProgram(5), c.scene);
        // Marks the working scene only; the stored scene gets the mark when the button's action
        // commits it.
        host.MarkWorkingScene();
        (ui.*c.button)->click();
        EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), c.scenes);
        EXPECT_EQ(Steps(), c.steps);
    }
}

TEST_F(EditorWindowTest, FullProgramRefusesAddInsertAndPaste) {
    Open(MakeProgram(3), 2);
    // Paste is enabled only once a copy has been taken, so one is taken from a small program
    // first; it outlives the opening of the full one.
    ui.copyScenesButton->click();
    ui.takeCopyButton->click();
    Open(std::vector<Scene>(MaxScenesPerProgram, MakeScene(1)), 1);
    for (QAbstractButton* b : {ui.addSceneButton, ui.insertSceneButton, ui.pasteButton}) {
        // The buttons stay enabled on a full program. The refusal happens in the click, and a
        // disabled button would make this test pass without trying it.
        ASSERT_TRUE(b->isEnabled());
        b->click();
        EXPECT_EQ(host.edit.CopyOfScenes().Scenes().size(), size_t{MaxScenesPerProgram});
    }
}

TEST_F(EditorWindowTest, TimeButtonsAndPanels) {
    struct Case {
        uint32_t start;
        SpinButton* test::ProgramEditorWidgets::*spin;
        bool up;
        const char* panels;
    };
    // 13100 units are 655 s, or 10:55,00, the top of the range: each button stops there. At 20
    // units, one second, a minute or a second less would not leave a time above zero, so nothing
    // changes, but one step of 0.05 s gives 0.95. Steps carry over: 1249 + 1 = 1250 units are 62.5
    // s, shown as 1/2/50.
    const Case cases[] = {
        {13100, &test::ProgramEditorWidgets::minutesSpin, true, "10/55/00"},
        {13100, &test::ProgramEditorWidgets::secondsSpin, true, "10/55/00"},
        {13100, &test::ProgramEditorWidgets::hundredthsSpin, true, "10/55/00"},
        {20, &test::ProgramEditorWidgets::minutesSpin, false, "0/1/00"},
        {20, &test::ProgramEditorWidgets::secondsSpin, false, "0/1/00"},
        {20, &test::ProgramEditorWidgets::hundredthsSpin, false, "0/0/95"},
        {1249, &test::ProgramEditorWidgets::hundredthsSpin, true, "1/2/50"},
        {1200, &test::ProgramEditorWidgets::hundredthsSpin, true, "1/0/05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panels);
        Open({MakeScene(1, c.start), MakeScene(2, 100)});
        SpinButton* spin = ui.*c.spin;
        (c.up ? spin->UpButton() : spin->DownButton())->click();
        EXPECT_EQ(Panels(), c.panels);
        // With global changes off, the neighbouring scene keeps its time.
        EXPECT_EQ(host.edit.CopyOfScenes().Scenes()[1].time, 100u);
    }
}

TEST_F(EditorWindowTest, GlobalChangesAndFadeBox) {
    Open({MakeScene(1, 20), MakeScene(2, 100), MakeScene(3, 60)});
    ui.globalChangesCheck->click();
    // One second up takes the current scene from 20 to 40, and the others take that same value:
    // the scene of 100 becomes 40, not 120.
    ui.secondsSpin->UpButton()->click();
    for (const SceneList list = host.edit.CopyOfScenes(); const auto& s : list.Scenes())
        EXPECT_EQ(s.time, 40u);
    ui.fadeCheck->click();
    for (const SceneList list = host.edit.CopyOfScenes(); const auto& s : list.Scenes())
        EXPECT_EQ(s.fade, FadeOn);

    // Showing a change sets the box without running its handler: nothing is committed.
    ui.globalChangesCheck->click();
    // Going on to scene 2 first makes it the working scene, so the direct change below is compared
    // with the stored scene at index 1.
    ui.nextSceneButton->click();
    {
        // The inner block limits the lock to these two writes; it is released before the window
        // and the copy of the scenes are read.
        auto lock = host.edit.Lock();
        lock.WorkingScene().fade = 0;
        lock.WorkingScene().channels[1] = EditMark;
    }
    EXPECT_FALSE(ui.fadeCheck->isChecked());
    // No star: the mark is still only in the working scene. A handler run by the changed box would
    // have committed it and given "2*".
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()[1]), "2");
}

TEST_F(EditorWindowTest, CopyRangeTwoToFourPastedOnFiveOfSix) {
    Open(MakeProgram(6), 5);
    ui.copyScenesButton->click();
    EXPECT_FALSE(Shown(ui.copyScenesButton));
    EXPECT_TRUE(Shown(ui.copyFromBox) && Shown(ui.copyToBox) && Shown(ui.takeCopyButton));
    // The range opens from the first scene to the current one, here 5. One step up and one step
    // down narrow it to 2:4.
    EXPECT_EQ(ui.copyFromPanel->text() + ":" + ui.copyToPanel->text(), "1:5");
    ui.copyFromSpin->UpButton()->click();
    ui.copyToSpin->DownButton()->click();
    EXPECT_EQ(ui.copyFromPanel->text() + ":" + ui.copyToPanel->text(), "2:4");
    ui.takeCopyButton->click();
    EXPECT_TRUE(Shown(ui.copyScenesButton));
    EXPECT_FALSE(Shown(ui.copyFromBox));
    EXPECT_TRUE(ui.pasteButton->isEnabled());
    ui.pasteButton->click();
    // The three scenes go in before the current scene 5, making 6 + 3 = 9, and the editor then
    // stands on the last of them.
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), "1 2 3 4 2 3 4 5 6");
    EXPECT_EQ(Steps(), "9:9");
}

TEST_F(EditorWindowTest, NewProgramIsTakenBackWithCtrlZ) {
    Open(MakeProgram(10), 4);
    ui.newProgramButton->click();
    ASSERT_EQ(host.edit.CopyOfScenes().Scenes().size(), 1u);
    ShowActive();  // shortcuts work in the active window
    // Undo brings back the place as well as the scenes: the test opened at scene 4 so that a
    // return to scene 1 would show.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), "1 2 3 4 5 6 7 8 9 10");
    EXPECT_EQ(Describe(host.edit.CopyOfWorkingScene()), "4");  // the lights show scene 4 again
    // Shift with the same keys redoes, so the program is a single scene again.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes().size(), 1u);
}

TEST_F(EditorWindowTest, NewProgramAndImportCancelled) {
    Open(MakeProgram(10), 4);
    ui.newProgramButton->click();
    EXPECT_EQ(Panels(), "0/1/00");
    EXPECT_EQ(Steps(), "1:1");
    EXPECT_FALSE(ui.fadeCheck->isChecked());

    ui.importButton->click();  // the open dialog is cancelled: nothing changes
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes().size(), 1u);
    EXPECT_EQ(Steps(), "1:1");
}

TEST_F(EditorWindowTest, PlayDisablesControlsAndStopEnablesThem) {
    Open({MakeScene(1, 1, FadeOn), MakeScene(2, 1)});
    // Controls that move through the scene list, change it or copy from it are locked during
    // playback; those in the second list stay usable. Some here are hidden at the time, but
    // isEnabled() does not depend on visibility.
    const std::vector<QWidget*> locked{ui.previousSceneButton, ui.nextSceneButton,   ui.addSceneButton,
                                       ui.deleteSceneButton,   ui.insertSceneButton, ui.copyScenesButton,
                                       ui.takeCopyButton,      ui.copyFromSpin,      ui.copyToSpin,
                                       ui.pasteButton};
    const std::vector<QWidget*> free{
        ui.newProgramButton, ui.storeButton, ui.importButton,   ui.exportButton,       ui.okButton,
        ui.minutesSpin,      ui.secondsSpin, ui.hundredthsSpin, ui.globalChangesCheck, ui.fadeCheck};
    // Read before Play turns the text red, to check later that Stop restores the same colour.
    const QColor normal = ui.playButton->palette().color(QPalette::ButtonText);
    // The round without a copy has to come first, since a copy once taken stays for the rest of
    // the test.
    for (bool clipboard : {false, true}) {
        SCOPED_TRACE(clipboard);
        if (clipboard) {
            ui.copyScenesButton->click();
            ui.takeCopyButton->click();
        }
        ui.playButton->click();
        EXPECT_TRUE(window.Editor().Playing());
        EXPECT_EQ(ui.playButton->palette().color(QPalette::ButtonText), QColor(Qt::red));
        for (QWidget* w : locked) EXPECT_FALSE(w->isEnabled());
        for (QWidget* w : free) EXPECT_TRUE(w->isEnabled());
        ui.stopButton->click();
        EXPECT_FALSE(window.Editor().Playing());
        EXPECT_EQ(ui.playButton->palette().color(QPalette::ButtonText), normal);
        // Paste is left out because Stop does not simply enable it: it returns to what the
        // clipboard allows, checked on the next line.
        for (QWidget* w : locked) EXPECT_TRUE(w == ui.pasteButton || w->isEnabled());
        EXPECT_EQ(ui.pasteButton->isEnabled(), clipboard);
    }
}

// On the editor's real clock: its thread plays while the window's buttons run on this one.
TEST(EditorWindowOnTheRealClock, PlaysAndStopMidFadeStoresTheSceneAsItWas) {
    // The first scene lasts 200 units of 0.05 s, 10 s in all, so a Stop right after the first
    // change of the live frame falls well inside the fade.
    const std::vector<Scene> program{MakeScene(0, 200, FadeOn), MakeScene(250, 200)};
    constexpr int Slot = 6;
    FakeHost host;
    // Without a ticker passed in, the editor runs on its own clock.
    SceneEditor editor{host};
    ProgramEditorWindow window{editor, nullptr};
    const test::ProgramEditorWidgets ui{window};
    host.OpenProgram(editor, Slot, program);
    ui.playButton->click();
    // Wait, however slowly the machine runs, until the fade has moved the live frame.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (host.edit.LiveFrame()[0] == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above also ends when the 20 s run out; this tells the two endings apart.
    ASSERT_GT(host.edit.LiveFrame()[0], 0);
    ui.stopButton->click();
    ui.storeButton->click();
    // Were the half-faded frame taken for an edit of the scene, Stop and store would write it here
    // and the program would differ.
    EXPECT_EQ(host.edit.project.programs[Slot].scenes, program);
    EXPECT_EQ(host.modifiedMarks, 0) << "the program as it was: nothing to store, no \"*\"";
    EXPECT_EQ(host.edit.CopyOfWorkingScene(), program[0]);
    EXPECT_EQ(ui.sceneNumberLabel->text().toStdString(), "1");
}

// A press, a move in steps and a release, as a hand drags with the left button.
void Drag(QWidget* w, QPoint from, QPoint to) {
    auto send = [w](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // The last buttons argument is the state after the event: the left button is down during
        // press and moves, and none is down at the release.
        QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack, and the drop is finished when Drag returns.
        QApplication::sendEvent(w, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Moves at a quarter, half, three quarters and the whole way; the last is at the target
    // itself, where the release follows.
    for (int i = 1; i <= 4; ++i) send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

TEST_F(EditorWindowTest, TimelineShowsEverySceneAndAClickGoesThereAsTheArrowsDo) {
    Open(MakeProgram(12));
    window.show();
    SceneTimeline* timeline = ui.timeline;
    ASSERT_EQ(timeline->Scenes().Count(), 12u);
    // Twelve scenes of 20 units are 240 units, 12 s.
    EXPECT_EQ(ui.programSummaryLabel->text().toStdString(), "12 scen, razem 0:12,00");

    host.MarkWorkingScene();  // an edit of scene 1, committed by the click
    // Tile 8 is scene 9, as indexes start at 0. The click has to do all that the arrows do: commit
    // the edit, load the scene and send it to the live frame.
    QTest::mouseClick(timeline, Qt::LeftButton, {}, timeline->TileRect(8).center());
    EXPECT_EQ(Steps(), "9:12");
    EXPECT_EQ(host.edit.LiveFrame(), MakeProgram(12)[8].channels);
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()[0]), "1*");
    EXPECT_EQ(timeline->Scenes().CurrentIndex(), 8u);

    // Screen readers read each tile and can pick one.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(timeline);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 12);
    QAccessibleInterface* tile = list->child(2);
    EXPECT_EQ(tile->text(QAccessible::Name).toStdString(), "Scena 3, 0:01,00");
    EXPECT_TRUE(list->child(8)->state().focused);
    EXPECT_EQ(list->indexOfChild(tile), 2);
    // Pressing through accessibility takes the same way as a click, so the step label follows to
    // scene 3.
    tile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Steps(), "3:12");
    EXPECT_TRUE(tile->state().selected);

    // Ctrl and Shift pick several; Shift+Right grows the range.
    QTest::mouseClick(timeline, Qt::LeftButton, Qt::ShiftModifier, timeline->TileRect(4).center());
    QTest::mouseClick(timeline, Qt::LeftButton, Qt::ControlModifier, timeline->TileRect(10).center());
    EXPECT_EQ(ui.timeline->Scenes().Selection(), (std::vector<size_t>{2, 3, 4, 10}));
    window.ExtendSelection(+1);
    EXPECT_EQ(ui.timeline->Scenes().Selection(), (std::vector<size_t>{10, 11}));
}

TEST_F(EditorWindowTest, DraggingTilesReordersAndCtrlZPutsThemBack) {
    Open(MakeProgram(6));
    ShowActive();
    SceneTimeline* timeline = ui.timeline;
    // Copies of the rectangles, taken before any tile moves.
    const QRect second = timeline->TileRect(1), fifth = timeline->TileRect(4);
    // Tile 2 dropped in the gap behind tile 5.
    Drag(timeline, second.center(), QPoint(fifth.right() + SceneTimeline::Gap / 2, fifth.center().y()));
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), "1 3 4 5 2 6");
    // The dragged scene stays the current one and is now fifth.
    EXPECT_EQ(Steps(), "5:6");
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), "1 2 3 4 5 6");

    // Several selected move together, and a plain click on one of them after no drag picks it alone.
    QTest::mouseClick(timeline, Qt::LeftButton, {}, timeline->TileRect(0).center());
    QTest::mouseClick(timeline, Qt::LeftButton, Qt::ControlModifier, timeline->TileRect(2).center());
    // The last pixel column lies behind all tiles, so scenes 1 and 3 go to the end and keep their
    // order. From the old rectangle only the height is used, which the tiles share.
    Drag(timeline, timeline->TileRect(2).center(), QPoint(timeline->width() - 1, second.center().y()));
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), "2 4 5 6 1 3");
    QTest::mouseClick(timeline, Qt::LeftButton, {}, timeline->TileRect(5).center());
    EXPECT_EQ(ui.timeline->Scenes().Selection(), (std::vector<size_t>{5}));
}

TEST_F(EditorWindowTest, TimeAndFadeGoToEverySelectedScene) {
    Open(MakeProgram(5));
    // Only starts a new selection at index 1 and Range extends it to index 3, so scenes 2, 3 and 4
    // change from 20 to 21 and scenes 1 and 5 stay, with global changes off.
    window.ChooseScene(1, SceneList::Pick::Only);
    window.ChooseScene(3, SceneList::Pick::Range);
    ui.hundredthsSpin->UpButton()->click();
    ui.fadeCheck->click();
    EXPECT_EQ(Times(), (std::vector<uint32_t>{20, 21, 21, 21, 20}));
    std::vector<uint8_t> fades;
    for (const SceneList list = host.edit.CopyOfScenes(); const auto& s : list.Scenes())
        fades.push_back(s.fade);
    EXPECT_EQ(fades, (std::vector<uint8_t>{0, FadeOn, FadeOn, FadeOn, 0}));
}

TEST_F(EditorWindowTest, TypedTimesAreStoredOrRefusedWithTheReason) {
    Open(MakeProgram(3), 2);
    window.show();
    QLineEdit* field = ui.sceneTimeEdit;
    EXPECT_EQ(field->text().toStdString(), "0:01,00");
    // Selects everything before typing, because a refused text may still stand in the field from
    // the round before. Return is what applies the time.
    auto type = [&](const char* text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Return);
    };
    type("2,5");
    EXPECT_EQ(Times(), (std::vector<uint32_t>{20, 50, 20}));
    EXPECT_EQ(field->text().toStdString(), "0:02,50");
    EXPECT_FALSE(Shown(ui.sceneTimeMessage));

    // One row for each reason: zero; a time between two steps of 0.05 s; 11 minutes, 13200 units
    // where 13100 is the longest; and text that is no number.
    const std::pair<const char*, const char*> refused[] = {
        {"0", "Czas sceny musi być dłuższy niż 0 s."},
        {"1,01", "Czas sceny zmienia się co 0,05 s."},
        {"11:00", "Najdłuższy czas sceny to 10:55,00."},
        {"dwie", "Wpisz czas w sekundach, np. 2,5 albo 0:02,50."},
    };
    for (auto [text, why] : refused) {
        SCOPED_TRACE(text);
        type(text);
        EXPECT_TRUE(Shown(ui.sceneTimeMessage));
        EXPECT_EQ(ui.sceneTimeMessage->text().toStdString(), why);
        EXPECT_EQ(Times(), (std::vector<uint32_t>{20, 50, 20}));
    }

    // Up/Down and the wheel step within the buttons' limits; a step clears the refusal.
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(Times()[1], 51u);
    EXPECT_FALSE(Shown(ui.sceneTimeMessage));
    QTest::keyClick(field, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Times()[1], 31u);
    // An angle delta of 120 is one notch of an ordinary wheel, and it moves the time by one unit.
    QWheelEvent wheel(QPointF(5, 5), field->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &wheel);
    EXPECT_EQ(Times()[1], 32u);
    // 0.05 s is a single unit, the shortest time a scene can have, so the step down must leave it
    // at 1.
    type("0,05");
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(Times()[1], 1u) << "never 0";
}

TEST_F(EditorWindowTest, TapTempoSetsTheSelectedScenesTime) {
    Open(MakeProgram(4));
    auto now = TapTempo::Clock::time_point{} + std::chrono::hours(1);
    // The lambda reads now by reference, so the test moves time by changing the variable, and now
    // has to outlive every tap. However long showing the window takes, it does not count.
    window.SetTapClock([&now] { return now; });
    window.ChooseScene(0, SceneList::Pick::Only);
    window.ChooseScene(1, SceneList::Pick::Range);
    ui.tempoButton->click();
    now += std::chrono::milliseconds(600);
    ShowActive();
    QTest::keyClick(&window, Qt::Key_T);
    // The first tap is the button, the second the T key, 600 ms apart: 600 / 50 = 12 units, given
    // to the two selected scenes only.
    EXPECT_EQ(Times(), (std::vector<uint32_t>{12, 12, 20, 20}));
}

TEST_F(EditorWindowTest, KeepsItsSizeAndEscClosesTheCopyRange) {
    Open(MakeProgram(40));
    ShowActive();
    QApplication::processEvents();
    // Taken after the first layout has settled; opening the range, closing it and pasting are then
    // compared with it.
    const QSize size = window.size();
    ui.copyScenesButton->click();
    ui.copyToSpin->UpButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(window.size(), size);
    EXPECT_TRUE(Shown(ui.takeCopyButton) && ui.takeCopyButton->isVisible());
    QTest::keyClick(&window, Qt::Key_Escape);
    // Escape has to close the range in the editor's state as well as swap the buttons back.
    EXPECT_FALSE(window.Editor().copyRangeOpen);
    EXPECT_TRUE(ui.copyScenesButton->isVisible());
    ui.copyScenesButton->click();
    ui.takeCopyButton->click();
    ui.pasteButton->click();
    QApplication::processEvents();
    EXPECT_EQ(window.size(), size);
}

TEST(EditorWindowLifetime, DestroyedWhilePlaying) {
    FakeHost host;
    host.edit.project.programs[0].scenes = {MakeScene(0, 1, FadeOn), MakeScene(200, 1, FadeOn)};
    {
        auto lock = host.edit.Lock();
        // Chosen directly in the edit state, without the host's way of opening a program. The
        // block releases the lock before the editor is built and starts to play.
        lock.SelectProgram(0);
    }
    // Outlives all five windows, so each one is destroyed while the editor it was attached to
    // lives on, and the next attaches to the same editor.
    SceneEditor editor(host);
    for (int i = 0; i < 5; ++i) {
        auto window = std::make_unique<ProgramEditorWindow>(editor, nullptr);
        test::TriggerCommand(*window, "playAction");
        // Gives the playback thread time to run before the window goes away.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        window.reset();
    }
    // Getting this far is the main result: no round crashed or hung, and the edit state can still
    // be read.
    EXPECT_FALSE(host.edit.CopyOfScenes().Scenes().empty());
}

}  // namespace
}  // namespace zeridud
