/*
 * Drives the sequence editor window by clicking its buttons and compares its labels and the host's
 * edit state with expected text. A fake host stands in for the main window's side, so edits,
 * stores and refresh requests can be read back directly. Labels follow the state only on a display
 * tick, which the tests run by hand before they read them. Playback is different: it runs on its
 * own timer, and the last two tests wait for it in real time.
 */
#include "seq/t_edytor_sekwencji.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <chrono>
#include <memory>
#include <thread>

#include "fake_host.h"
#include "platform/c_spin_button.h"
#include "seq_test_util.h"

namespace zeridud {
namespace {

class EditorWindowTest : public ::testing::Test {
protected:
    static constexpr int Slot = 6;

    // Loads `scenes` and steps forward to scene `number`, counted from 1: for 3, "next" is clicked
    // twice. "Next" wraps at the end, so `number` must not exceed the scene count. The closing
    // tick brings the labels up to date.
    void Open(std::vector<KyScene> scenes, int number = 1) {
        host.OpenProgram(window.editor, Slot, std::move(scenes));
        for (int i = 1; i < number; ++i) window.SpeedButton9->click();
        window.Timer1Timer();
    }
    // Minutes, seconds and hundredths after a fresh tick. Scene times count 20 to the second, so
    // 1250 is 62.5 s and reads "1/2/50".
    std::string Panels() {
        window.Timer1Timer();
        return (window.MinPanel->text() + "/" + window.SecPanel->text() + "/" + window.MsecPanel->text())
            .toStdString();
    }
    // The current scene and the scene count, both from 1, after a fresh tick.
    std::string Steps() {
        window.Timer1Timer();
        return (window.step->text() + ":" + window.n_step->text()).toStdString();
    }
    // Asks isHidden(), not isVisible(): a child of a window that was never shown is not visible,
    // even when nothing has hidden it.
    static bool Shown(QWidget* w) { return !w->isHidden(); }

    // The window takes the host and the main window, so both are declared before it and outlive
    // it.
    FakeHost host;
    QWidget mainWindow;
    TEdytor_Sekwencji window{host, &mainWindow};
};

TEST_F(EditorWindowTest, ControlsCarryTheirTexts) {
    const std::pair<QAbstractButton*, const char*> buttons[] = {
        {window.SpeedButton1, "Nowa "},
        {window.SpeedButton4, "Zapisz"},
        {window.SpeedButton3, "Import"},
        {window.SpeedButton2, "Export"},
        {window.add_scene1, "Dodaj"},
        {window.SpeedButton6, "Wstaw"},
        {window.del_scene1, "Usuń"},
        {window.CopysceneBtn, "Kopiuj sceny"},
        {window.Copy_scBtn, "Kopiuj"},
        {window.PasteSceneBtn, "Wklej"},
        {window.GlobalTimeCBox, "Zmiany globalne"},
        {window.fade_CBox, "Płynna zmiana"},
        {window.BSPlay, "Play"},
        {window.BSstop, "Stop"},
        {window.SpeedButton5, "OK"},
    };
    for (auto [button, text] : buttons) EXPECT_EQ(button->text().toStdString(), text);
    const std::pair<QLabel*, const char*> labels[] = {
        {window.Label9, "  Sceny  "}, {window.Label7, "Kopiuj od"}, {window.Label8, "Kopiuj do"},
        {window.MinLabel, "min"},     {window.SecLabel, "sec"},     {window.MsecLabel, "0.1sec"},
        {window.Label3, ":"},
    };
    for (auto [label, text] : labels) EXPECT_EQ(label->text().toStdString(), text);
    // The title has no program number until the first display tick adds it.
    EXPECT_EQ(window.windowTitle().toStdString(), "Edycja programu: ");
    EXPECT_EQ(window.CSpinButton1->Tag, 1);
    EXPECT_EQ(window.CSpinButton2->Tag, 2);
    EXPECT_EQ(window.CSpinButton3->Tag, 3);
    // The copy range is hidden and "Wklej" disabled until used.
    EXPECT_TRUE(Shown(window.CopysceneBtn));
    for (QWidget* w : {(QWidget*)window.Label7, (QWidget*)window.Label8, (QWidget*)window.GroupBox4,
                       (QWidget*)window.GroupBox5, (QWidget*)window.Copy_scBtn})
        EXPECT_FALSE(Shown(w));
    EXPECT_FALSE(window.PasteSceneBtn->isEnabled());
    window.Timer1Timer();
    EXPECT_EQ(window.windowTitle().toStdString(), "Edycja programu: 1");
}

TEST_F(EditorWindowTest, ShowsItselfBelowAndRightOfTheMainWindow) {
    mainWindow.move(100, 50);
    mainWindow.show();
    window.show();
    EXPECT_EQ(window.pos(), mainWindow.pos() + QPoint(250, 337));
    window.SpeedButton5->click();  // "OK" hides
    EXPECT_TRUE(window.isHidden());
    // The main window moves while the editor is hidden, so the second show passes only if the
    // place is worked out anew each time.
    mainWindow.move(300, 60);
    window.show();
    EXPECT_EQ(window.pos(), mainWindow.pos() + QPoint(250, 337));
}

TEST_F(EditorWindowTest, SceneListThroughTheButtons) {
    struct Case {
        int scene;
        QToolButton* TEdytor_Sekwencji::*button;
        const char* scenes;
        const char* steps;
    };
    // Each case edits the working scene first, shown as "*", to see where the edit ends up. Insert
    // at 3 leaves the edited scene third and moves to the unedited one, now fourth of 6. Add at 2
    // keeps the edit in scene 2 and in the copy at the end. Delete drops it with its scene.
    // "Previous" from 1 and "next" from 5 store it and wrap around.
    const Case cases[] = {
        {3, &TEdytor_Sekwencji::SpeedButton6, "1 2 3* 3 4 5", "4:6"},
        {2, &TEdytor_Sekwencji::add_scene1, "1 2* 3 4 5 2*", "6:6"},
        {4, &TEdytor_Sekwencji::del_scene1, "1 2 3 5", "4:4"},
        {1, &TEdytor_Sekwencji::SpeedButton8, "1* 2 3 4 5", "5:5"},
        {5, &TEdytor_Sekwencji::SpeedButton9, "1 2 3 4 5*", "1:5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Open(Program(5), c.scene);
        host.MarkWorkingScene();
        (window.*c.button)->click();
        EXPECT_EQ(Describe(host.edit.editScenes), c.scenes);
        EXPECT_EQ(Steps(), c.steps);
    }
}

TEST_F(EditorWindowTest, FullProgramRefusesAddInsertAndPaste) {
    Open(Program(3), 2);
    // Fills the clipboard from a short program; it outlasts the opening of the next one, so paste
    // is enabled below.
    window.CopysceneBtn->click();
    window.Copy_scBtn->click();
    Open(std::vector<KyScene>(MaxScenesPerProgram, Scene(1)), 1);
    for (QAbstractButton* b : {window.add_scene1, window.SpeedButton6, window.PasteSceneBtn}) {
        // A click on a disabled button does nothing, so without this check the test could pass
        // without reaching the limit.
        ASSERT_TRUE(b->isEnabled());
        b->click();
        EXPECT_EQ(host.edit.editScenes.size(), size_t{MaxScenesPerProgram});
    }
}

TEST_F(EditorWindowTest, TimeButtonsAndPanels) {
    struct Case {
        uint32_t start;
        TCSpinButton* TEdytor_Sekwencji::*spin;
        bool up;
        const char* panels;
    };
    // 13100 is 655 s, the longest time, and no button raises it. From 20, or 1 s, a minute or a
    // second less would leave nothing, so the time stays, while the smallest step gives 19, or
    // 0.95 s. 1249 plus one step is 1250, or 62.5 s.
    const Case cases[] = {
        {13100, &TEdytor_Sekwencji::CSpinButton1, true, "10/55/00"},
        {13100, &TEdytor_Sekwencji::CSpinButton2, true, "10/55/00"},
        {13100, &TEdytor_Sekwencji::CSpinButton3, true, "10/55/00"},
        {20, &TEdytor_Sekwencji::CSpinButton1, false, "0/1/00"},
        {20, &TEdytor_Sekwencji::CSpinButton2, false, "0/1/00"},
        {20, &TEdytor_Sekwencji::CSpinButton3, false, "0/0/95"},
        {1249, &TEdytor_Sekwencji::CSpinButton3, true, "1/2/50"},
        {1200, &TEdytor_Sekwencji::CSpinButton3, true, "1/0/05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panels);
        Open({Scene(1, c.start), Scene(2, 100)});
        // The member access in c.spin binds before ".*", so this picks the case's button out of
        // the window.
        TCSpinButton* spin = window.*c.spin;
        (c.up ? spin->UpButton() : spin->DownButton())->click();
        EXPECT_EQ(Panels(), c.panels);
        // With "Zmiany globalne" off, only the current scene may change.
        EXPECT_EQ(host.edit.editScenes[1].time, 100u);
    }
}

TEST_F(EditorWindowTest, GlobalChangesAndFadeBox) {
    Open({Scene(1, 20), Scene(2, 100), Scene(3, 60)});
    window.GlobalTimeCBox->click();
    window.CSpinButton2->UpButton()->click();
    // One second more makes the current scene 20 + 20 = 40, and every scene takes that time.
    // Adding a second to each would have given 40, 120 and 80.
    for (const auto& s : host.edit.editScenes) EXPECT_EQ(s.time, 40u);
    window.fade_CBox->click();
    for (const auto& s : host.edit.editScenes) EXPECT_EQ(s.fade, FadeOn);

    // The display tick sets the box without running its handler: nothing is committed.
    window.GlobalTimeCBox->click();
    window.SpeedButton9->click();
    {
        // Makes the working scene differ from the box, which the global change left checked, and
        // marks a channel so that a commit would show in the stored scene. The block frees the
        // lock before the tick.
        auto lock = host.edit.Lock();
        host.edit.workingScene.fade = 0;
        host.edit.workingScene.channels[1] = EditMark;
    }
    window.Timer1Timer();
    EXPECT_FALSE(window.fade_CBox->isChecked());
    EXPECT_EQ(Describe(host.edit.editScenes[1]), "2");
}

TEST_F(EditorWindowTest, CopyRangeTwoToFourPastedOnFiveOfSix) {
    Open(Program(6), 5);
    window.CopysceneBtn->click();
    EXPECT_FALSE(Shown(window.CopysceneBtn));
    EXPECT_TRUE(Shown(window.GroupBox4) && Shown(window.GroupBox5) && Shown(window.Copy_scBtn));
    // The range opens as the first scene up to the current one, 5, not up to the last, 6.
    EXPECT_EQ(window.FromPanel->text() + ":" + window.ToPanel->text(), "1:5");
    window.sc_from_up->UpButton()->click();
    window.CSpinButton5->DownButton()->click();
    EXPECT_EQ(window.FromPanel->text() + ":" + window.ToPanel->text(), "2:4");
    window.Copy_scBtn->click();
    EXPECT_TRUE(Shown(window.CopysceneBtn));
    EXPECT_FALSE(Shown(window.GroupBox4));
    EXPECT_TRUE(window.PasteSceneBtn->isEnabled());
    window.PasteSceneBtn->click();
    // Scenes 2 to 4 go in before the current scene 5, and 6 + 3 = 9 scenes remain, with the last
    // one current.
    EXPECT_EQ(Describe(host.edit.editScenes), "1 2 3 4 2 3 4 5 6");
    EXPECT_EQ(Steps(), "9:9");
}

TEST_F(EditorWindowTest, NewProgramAndImportCancelled) {
    Open(Program(10), 4);
    window.SpeedButton1->click();
    EXPECT_EQ(Panels(), "0/1/00");
    EXPECT_EQ(Steps(), "1:1");
    EXPECT_FALSE(window.fade_CBox->isChecked());

    window.SpeedButton3->click();  // the open dialog is cancelled
    // The cancelled import drops the single scene made by "Nowa " and brings back the program's
    // ten, at the first scene and not the fourth.
    EXPECT_EQ(Describe(host.edit.editScenes), "1 2 3 4 5 6 7 8 9 10");
    EXPECT_EQ(Steps(), "1:10");
}

TEST_F(EditorWindowTest, PlayDisablesControlsAndStopEnablesThem) {
    Open({Scene(1, 1, FadeOn), Scene(2, 1)});
    const std::vector<QWidget*> locked{window.SpeedButton8, window.SpeedButton9, window.add_scene1,
                                       window.del_scene1,   window.SpeedButton6, window.CopysceneBtn,
                                       window.Copy_scBtn,   window.sc_from_up,   window.CSpinButton5,
                                       window.PasteSceneBtn};
    const std::vector<QWidget*> free{window.SpeedButton1, window.SpeedButton4, window.SpeedButton3,
                                     window.SpeedButton2, window.SpeedButton5, window.CSpinButton1,
                                     window.CSpinButton2, window.CSpinButton3, window.GlobalTimeCBox,
                                     window.fade_CBox};
    // Taken before the first Play, so it is the colour that Stop has to bring back.
    const QColor normal = window.BSPlay->palette().color(QPalette::ButtonText);
    // The first pass has an empty clipboard and the second a filled one, as only that decides
    // whether Stop enables "Wklej".
    for (bool clipboard : {false, true}) {
        SCOPED_TRACE(clipboard);
        if (clipboard) {
            window.CopysceneBtn->click();
            window.Copy_scBtn->click();
        }
        window.BSPlay->click();
        EXPECT_TRUE(window.playing);
        EXPECT_EQ(window.BSPlay->palette().color(QPalette::ButtonText), QColor(Qt::red));
        for (QWidget* w : locked) EXPECT_FALSE(w->isEnabled());
        for (QWidget* w : free) EXPECT_TRUE(w->isEnabled());
        window.BSstop->click();
        EXPECT_FALSE(window.playing);
        EXPECT_EQ(window.BSPlay->palette().color(QPalette::ButtonText), normal);
        // "Wklej" is let through here and checked on the next line.
        for (QWidget* w : locked) EXPECT_TRUE(w == window.PasteSceneBtn || w->isEnabled());
        EXPECT_EQ(window.PasteSceneBtn->isEnabled(), clipboard);
    }
}

TEST_F(EditorWindowTest, PlaysOnItsOwnTimerAndStopMidFadeStoresTheSceneAsItWas) {
    // The fade starts at 0, so any other level proves that it moved. It lasts 200 / 20 = 10 s,
    // which leaves ample time to stop in the middle.
    const std::vector<KyScene> program{Scene(0, 200, FadeOn), Scene(250, 200)};
    Open(program);
    window.BSPlay->click();
    // Wait, however slowly the machine runs, until the fade has moved the live frame.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Nothing here runs Qt's event loop, so the playback ticks have to come from another thread.
    while (host.edit.LiveFrame()[0] == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(host.edit.LiveFrame()[0], 0);
    window.BSstop->click();
    window.SpeedButton4->click();
    // Stopping must not leave the half-faded level in the scene: what is stored equals what was
    // opened.
    EXPECT_EQ(host.edit.project.programs[Slot].scenes, program);
    EXPECT_EQ(host.modifiedMarks, 1);
    window.Timer1Timer();
    EXPECT_EQ(host.edit.workingScene, program[0]);
    // How many refreshes happen depends on the timing, so only their presence is checked.
    EXPECT_GT(host.visualiserRefreshes, 0);
    EXPECT_GT(host.faderRefreshes, 0);
}

// The host is a local that outlives each window, so a window can be destroyed in the middle of
// playback without Stop. Its destructor has to end the ticks before the window's parts go. Five
// rounds give a badly timed tick more chances to show itself.
TEST(EditorWindowLifetime, DestroyedWhilePlaying) {
    FakeHost host;
    // Both scenes fade and last 1 / 20 s = 50 ms, so playback keeps changing the frame.
    host.edit.project.programs[0].scenes = {Scene(0, 1, FadeOn), Scene(200, 1, FadeOn)};
    {
        auto lock = host.edit.Lock();
        host.edit.SelectProgramLocked(0);
    }
    for (int i = 0; i < 5; ++i) {
        auto window = std::make_unique<TEdytor_Sekwencji>(host, nullptr);
        window->BSPlay->click();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        window.reset();
    }
    EXPECT_FALSE(host.edit.editScenes.empty());
}

}  // namespace
}  // namespace zeridud
