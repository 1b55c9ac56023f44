#include "ui/main_window/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "dmx/converter_device.h"
#include "dmx/fake_chip.h"
#include "files/project_file.h"
#include "fixture_device.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/trigger_command.h"
#include "wait_for.h"
#include "worded.h"

namespace zeridud {
namespace {

using test::MakeFixture;
using test::ReadBytes;
using test::WriteBytes;

class MainWindowTest : public ::testing::Test {
protected:
    void WriteWorkingFile(const Project& project) { WriteBytes(working, EncodeProject(project)); }

    // The window over its core; the core outlives it.
    struct Opened {
        Opened(UiPrompts& prompts, const std::string& working, std::unique_ptr<DmxDevice> device)
            : core(prompts, working, std::move(device)), window(core) {}
        test::MainWindowWidgets Ui() const { return test::MainWindowWidgets(window); }

        EditorCore core;
        MainState& state = core.State();
        MainWindow window;
    };

    std::unique_ptr<Opened> Open() { return std::make_unique<Opened>(prompts, working, nullptr); }
    // On the converter over `chip`, in real time.
    std::unique_ptr<Opened> OpenOn(std::unique_ptr<test::FakeChip> chip) {
        return std::make_unique<Opened>(prompts, working, std::make_unique<ConverterDevice>(std::move(chip)));
    }

    test::TempDir dir;
    std::string working = dir.Path("config.led");
    ScriptedPrompts prompts;
};

TEST_F(MainWindowTest, StartsEmptyWithoutWorkingFile) {
    auto w = Open();
    EXPECT_EQ(w->window.windowTitle().toStdString(), "ORX zeridud: [  ]");
    ASSERT_EQ(w->Ui().programPanels.size(), 30u);
    EXPECT_EQ(w->Ui().programPanels[0]->geometry(), QRect(18, 10, 27, 33));
    EXPECT_EQ(w->Ui().programPanels[29]->x(), 1091);
    EXPECT_EQ(w->Ui().programPanels[0]->Colour(), clRed);
    EXPECT_EQ(w->Ui().programPanels[1]->Colour(), clBlack);
    EXPECT_EQ(w->Ui().programPanels[4]->Caption(), "5");
    EXPECT_TRUE(w->Ui().vizColourPanels.empty());
    EXPECT_TRUE(Polish(prompts.Messages()).empty());
    EXPECT_EQ(w->Ui().openButton->text(), "Otwórz");
    EXPECT_EQ(w->Ui().saveAsButton->text(), "Zapisz jako...");
    EXPECT_EQ(w->Ui().versionLabel->text(), "v1.0b6");
}

TEST_F(MainWindowTest, ColumnsClicksAndFadersThroughTheWidgets) {
    Project project;
    project.devices = {MakeFixture(u"bar", 1, RGB, 3), MakeFixture(u"wash", 4, RGBW, 1),
                       MakeFixture(u"bar2", 8, RGB, 3), MakeFixture(u"dim", 11, Dimmer, 2)};
    WriteWorkingFile(project);
    auto w = Open();
    w->window.show();
    ASSERT_EQ(w->Ui().vizNamePanels.size(), 3u);
    EXPECT_EQ(w->Ui().vizNamePanels[0]->Caption(), "wash");
    EXPECT_EQ(w->Ui().vizNamePanels[1]->Caption(), "dim");
    EXPECT_EQ(w->Ui().vizNamePanels[2]->Caption(), "bar");

    // Nothing selected: the faders are hidden after a refresh.
    w->window.RefreshFaders();
    EXPECT_FALSE(w->Ui().redFader->isVisible());
    EXPECT_EQ(w->Ui().fixtureNameLabel->text(), "");

    // Right click on column 1, left click on column 3: columns 1 to 3 toggled, then the slider group
    // clears the colour groups on the way.
    QTest::mouseClick(w->Ui().vizColourPanels[0], Qt::RightButton);
    QTest::mouseClick(w->Ui().vizColourPanels[2], Qt::LeftButton);
    EXPECT_EQ(w->state.viz.selectedPanels, (std::vector<int32_t>{2}));
    EXPECT_EQ(w->Ui().vizNamePanels[2]->Colour(), clRed);
    EXPECT_EQ(w->Ui().vizNamePanels[0]->Colour(), clGreen);

    QTest::mouseClick(w->Ui().vizColourPanels[0], Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(w->state.viz.selectedPanels, (std::vector<int32_t>{2, 0}));
    w->window.RefreshFaders();
    EXPECT_TRUE(w->Ui().redFader->isVisible());
    EXPECT_EQ(w->Ui().fixtureNameLabel->text(), "Grupy: 1, 3");

    w->Ui().redFader->SetPosition(200);
    auto frame = w->state.edit.LiveFrame();
    for (int o : {0, 3, 7}) EXPECT_EQ(frame[o], 200) << o;
    EXPECT_EQ(frame[10], 0);
    EXPECT_EQ(w->Ui().redFader->Caption(), "200");
    EXPECT_EQ(w->Ui().vizColourPanels[0]->Colour(), RgbColour(200, 0, 0));

    // Only the slider group: only the white fader shows, and it drives the slider's channel.
    QTest::mouseClick(w->Ui().vizColourPanels[1], Qt::LeftButton);
    EXPECT_EQ(w->state.viz.selectedPanels, (std::vector<int32_t>{1}));
    w->window.RefreshFaders();
    EXPECT_FALSE(w->Ui().redFader->isVisible());
    EXPECT_TRUE(w->Ui().whiteFader->isVisible());
    w->Ui().whiteFader->SetPosition(90);
    EXPECT_EQ(w->state.edit.LiveFrame()[10], 90);
}

TEST_F(MainWindowTest, BackgroundDoubleClickAndColourDialog) {
    Project project;
    project.devices = {MakeFixture(u"a", 1, RGB, 1), MakeFixture(u"b", 4, RGB, 2),
                       MakeFixture(u"s", 7, Dimmer, 3), MakeFixture(u"c", 8, RGB, 4)};
    WriteWorkingFile(project);
    auto w = Open();
    w->window.show();
    QTest::mouseDClick(w->Ui().visualiserPanel, Qt::LeftButton, {}, QPoint(5, 140));
    EXPECT_EQ(w->state.viz.selectedPanels, (std::vector<int32_t>{3}));
    w->window.RefreshFaders();
    prompts.colourAnswers.push_back(RgbColour(10, 20, 30));
    QTest::mouseDClick(w->Ui().colourPanel, Qt::LeftButton);
    auto frame = w->state.edit.LiveFrame();
    EXPECT_EQ(frame[7], 10);
    EXPECT_EQ(frame[8], 20);
    EXPECT_EQ(frame[9], 30);
    QTest::mouseDClick(w->Ui().visualiserPanel, Qt::LeftButton, {}, QPoint(5, 140));
    EXPECT_TRUE(w->state.viz.selectedPanels.empty());
}

// Picking over three groups the colour the faders already show (black, of the last selected one)
// still blackens all three.
TEST_F(MainWindowTest, PickedColourEqualToTheFadersReachesEverySelectedGroup) {
    Project project;
    project.devices = {MakeFixture(u"a", 1, RGB, 1), MakeFixture(u"b", 4, RGB, 2),
                       MakeFixture(u"c", 7, RGB, 3)};
    project.programs[0].scenes.resize(1);
    project.programs[0].scenes[0].channels = {200, 100, 50, 10, 20, 30};
    WriteWorkingFile(project);
    auto w = Open();
    w->window.show();
    QTest::mouseClick(w->Ui().vizColourPanels[0], Qt::LeftButton);
    QTest::mouseClick(w->Ui().vizColourPanels[2], Qt::LeftButton, Qt::ShiftModifier);
    w->window.RefreshFaders();
    ASSERT_EQ(w->Ui().redFader->Position(), 0);
    prompts.colourAnswers.push_back(RgbColour(0, 0, 0));
    QTest::mouseDClick(w->Ui().colourPanel, Qt::LeftButton);
    auto frame = w->state.edit.LiveFrame();
    for (int o = 0; o < 9; ++o) EXPECT_EQ(frame[o], 0) << o;
    // The selected columns carry the outline besides the red names.
    for (int k : {0, 1, 2}) EXPECT_TRUE(w->Ui().vizColourPanels[k]->Outlined());
}

// Resizing lays the window out anew: the visualiser grows with a maximised window, and at the
// smallest size every control is still inside the window.
TEST_F(MainWindowTest, ResizingKeepsEveryControlInsideAndGrowsTheVisualiser) {
    Project project;
    project.devices = {MakeFixture(u"a", 1, RGB, 1), MakeFixture(u"b", 4, RGBW, 2),
                       MakeFixture(u"t", 9, RGB, 0)};
    WriteWorkingFile(project);
    auto w = Open();
    w->window.show();
    QTest::mouseClick(w->Ui().vizColourPanels[1], Qt::LeftButton);
    w->window.RefreshFaders();
    EXPECT_EQ(w->Ui().vizColourPanels[0]->geometry(), QRect(5, 10, 557, 85));
    EXPECT_EQ(w->Ui().programPanels[29]->x(), 1091);

    w->window.resize(1920, 1050);
    EXPECT_EQ(w->Ui().visualiserPanel->geometry(), QRect(7, 154, 1902, 365));
    EXPECT_EQ(w->Ui().vizColourPanels[1]->geometry().right(), 1902 - 6);
    EXPECT_EQ(w->Ui().vizColourPanels[0]->height(), 85 + 219);
    EXPECT_EQ(w->Ui().vizWhitePanels[1]->geometry().bottom(),
              w->Ui().vizColourPanels[1]->geometry().bottom());
    EXPECT_GT(w->Ui().programPanels[29]->x(), 1800);
    EXPECT_LT(w->Ui().programPanels[29]->geometry().right(), w->Ui().programStrip->width());

    for (QSize size : {QSize(1920, 1050), QSize(1264, 640), QSize(944, 500), QSize(100, 100)}) {
        w->window.resize(size);
        SCOPED_TRACE(w->window.width());
        const QRect inside = w->window.rect().adjusted(0, -1, 0, 0);  // three buttons stand at -1 by design
        for (QWidget* c : w->window.findChildren<QWidget*>()) {
            if (!c->isVisibleTo(&w->window) || c->isWindow()) continue;
            EXPECT_TRUE(inside.contains(QRect(c->mapTo(&w->window, QPoint(0, 0)), c->size())))
                << c->metaObject()->className() << " " << c->objectName().toStdString();
        }
        EXPECT_TRUE(w->Ui().whiteFader->isVisibleTo(&w->window));
    }
    EXPECT_EQ(w->window.size(), QSize(640, 480));
}

// The start size fits the screen at any scale and is centred on it.
TEST(MainWindowStart, FitsAndCentresOnTheScreen) {
    const QSize frame(16, 40);
    for (QRect available : {QRect(0, 0, 1920, 1040), QRect(0, 0, 1536, 864), QRect(0, 0, 1280, 720),
                            QRect(0, 0, 960, 540), QRect(1920, 0, 1280, 720)}) {
        const QRect placed = StartGeometry(QSize(1153, 831), QSize(640, 480), available, frame);
        EXPECT_TRUE(available.contains(placed)) << available.width();
        EXPECT_EQ(placed.center(), available.center());
        EXPECT_EQ(placed.size() - frame,
                  QSize(std::min(1153, available.width() - 16), std::min(831, available.height() - 40)));
    }
}

TEST_F(MainWindowTest, ProgramClickLoadsTheProgramsFirstScene) {
    Project project;
    Scene scene;
    scene.time = 20;
    scene.channels[0] = 42;
    project.programs[4].scenes = {scene};
    WriteWorkingFile(project);
    auto w = Open();
    w->window.show();
    QTest::mouseClick(w->Ui().programPanels[4], Qt::LeftButton);
    EXPECT_EQ(w->state.edit.CurrentProgram(), 4);
    EXPECT_EQ(w->Ui().programPanels[4]->Colour(), clRed);
    EXPECT_EQ(w->Ui().programPanels[0]->Colour(), clBlack);
    EXPECT_EQ(w->state.edit.LiveFrame()[0], 42);
}

TEST_F(MainWindowTest, SaveAsThenOpenWithUnsavedChangesAnsweredNo) {
    auto w = Open();
    std::string show = dir.Path("show.prj");
    prompts.saveAnswers.push_back(show);
    test::TriggerCommand(w->window, "saveAsAction");
    EXPECT_EQ(w->window.windowTitle().toStdString(), "ORX zeridud: [ show.prj ]");
    ASSERT_TRUE(std::filesystem::exists(show));

    w->state.edit.project.devices = {MakeFixture(u"new", 1, RGB, 1)};
    w->state.NoteProjectChanged();
    w->window.UpdateTitle();
    EXPECT_EQ(w->window.windowTitle().toStdString(), "ORX zeridud: [ show.prj ]*");

    Project other;
    other.devices = {MakeFixture(u"x", 1, RGB, 1)};
    std::string otherFile = dir.Path("other.prj");
    WriteBytes(otherFile, EncodeProject(other));
    auto before = ReadBytes(show);
    prompts.yesNoCancelAnswers.push_back(UiPrompts::Answer::No);
    prompts.openAnswers.push_back(otherFile);
    test::TriggerCommand(w->window, "openAction");
    EXPECT_EQ(prompts.Count("question"), 1u);
    EXPECT_EQ(ReadBytes(show), before);
    EXPECT_EQ(w->window.windowTitle().toStdString(), "ORX zeridud: [ other.prj ]");
    EXPECT_EQ(w->Ui().vizNamePanels.size(), 1u);
}

TEST_F(MainWindowTest, ProjectNamedOnTheCommandLineOpensAsOtworzWould) {
    Project show;
    show.devices = {MakeFixture(u"x", 1, RGB, 1), MakeFixture(u"y", 4, RGB, 2)};
    std::string file = dir.Path("club.prj");
    WriteBytes(file, EncodeProject(show));
    auto w = Open();
    w->window.OpenProjectFile(file);
    EXPECT_EQ(w->window.windowTitle().toStdString(), "ORX zeridud: [ club.prj ]");
    EXPECT_EQ(w->Ui().vizNamePanels.size(), 2u);
    EXPECT_EQ(ReadBytes(working), ReadBytes(file));  // the working file mirrors it
    EXPECT_TRUE(Polish(prompts.Messages()).empty());

    // A name that cannot be read is said, unlike a file the dialog offered, and nothing changes.
    w->window.OpenProjectFile(dir.Path("missing.prj"));
    EXPECT_EQ(Polish(prompts.Messages()),
              std::vector<std::string>{"Nie można otworzyć pliku „" + dir.Path("missing.prj") +
                                       "”.\nPlik nie istnieje."});
    EXPECT_EQ(w->Ui().vizNamePanels.size(), 2u);
    EXPECT_EQ(w->window.windowTitle().toStdString(), "ORX zeridud: [ club.prj ]");
}

TEST_F(MainWindowTest, CancelledSaveKeepsTheMark) {
    auto w = Open();
    w->state.document.Restore(w->state.document.Content(), "", true);
    test::TriggerCommand(w->window, "saveAction");  // no name yet: the dialog, cancelled
    EXPECT_EQ(prompts.Count("save"), 1u);
    EXPECT_EQ(w->window.windowTitle().toStdString(), "ORX zeridud: [  ]*");
}

TEST_F(MainWindowTest, WithoutConverterOneMessageAndNoWriteButTheClose) {
    auto chip = std::make_unique<test::FakeChip>();
    chip->openStatus = DmxDeviceNotFound;
    test::FakeChip* calls = chip.get();
    auto w = OpenOn(std::move(chip));
    EXPECT_EQ(Polish(prompts.Messages()),
              std::vector<std::string>{"Brak połączenia z konwerterem USB->DMX\n"
                                       "Nie znaleziono konwertera: podłącz go do portu USB."});
    EXPECT_EQ(prompts.Count("error"), 1u);
    EXPECT_EQ(w->window.windowTitle().toStdString(), "ORX zeridud: [  ]");
    QTest::qWait(30);  // ticks run, but with the converter closed they send nothing
    w->window.Shutdown();
    std::vector<std::string> names;
    for (const auto& c : calls->calls) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"open", "close"}));
}

// Counts the mixer's changes of the working scene: each is one undo step in the program editor.
class CountingEditsGuard : public ProgramEditsGuard {
public:
    int changes = 0;
    bool ConfirmLeaveProgram() override { return true; }
    void BeforeValuesChange() override { ++changes; }
    std::optional<ProgramEdits> UnstoredEdits() override { return std::nullopt; }
    void RestoreEdits(const ProgramEdits&) override {}
};

// Where the slider of `fader` is drawn: the box its value shows in.
QRect ValueBox(const Fader& fader) {
    const int travel = fader.height() - fader.SliderSize();
    const int top = travel - fader.Position() * travel / (fader.Max() - fader.Min());
    return {0, top, fader.width(), fader.SliderSize()};
}

TEST_F(MainWindowTest, AValueBoxTakesAClickAndATypedValueOnce) {
    Project project;
    project.devices = {MakeFixture(u"bar", 1, RGB, 1)};
    WriteWorkingFile(project);
    auto w = Open();
    w->window.show();
    w->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window));
    QTest::mouseClick(w->Ui().vizColourPanels[0], Qt::LeftButton);
    w->window.RefreshFaders();
    Fader* red = w->Ui().redFader;
    red->SetPosition(100);
    CountingEditsGuard guard;
    w->state.SetProgramEditsGuard(&guard);
    auto redChannel = [&] { return w->state.edit.LiveFrame()[0]; };

    // Anywhere on the box, not only at its middle: the focus, and nothing else.
    const QRect box = ValueBox(*red);
    for (int y : {box.top() + 1, box.center().y(), box.bottom() - 1}) {
        QTest::mouseClick(red, Qt::LeftButton, {}, QPoint(box.center().x(), y));
        EXPECT_TRUE(red->hasFocus());
        EXPECT_EQ(red->Position(), 100) << y;
    }
    EXPECT_EQ(guard.changes, 0);

    // Typed digits show on the box and go out once, with Enter.
    QTest::keyClicks(red, "128");
    EXPECT_EQ(red->TypedText(), "128");
    EXPECT_EQ(redChannel(), 100);
    w->window.RefreshFaders();  // the 25 ms refresh leaves the typing alone
    EXPECT_EQ(red->TypedText(), "128");
    EXPECT_EQ(guard.changes, 0);
    QTest::keyClick(red, Qt::Key_Return);
    EXPECT_EQ(redChannel(), 128);
    EXPECT_EQ(red->Caption(), "128");
    EXPECT_EQ(red->TypedText(), "");
    EXPECT_EQ(guard.changes, 1);

    // Or once, when the box loses the focus; Esc drops what was typed.
    QTest::keyClicks(red, "64");
    w->Ui().greenFader->setFocus();
    EXPECT_EQ(redChannel(), 64);
    EXPECT_EQ(guard.changes, 2);
    red->setFocus();
    QTest::keyClicks(red, "9");
    QTest::keyClick(red, Qt::Key_Escape);
    red->clearFocus();
    EXPECT_EQ(redChannel(), 64);
    EXPECT_EQ(guard.changes, 2);

    // Dragging the box moves the fader from where it was, a step per pixel or so, never to the
    // point under the press; the track beside the box still jumps.
    const QRect at64 = ValueBox(*red);
    const QPoint grip(at64.center().x(), at64.top() + 2);
    QTest::mousePress(red, Qt::LeftButton, {}, grip);
    QMouseEvent drag(QEvent::MouseMove, QPointF(grip - QPoint(0, 4)),
                     red->mapToGlobal(QPointF(grip - QPoint(0, 4))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(red, &drag);
    QTest::mouseRelease(red, Qt::LeftButton, {}, grip - QPoint(0, 4));
    EXPECT_GT(red->Position(), 64);
    EXPECT_LE(red->Position(), 64 + 6);
    QTest::mouseClick(red, Qt::LeftButton, {}, QPoint(at64.center().x(), red->height() - 1));
    EXPECT_EQ(red->Position(), 0);
    w->state.SetProgramEditsGuard(nullptr);
}

// The white fader and its value box work only for a selection with a white channel.
// A click on a group shows the group's own levels on the faders in the same event: its white level
// too, after the drop to 0 that every change of the selection makes, and the slider level on the one
// fader a slider group has, labelled for what it is.
TEST_F(MainWindowTest, AClickShowsTheGroupsLevelsOnTheFadersAtOnce) {
    Project project;
    project.devices = {MakeFixture(u"rgb", 1, RGB, 1), MakeFixture(u"wash", 4, RGBW, 2),
                       MakeFixture(u"dim", 11, Dimmer, 3)};
    Scene scene;
    scene.time = DefaultSceneTime;
    const uint8_t values[] = {10, 20, 30, 40, 50, 60, 70};  // channels 1 to 7
    std::copy(std::begin(values), std::end(values), scene.channels.begin());
    scene.channels[10] = 222;
    project.programs[0].scenes = {scene};
    WriteWorkingFile(project);
    auto w = Open();
    w->window.show();
    const auto ui = w->Ui();
    const struct {
        int column;
        std::array<int, 4> faders;  // -1: hidden
        const char* whiteLabel;
    } clicks[] = {{0, {10, 20, 30, 0}, "W"}, {1, {40, 50, 60, 70}, "W"}, {2, {-1, -1, -1, 222}, "Suwak"}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.column);
        QTest::mouseClick(ui.vizColourPanels[static_cast<size_t>(click.column)], Qt::LeftButton);
        const Fader* faders[] = {ui.redFader, ui.greenFader, ui.blueFader, ui.whiteFader};
        for (size_t f = 0; f < 4; ++f) {
            EXPECT_EQ(faders[f]->isVisibleTo(&w->window), click.faders[f] >= 0) << f;
            if (click.faders[f] >= 0) {
                EXPECT_EQ(faders[f]->Position(), click.faders[f]) << f;
            }
        }
        EXPECT_EQ(ui.faderLetters[FaderWhite]->text().toStdString(), click.whiteLabel);
    }
}

TEST_F(MainWindowTest, WhiteFaderIsOffWhileNoSelectedFixtureHasAWhiteChannel) {
    Project project;
    project.devices = {MakeFixture(u"rgb", 1, RGB, 1), MakeFixture(u"wash", 4, RGBW, 2),
                       MakeFixture(u"dim", 11, Dimmer, 3)};
    WriteWorkingFile(project);
    auto w = Open();
    w->window.show();
    const struct {
        int column;  // Ctrl+clicked: it joins the selection or leaves it, or starts it anew for another kind
        bool white;
    } clicks[] = {{0, false}, {1, true}, {1, false}, {2, true}, {0, false}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.column);
        QTest::mouseClick(w->Ui().vizColourPanels[static_cast<size_t>(click.column)], Qt::LeftButton,
                          Qt::ControlModifier);
        w->window.RefreshFaders();
        EXPECT_EQ(w->Ui().whiteFader->isEnabled(), click.white);
        EXPECT_EQ(w->Ui().faderLetters[FaderWhite]->isEnabled(), click.white);
    }
    // Off, it takes no typing and no click.
    w->Ui().whiteFader->setFocus();
    QTest::keyClicks(w->Ui().whiteFader, "200");
    QTest::keyClick(w->Ui().whiteFader, Qt::Key_Return);
    QTest::mouseClick(w->Ui().whiteFader, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w->Ui().whiteFader->Position(), 0);
}

TEST_F(MainWindowTest, AFaderMoveIsInTheNextPreviewFramesAtTheFixturesChannels) {
    Project project;
    project.devices = {MakeFixture(u"wash", 4, RGBW, 1)};
    WriteWorkingFile(project);
    auto chip = std::make_unique<test::FakeChip>();
    test::FakeChip* calls = chip.get();
    auto w = OpenOn(std::move(chip));
    w->window.show();
    QTest::mouseClick(w->Ui().vizColourPanels[0], Qt::LeftButton);
    w->window.RefreshFaders();
    ASSERT_TRUE(test::WaitFor([&] { return calls->frameWrites.load() >= 2; }));
    w->Ui().greenFader->SetPosition(77);
    w->Ui().whiteFader->SetPosition(201);
    uint64_t framesAtMove = calls->frameWrites.load();
    ASSERT_TRUE(test::WaitFor([&] { return calls->frameWrites.load() >= framesAtMove + 2; }));
    w->window.Shutdown();

    std::vector<std::vector<uint8_t>> frames;
    for (const auto& c : calls->calls)
        if (c.name == "write" && c.bytes.size() == 49) frames.push_back(c.bytes);
    ASSERT_GE(frames.size(), framesAtMove + 2);
    EXPECT_EQ(frames.front()[5], 0);
    // The frame after the one that may have been under way when the faders moved.
    const auto& after = frames[framesAtMove + 1];
    EXPECT_EQ(after[0], 0x00);
    EXPECT_EQ(after[4], 0);    // red
    EXPECT_EQ(after[5], 77);   // green, channel 5
    EXPECT_EQ(after[6], 0);    // blue
    EXPECT_EQ(after[7], 201);  // white, channel 7
    EXPECT_EQ(std::count(after.begin(), after.end(), 0), 47);
}

// The status line follows the converter through the window's one-second poll; the loss is told once.
TEST_F(MainWindowTest, OutputStatusFollowsTheConverterAndTheLossIsToldOnce) {
    auto owned = std::make_unique<test::FakeChip>();
    test::FakeChip& chip = *owned;
    auto w = OpenOn(std::move(owned));
    ASSERT_NE(w->Ui().outputStatusLabel, nullptr);
    ASSERT_NE(w->Ui().outputPollTimer, nullptr);
    EXPECT_TRUE(w->Ui().outputPollTimer->isActive());
    EXPECT_EQ(w->Ui().outputPollTimer->interval(), 1000);
    auto shown = [&] { return w->Ui().outputStatusLabel->text().toStdString(); };
    EXPECT_EQ(shown().rfind("Konwerter USB->DMX podłączony", 0), 0u) << shown();

    // Unplugged: the next frame write fails, and the timer's poll shows it.
    chip.openStatus = DmxDeviceNotFound;
    chip.lost = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().rfind("Konwerter USB->DMX utracony", 0) == 0; }, 3000))
        << shown();
    for (int second = 0; second < 5; ++second) w->window.PollOutput();
    EXPECT_EQ(shown().rfind("Brak konwertera USB->DMX", 0), 0u) << shown();
    ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
    EXPECT_EQ(Polish(prompts.Messages())[0].rfind("Utracono połączenie z konwerterem USB->DMX.", 0), 0u);

    chip.lost = false;
    chip.openStatus = DmxOk;
    w->window.PollOutput();
    EXPECT_EQ(shown().rfind("Konwerter USB->DMX podłączony", 0), 0u) << shown();
    EXPECT_EQ(Polish(prompts.Messages()).size(), 1u);
}

TEST_F(MainWindowTest, OutputStatusSaysWhyThereIsNoConverterFromTheStart) {
    auto owned = std::make_unique<test::FakeChip>();
    owned->openStatus = DmxNotPermitted;
    auto w = OpenOn(std::move(owned));
    EXPECT_NE(w->Ui().outputStatusLabel->text().toStdString().find("udev"), std::string::npos);
    ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
    EXPECT_NE(Polish(prompts.Messages())[0].find("\nKonwerter jest podłączony, ale brak uprawnień"),
              std::string::npos);
    // Without a device (window tests, no output at all) the line says so and nothing polls.
    auto bare = Open();
    EXPECT_EQ(bare->Ui().outputStatusLabel->text().toStdString(), "Brak wyjścia DMX");
    EXPECT_FALSE(bare->Ui().outputPollTimer->isActive());
}

}  // namespace
}  // namespace zeridud
