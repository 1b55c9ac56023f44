#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <filesystem>
#include <random>

#include "app/application.h"
#include "dmx/converter_device.h"
#include "files/project_file.h"
#include "fixture_device.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"
#include "ui/fixture_table/fixture_table_window.h"
#include "ui/main_window/main_window_widgets.h"
#include "wire_trace.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;
using Levels = std::array<uint8_t, 3>;

// The whole editor over `project`, recording what it sends; its output ticks when the test says.
struct RecordedEditor {
    test::TempDir dir;
    ScriptedPrompts prompts;
    const std::string trace = dir.Path("trace.txt");
    ManualTicker* output = nullptr;
    std::unique_ptr<Application> app;

    explicit RecordedEditor(const Project& project) {
        QStandardPaths::setTestModeEnabled(true);
        const std::string working = dir.Path("config.led");
        EXPECT_TRUE(WriteFileAtomically(working, EncodeProject(project)));
        auto outputClock = std::make_unique<ManualTicker>();
        output = outputClock.get();
        app = std::make_unique<Application>(prompts, OutputChoice{.tracePath = trace}, working,
                                            MakeConverterDevice(trace, ConverterDevice::LineTiming::None),
                                            std::move(outputClock), std::make_unique<ManualTicker>());
        app->Main().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app->Main()));
    }
};

// Three RGB groups of different colours, and a person who clicks a group (alone, with Ctrl or with
// Shift), waits a moment and clicks a fader's track, twenty times over. The faders show the group
// just clicked before the next click, and a fader move sets its own channel in every selected group
// and nothing else; what goes out on the line at the end is exactly what was set, group by group. The
// person's pauses are real; the output ticks here. Run on Qt's offscreen platform and, from the test command,
// through a real X server.
TEST(MixerFollowsTheSelection, EveryGroupEndsWithExactlyTheLevelsThePersonSet) {
    std::array<Levels, 3> levels{{{200, 10, 10}, {10, 200, 10}, {10, 10, 200}}};
    Project project;
    project.devices = {test::MakeFixture(u"lewa", 1, RGB, 1), test::MakeFixture(u"środek", 4, RGB, 2),
                       test::MakeFixture(u"prawa", 7, RGB, 3)};
    Scene scene;
    scene.time = DefaultSceneTime;
    for (size_t g = 0; g < 3; ++g)
        std::copy(levels[g].begin(), levels[g].end(),
                  scene.channels.begin() + static_cast<std::ptrdiff_t>(3 * g));
    project.programs[0].scenes = {scene};
    RecordedEditor editor(project);
    auto& app = editor.app;
    ManualTicker& output = *editor.output;
    const test::MainWindowWidgets ui(app->Main());
    ASSERT_EQ(ui.vizColourPanels.size(), 3u);
    Fader* const faders[] = {ui.redFader, ui.greenFader, ui.blueFader};

    std::mt19937 random(20261217);
    std::vector<size_t> selected;  // as the person made it, the last click last
    size_t lastClicked = 0;
    bool clickedBefore = false;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const size_t group = random() % 3;
        const unsigned kind = random() % 3;
        const Qt::KeyboardModifiers keys = kind == 1   ? Qt::ControlModifier
                                           : kind == 2 ? Qt::ShiftModifier
                                                       : Qt::NoModifier;
        QTest::mouseClick(ui.vizColourPanels[group], Qt::LeftButton, keys);
        if (kind == 1) {
            if (const auto at = std::find(selected.begin(), selected.end(), group); at != selected.end())
                selected.erase(at);
            else
                selected.push_back(group);
        } else if (kind == 2 && clickedBefore) {
            selected.clear();
            for (size_t g = lastClicked;; g = g < group ? g + 1 : g - 1) {
                selected.push_back(g);
                if (g == group) break;
            }
        } else {
            selected = {group};
        }
        if (kind != 2 || !clickedBefore) lastClicked = group;
        clickedBefore = true;
        QTest::qWait(static_cast<int>(random() % 121));
        if (selected.empty()) continue;  // no faders to click

        const Levels& shown = levels[selected.back()];
        std::vector<int32_t> expected(selected.begin(), selected.end());
        ASSERT_EQ(app->Core().State().viz.selectedPanels, expected) << "kind " << kind;
        for (size_t f = 0; f < 3; ++f) ASSERT_EQ(faders[f]->Position(), shown[f]) << "fader " << f;
        const size_t moved = random() % 3;
        Fader* fader = faders[moved];
        const int before = fader->Position();
        const int y = 4 + static_cast<int>(random() % static_cast<unsigned>(fader->height() - 8));
        QTest::mouseClick(fader, Qt::LeftButton, {}, QPoint(fader->width() / 2, y));
        // A fader that did not move writes nothing: groups that differed still differ.
        if (fader->Position() != before)
            for (size_t g : selected) levels[g][moved] = static_cast<uint8_t>(fader->Position());
    }
    // The frame as it now stands goes out.
    const DmxDevice& device = app->Core().Output()->Device();
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !device.Busy(); }, 2000));
        output.Tick(5);
    }
    app.reset();

    const WireTrace wire = ReadWireTrace(editor.trace);
    ASSERT_EQ(wire.error, "");
    ASSERT_FALSE(wire.frames.empty());
    const std::vector<uint8_t>& last = wire.frames.back();
    ASSERT_EQ(last.size(), 49u);
    for (size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(Levels({last[1 + 3 * g], last[2 + 3 * g], last[3 + 3 * g]}), levels[g]);
    }
    EXPECT_TRUE(std::all_of(last.begin() + 10, last.end(), [](uint8_t b) { return b == 0; }));
}

// What a technician does first: one group red, the next blue, then both given full green with
// Ctrl; Ctrl+Z and Ctrl+Y in the main window take back the last fader move and give it again, and a
// program switch lets go of the groups. Each step read back from the recording converter.
TEST(MixerFollowsTheSelection, TheColoursYouSetAreTheColoursYouGet) {
    Project project;
    project.devices = {test::MakeFixture(u"lewa", 1, RGB, 1), test::MakeFixture(u"prawa", 4, RGB, 2)};
    project.programs[0].scenes.resize(1);
    project.programs[1].scenes.resize(1);
    for (auto* program : {&project.programs[0], &project.programs[1]})
        program->scenes[0].time = DefaultSceneTime;
    RecordedEditor editor(project);
    auto& app = editor.app;
    ManualTicker& output = *editor.output;
    const std::string& trace = editor.trace;
    const test::MainWindowWidgets ui(app->Main());
    ASSERT_EQ(ui.vizColourPanels.size(), 2u);

    auto full = [&](Fader* fader) {
        QTest::mouseClick(fader, Qt::LeftButton, {}, QPoint(fader->width() / 2, fader->height() / 2));
        QTest::keyClick(fader, Qt::Key_Home);
    };
    // The two groups' channels in the last frame on the line, once the recording has caught up.
    const DmxDevice& device = app->Core().Output()->Device();
    using Groups = std::array<Levels, 2>;
    auto sent = [&](const Groups& expected) {
        Groups last{};
        (void)QTest::qWaitFor(
            [&] {
                if (!device.Busy()) output.Tick(5);
                const WireTrace wire = ReadWireTrace(trace, /*stillOpen=*/true);
                if (!wire.error.empty() || wire.frames.empty() || wire.frames.back().size() < 7) return false;
                const auto& frame = wire.frames.back();
                last = {Levels{frame[1], frame[2], frame[3]}, Levels{frame[4], frame[5], frame[6]}};
                return last == expected;
            },
            5000);
        return last;
    };
    const Levels red{255, 0, 0}, blue{0, 0, 255}, yellow{255, 255, 0}, cyan{0, 255, 255};

    QTest::mouseClick(ui.vizColourPanels[0], Qt::LeftButton);
    full(ui.redFader);
    QTest::mouseClick(ui.vizColourPanels[1], Qt::LeftButton);
    full(ui.blueFader);
    EXPECT_EQ(sent(Groups{red, blue}), (Groups{red, blue}));
    EXPECT_EQ(ui.fixtureNameLabel->text().toStdString(), "prawa");

    QTest::mouseClick(ui.vizColourPanels[0], Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(ui.fixtureNameLabel->text().toStdString(), "Grupy: 1, 2");
    EXPECT_EQ(ui.redFader->Caption(), QString::fromUtf8("—")) << "the groups' reds differ";
    full(ui.greenFader);
    EXPECT_EQ(sent(Groups{yellow, cyan}), (Groups{yellow, cyan}));

    // Keys go to the active window, as a person's do.
    app->Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Main()));
    QTest::keyClick(ui.greenFader, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(sent(Groups{red, blue}), (Groups{red, blue}));
    EXPECT_NE(ui.outputStatusLabel->text().toStdString().find("Cofnięto zmianę: program 1, scena 1"),
              std::string::npos)
        << ui.outputStatusLabel->text().toStdString();
    QTest::keyClick(ui.greenFader, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(sent(Groups{yellow, cyan}), (Groups{yellow, cyan}));

    QTest::keyClick(&app->Main(), Qt::Key_Escape);
    EXPECT_TRUE(app->Core().State().viz.selectedPanels.empty());
    QTest::mouseClick(ui.vizColourPanels[1], Qt::LeftButton);
    editor.prompts.yesNoCancelAnswers = {UiPrompts::Answer::Yes};  // the moves are stored into program 1
    QTest::mouseClick(ui.programPanels[1], Qt::LeftButton);
    EXPECT_TRUE(app->Core().State().viz.selectedPanels.empty()) << "a program switch lets go of the groups";
    EXPECT_FALSE(ui.vizColourPanels[1]->Outlined());
}

// A new venue: the empty visualiser says where to begin, a screen reader reads it, and a click
// there opens the fixture table.
TEST(FirstStart, TheEmptyVisualiserSaysWhereToBeginAndLeadsThere) {
    QStandardPaths::setTestModeEnabled(true);
    test::TempDir dir;
    ScriptedPrompts prompts;
    Application app(prompts, dir.Path("trace.txt"), dir.Path("config.led"));
    app.Main().show();
    auto* hint = app.Main().findChild<QPushButton*>("fixturesHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(hint);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name).toStdString(), "Brak urządzeń: dodaj je w „konfiguracja” (F2)");
    bool opened = false;
    QTimer::singleShot(0, [&] {
        opened = app.FixtureTable().isVisible();
        app.FixtureTable().reject();
    });
    QTest::mouseClick(hint, Qt::LeftButton);
    EXPECT_TRUE(opened);

    // The program editor says the same; opened and closed with OK unchanged, nothing is modified.
    const test::MainWindowWidgets ui(app.Main());
    QTest::mouseClick(ui.editProgramButton, Qt::LeftButton);
    auto* said = app.ProgramEditor().findChild<QLabel*>("noFixturesLabel");
    ASSERT_NE(said, nullptr);
    EXPECT_TRUE(said->isVisible());
    EXPECT_EQ(said->text(), hint->text());
    QTest::mouseClick(app.ProgramEditor().findChild<QToolButton*>("okButton"), Qt::LeftButton);
    EXPECT_EQ(app.Main().windowTitle().toStdString(), "ORX zeridud: [  ]");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("config.led")));
}

// Idle, the editor runs no timer but the converter's hot-plug look-up: every window draws what it
// is told when it is told, and the copy of unsaved work is written once, shortly after a change.
TEST(IdleEditor, RunsNoTimerButTheHotPlugLookUp) {
    QStandardPaths::setTestModeEnabled(true);
    test::TempDir dir;
    ScriptedPrompts prompts;
    Project project;
    project.devices = {test::MakeFixture(u"bar", 1, RGB, 1)};
    project.programs[0].scenes.resize(2);
    const std::string working = dir.Path("config.led");
    ASSERT_TRUE(WriteFileAtomically(working, EncodeProject(project)));
    Application app(prompts, dir.Path("trace.txt"), working);
    app.OfferUnsavedWork();
    app.Main().show();
    const test::MainWindowWidgets ui(app.Main());
    QTest::mouseClick(ui.editProgramButton, Qt::LeftButton);  // every window made and one shown
    QTest::mouseClick(ui.vizColourPanels.at(0), Qt::LeftButton);
    QTest::mouseClick(ui.redFader, Qt::LeftButton, {}, QPoint(ui.redFader->width() / 2, 40));
    QWidget* const windows[] = {&app.Main(), &app.ProgramEditor(), &app.FixtureTable(),
                                &app.ProgrammingDialog()};
    auto running = [&] {
        std::vector<std::string> names;
        for (QWidget* window : windows)
            for (const QTimer* timer : window->findChildren<QTimer*>())
                if (timer->isActive()) names.push_back(timer->objectName().toStdString());
        std::sort(names.begin(), names.end());
        return names;
    };
    // The unsaved work's copy waits for a moment after the change; then only the look-up is left.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return running() == std::vector<std::string>{"outputPollTimer"}; }, 5000))
        << ::testing::PrintToString(running());
    QTest::qWait(300);
    EXPECT_EQ(running(), std::vector<std::string>{"outputPollTimer"});
}

}  // namespace
}  // namespace zeridud
