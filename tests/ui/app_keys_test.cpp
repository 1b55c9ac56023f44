// The keys of the main window and the program editor, pressed on the real windows: each does what
// its button does, and nothing while the button is disabled.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "files/file_io.h"
#include "files/project_file.h"
#include "fixture_device.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/main_window/recent_projects.h"
#include "ui/program_editor/program_editor_widgets.h"
#include "ui/programming/programming_window.h"
#include "ui/trigger_command.h"
#include "ui/words/language.h"
#include "ui/words/words.h"

namespace zeridud {
namespace {

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        Project project;
        project.devices = {test::MakeFixture(u"bar", 1, RGB, 1), test::MakeFixture(u"wash", 4, RGB, 2)};
        project.programs[0].scenes.resize(1);
        project.programs[0].scenes[0].time = 20;
        project.programs[1].scenes.resize(2);
        ASSERT_TRUE(WriteFileAtomically(working, EncodeProject(project)));
        app = std::make_unique<Application>(prompts, dir.Path("trace.txt"), working);
        form = &app->Main();
        editor = &app->ProgramEditor();
        form->show();
        Activate(form);
    }

    static void Activate(QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Presses `key` on `window` while `dialog` runs modally, and says whether it was shown.
    static bool OpensModally(QWidget* window, QDialog* dialog, QKeyCombination key) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = dialog->isVisible();
            dialog->reject();
        });
        QTest::keyClick(window, key.key(), key.keyboardModifiers());
        Activate(window);
        return shown;
    }

    int SceneCount() { return static_cast<int>(app->Core().State().edit.CopyOfScenes().Count()); }
    int SceneIndex() { return static_cast<int>(app->Core().State().edit.CopyOfScenes().CurrentIndex()); }

    test::TempDir dir;
    std::string working = dir.Path("config.led");
    ScriptedPrompts prompts;
    std::unique_ptr<Application> app;
    MainWindow* form = nullptr;
    ProgramEditorWindow* editor = nullptr;
};

TEST_F(KeysTest, MainWindowKeysTakeTheirButtonsPaths) {
    // ←/→ select programs as a click on their panels does, and stop at 1 and 30.
    QTest::keyClick(form, Qt::Key_Left);
    EXPECT_EQ(app->Core().State().edit.CurrentProgram(), 0);
    QTest::keyClick(form, Qt::Key_Right);
    EXPECT_EQ(app->Core().State().edit.CurrentProgram(), 1);
    EXPECT_EQ(test::MainWindowWidgets(*form).programPanels[1]->Colour(), clRed);
    EXPECT_EQ(SceneCount(), 2);
    for (int i = 0; i < 40; ++i) QTest::keyClick(form, Qt::Key_Right);
    EXPECT_EQ(app->Core().State().edit.CurrentProgram(), 29);
    QTest::keyClick(form, Qt::Key_Left);
    EXPECT_EQ(app->Core().State().edit.CurrentProgram(), 28);

    // Ctrl+S and Ctrl+Shift+S ask for a file as the buttons do; a disabled button takes no key.
    const std::string saved = dir.Path("klub.prj");
    prompts.saveAnswers = {saved, std::nullopt};
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(app->Core().State().document.FileName(), saved);
    EXPECT_TRUE(ReadFileBytes(saved));
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(prompts.Count("save"), 2u);
    test::MainWindowWidgets(*form).saveAsButton->setEnabled(false);
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(prompts.Count("save"), 2u);
    test::MainWindowWidgets(*form).saveAsButton->setEnabled(true);

    // Ctrl+O opens the chosen project, which becomes the first recent one.
    prompts.openAnswers = {saved};
    QTest::keyClick(form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(prompts.Count("open"), 1u);
    EXPECT_EQ(app->Core().State().edit.CurrentProgram(), 0);
    ASSERT_FALSE(RecentProjectsMenu::Entries().isEmpty());
    EXPECT_EQ(RecentProjectsMenu::Entries().front().toStdString(), saved);

    // F2 and Ctrl+P show their windows modally.
    EXPECT_TRUE(OpensModally(form, &app->FixtureTable(), Qt::Key_F2));
    EXPECT_TRUE(OpensModally(form, &app->ProgrammingDialog(), Qt::CTRL | Qt::Key_P));

    // Enter shows the program editor, a tool window above the main window.
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowType(), Qt::Tool);
    EXPECT_EQ(editor->parentWidget(), form);
}

// Every command of both windows is an action found by its name, with the keys the tooltips name.
TEST_F(KeysTest, CommandsAreNamedActionsWithTheirKeys) {
    struct Command {
        QWidget* window;
        const char* name;
        QKeySequence key;  // the first; none for a command without a key
    };
    QWidget* table = &app->FixtureTable();
    const Command commands[] = {
        {form, "openAction", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {form, "saveAction", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form, "saveAsAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {form, "fixturesAction", QKeySequence(Qt::Key_F2)},
        {form, "editProgramAction", QKeySequence(Qt::Key_Return)},
        {form, "programAction", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {form, "previousProgramAction", QKeySequence(Qt::Key_Left)},
        {form, "nextProgramAction", QKeySequence(Qt::Key_Right)},
        {editor, "newProgramAction", {}},
        {editor, "storeAction", QKeySequence(Qt::CTRL | Qt::Key_Return)},
        {editor, "importAction", {}},
        {editor, "exportAction", {}},
        {editor, "previousSceneAction", QKeySequence(Qt::Key_Left)},
        {editor, "nextSceneAction", QKeySequence(Qt::Key_Right)},
        {editor, "addSceneAction", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {editor, "insertSceneAction", QKeySequence(Qt::Key_Insert)},
        {editor, "deleteSceneAction", {}},
        {editor, "copyRangeAction", {}},
        {editor, "takeCopyAction", {}},
        {editor, "pasteBeforeAction", {}},
        {editor, "tempoAction", QKeySequence(Qt::Key_T)},
        {editor, "playAction", {}},
        {editor, "stopAction", {}},
        {editor, "okAction", {}},
        {editor, "extendSelectionBackAction", QKeySequence(Qt::SHIFT | Qt::Key_Left)},
        {editor, "extendSelectionOnAction", QKeySequence(Qt::SHIFT | Qt::Key_Right)},
        {editor, "deleteScenesAction", QKeySequence(Qt::Key_Delete)},
        {editor, "cutScenesAction", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {editor, "copyScenesAction", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {editor, "pasteScenesAction", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {editor, "closeCopyRangeAction", QKeySequence(Qt::Key_Escape)},
        {editor, "playStopAction", QKeySequence(Qt::Key_Space)},
        {editor, "undoAction", QKeySequence(QKeySequence::Undo)},
        {editor, "redoAction", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {table, "addAction", {}},
        {table, "removeAction", {}},
        {table, "okAction", {}},
        {table, "undoAction", QKeySequence(QKeySequence::Undo)},
        {table, "redoAction", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {&app->ProgrammingDialog(), "startAction", {}},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        QAction* action = CommandOf(*c.window, c.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), c.key);
    }
}

TEST_F(KeysTest, EditorKeysTakeTheirButtonsPaths) {
    test::TriggerCommand(*form, "editProgramAction");
    Activate(editor);
    QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);  // "Dodaj"
    QTest::keyClick(editor, Qt::Key_Insert);                  // "Wstaw"
    EXPECT_EQ(SceneCount(), 3);
    EXPECT_EQ(SceneIndex(), 2);
    QTest::keyClick(editor, Qt::Key_Right);  // wraps to the first
    EXPECT_EQ(SceneIndex(), 0);
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(SceneIndex(), 2);
    QTest::keyClick(editor, Qt::Key_Delete);  // "Usuń"
    EXPECT_EQ(SceneCount(), 2);

    // Ctrl+C copies the selected scenes and Ctrl+V pastes them after the current one; with the
    // range of "Kopiuj sceny" open, Ctrl+C takes the range as "Kopiuj" does, and Esc closes it.
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(test::ProgramEditorWidgets(*editor).pasteButton->isEnabled());
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(SceneCount(), 4);
    EXPECT_EQ(SceneIndex(), 2);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);  // both pasted scenes
    EXPECT_EQ(SceneCount(), 2);
    test::TriggerCommand(*editor, "copyRangeAction");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->Editor().copyRangeOpen);
    test::TriggerCommand(*editor, "copyRangeAction");
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(editor->Editor().copyRangeOpen);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(SceneCount(), 4);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(SceneCount(), 3);
    test::TriggerCommand(*editor, "addSceneAction");

    // Space plays and stops; while playing the scene keys do nothing, as their buttons are disabled.
    QTest::keyClick(editor, Qt::Key_Space);
    EXPECT_TRUE(editor->Editor().Playing());
    QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    test::TriggerCommand(*editor, "insertSceneAction");
    EXPECT_EQ(SceneCount(), 4);
    QTest::keyClick(editor, Qt::Key_Space);
    EXPECT_FALSE(editor->Editor().Playing());
    EXPECT_TRUE(test::ProgramEditorWidgets(*editor).addSceneButton->isEnabled());

    // Ctrl+Enter stores the program into the project with the unsaved mark.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(app->Core().State().edit.project.programs[0].scenes.size(), 4u);
    EXPECT_TRUE(app->Core().State().document.Modified());
}

// "Zapisz" in the main window ends playback; the editor's buttons show it at once.
// Enter in the time field applies the typed time, as leaving the field does, or refuses it with the
// reason; the main window's Enter command ("Edytuj program") does not take it first.
TEST_F(KeysTest, EnterInTheTimeFieldAppliesOrRefusesWhatWasTyped) {
    QTest::keyClick(form, Qt::Key_Return);  // "Edytuj program"
    ASSERT_TRUE(editor->isVisible());
    Activate(editor);
    const test::ProgramEditorWidgets ui(*editor);
    auto typeAndPress = [&](const char* text, Qt::Key key) {
        ui.sceneTimeEdit->setFocus();
        ui.sceneTimeEdit->selectAll();
        QTest::keyClicks(ui.sceneTimeEdit, QString::fromUtf8(text));
        QTest::keyClick(ui.sceneTimeEdit, key);
    };
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        typeAndPress(key == Qt::Key_Return ? "1,25" : "2", key);
        const uint32_t time = key == Qt::Key_Return ? 25 : 40;
        EXPECT_EQ(app->Core().State().edit.CopyOfScenes().Current().time, time);
        EXPECT_EQ(ui.timeline->Scenes().Current().time, time);
        EXPECT_EQ(ui.sceneTimeEdit->text().toStdString(), key == Qt::Key_Return ? "0:01,25" : "0:02,00");
        EXPECT_FALSE(ui.sceneTimeMessage->isVisibleTo(editor));
    }
    typeAndPress("zero", Qt::Key_Return);
    EXPECT_TRUE(ui.sceneTimeMessage->isVisibleTo(editor));
    EXPECT_FALSE(ui.sceneTimeMessage->text().isEmpty());
    EXPECT_EQ(app->Core().State().edit.CopyOfScenes().Current().time, 40u);
}

TEST_F(KeysTest, EditorShowsPlaybackStoppedByTheMainWindow) {
    test::MainWindowWidgets(*form).editProgramButton->click();
    test::ProgramEditorWidgets(*editor).playButton->click();
    EXPECT_FALSE(test::ProgramEditorWidgets(*editor).previousSceneButton->isEnabled());
    prompts.saveAnswers = {std::nullopt};
    test::MainWindowWidgets(*form).saveButton->click();
    EXPECT_FALSE(editor->Editor().Playing());
    EXPECT_TRUE(test::ProgramEditorWidgets(*editor).previousSceneButton->isEnabled());
    EXPECT_TRUE(test::ProgramEditorWidgets(*editor).addSceneButton->isEnabled());
    EXPECT_NE(test::ProgramEditorWidgets(*editor).playButton->palette().color(QPalette::ButtonText),
              QColor(255, 0, 0));
}

TEST_F(KeysTest, FocusedFaderTakesArrowsPagesHomeEndAndTypedNumbers) {
    QTest::mouseClick(test::MainWindowWidgets(*form).vizColourPanels[0], Qt::LeftButton);
    form->RefreshFaders();
    Fader* red = test::MainWindowWidgets(*form).redFader;
    ASSERT_TRUE(red->isVisible());
    red->setFocus();
    // Typed digits, then a key; a typed number goes out with Enter, or with a step taken from it.
    const struct {
        const char* keys;
        Qt::Key key;
        int expected;
    } steps[] = {
        {"128", Qt::Key_Return, 128}, {nullptr, Qt::Key_Up, 129},   {nullptr, Qt::Key_PageDown, 113},
        {nullptr, Qt::Key_Home, 255}, {nullptr, Qt::Key_End, 0},    {nullptr, Qt::Key_PageUp, 16},
        {"7", Qt::Key_Enter, 7},      {nullptr, Qt::Key_Down, 6},   {"300", Qt::Key_Return, 255},
        {"3004", Qt::Key_Return, 4},  // three digits made a number; the fourth starts the next
        {"12", Qt::Key_Backspace, 4}, {nullptr, Qt::Key_Return, 1}, {"99", Qt::Key_Escape, 1},
        {"40", Qt::Key_Up, 41},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys ? step.keys : QKeySequence(step.key).toString().toStdString().c_str());
        if (step.keys) QTest::keyClicks(red, step.keys);
        QTest::keyClick(red, step.key);
        EXPECT_EQ(red->Position(), step.expected);
        EXPECT_EQ(app->Core().State().edit.LiveFrame()[0], step.expected);  // the selected group's red
    }
}

// Ours are built into the program; Qt's own come from Qt's folder when it has them.
TEST(Translations, OurTextsAndQtsFollowTheChosenLanguage) {
    auto word = [](const char* context, const char* text) {
        return QCoreApplication::translate(context, text).toStdString();
    };
    EXPECT_FALSE(InstallTranslations(Language::Polish, QStringLiteral("/nonexistent")));
    EXPECT_EQ(word("QPlatformTheme", "&Yes"), "&Yes");
    EXPECT_EQ(WordText(Say(Said::ErrorCaption)).toStdString(), "Błąd");
    ASSERT_TRUE(InstallTranslations(Language::Polish));
    EXPECT_EQ(word("QPlatformTheme", "&Yes"), "&Tak");
    EXPECT_EQ(word("QPlatformTheme", "&No"), "&Nie");
    EXPECT_EQ(word("FixtureTableWindow", "club"), "Klub");
    EXPECT_EQ(WordText(Say(Said::SaveProjectQuestion)).toStdString(), "Czy zapisać projekt?");
    EXPECT_EQ(word("Prompts", "Tak"), "Tak");

    InstallTranslations(Language::English);
    EXPECT_EQ(word("QPlatformTheme", "&Yes"), "&Yes");
    EXPECT_EQ(word("FixtureTableWindow", "club"), "Venue");
    EXPECT_EQ(word("Prompts", "Tak"), "Yes");
    EXPECT_EQ(WordText(Say(Said::ProjectFilter)).toStdString(), "Project files (*.prj)|*.prj");
    EXPECT_EQ(WordText(SayCount(Said::Channels, 3)).toStdString(), "3 channels");
    EXPECT_EQ(word(MainWindow::staticMetaObject.className(), "Otwórz"), "Open");
    EXPECT_EQ(word(ProgrammingWindow::staticMetaObject.className(), "Gotowe."), "Done.");
    EXPECT_EQ(word("ProgramEditorWindow", "Wklej"), "Paste");
    // A text the translation does not know yet stays as it is.
    EXPECT_EQ(word("Prompts", "Nieznany tekst"), "Nieznany tekst");
    InstallTranslations(Language::Polish);
}

// Every text the windows under `top` show or give a screen reader, in the order the widgets were made,
// so that two editors made alike give their texts in the same places.
QStringList ShownTexts(QWidget& top) {
    QStringList texts;
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    widgets.prepend(&top);
    for (QWidget* w : widgets) {
        texts << w->windowTitle() << w->toolTip() << w->accessibleName() << w->accessibleDescription();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* spin = qobject_cast<QSpinBox*>(w)) texts << spin->prefix();
        if (auto* box = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        // Its entries are file names, the same in any language; an empty menu says so in words.
        if (auto* menu = qobject_cast<QMenu*>(w); menu && RecentProjectsMenu::Entries().isEmpty())
            emit menu->aboutToShow();
        for (const QAction* action : w->actions()) texts << action->text() << action->toolTip();
        // What a screen reader reads, the scene tiles included.
        if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w)) {
            texts << reader->text(QAccessible::Name) << reader->text(QAccessible::Description);
            for (int i = 0; i < reader->childCount(); ++i)
                if (QAccessibleInterface* child = reader->child(i); child && !child->object())
                    texts << child->text(QAccessible::Name);
        }
    }
    return texts;
}

QStringList EditorTexts(Language language) {
    InstallTranslations(language);
    test::TempDir dir;
    const std::string working = dir.Path("config.led");
    Project project;
    project.devices = {test::MakeFixture(u"bar", 1, RGB, 1), test::MakeFixture(u"spot", 4, Dimmer, 2)};
    project.programs[0].scenes.resize(2);
    project.programs[0].scenes[0].fade = FadeOn;
    if (!WriteFileAtomically(working, EncodeProject(project))) return {};
    ScriptedPrompts prompts;
    Application app(prompts, dir.Path("trace.txt"), working);
    app.Main().show();
    app.ProgramEditor().show();
    QStringList texts = ShownTexts(app.Main());
    InstallTranslations(Language::Polish);
    return texts;
}

// A text with letters that reads the same in English as in Polish must be one of these: names, and
// words both languages use.
bool SameInBothLanguages(const QString& text) {
    static const QStringList same = {"Import", "Export", "Start", "Play", "Stop", "OK",  "Tempo", "min",
                                     "sec",    "0.1sec", "RGB",   "RGBW", "OLA",  "bar", "spot"};
    // The version, the title's program name, and the letters under the faders.
    static const QRegularExpression names(QStringLiteral("^(v\\d.*|ORX zeridud: .*|[RGBW])$"));
    return same.contains(text) || names.match(text).hasMatch();
}

// Every text of the windows is worded in the language chosen: none is left in Polish in English.
TEST(Translations, AnEnglishEditorShowsNoPolish) {
    QStandardPaths::setTestModeEnabled(true);
    const QStringList polish = EditorTexts(Language::Polish);
    const QStringList english = EditorTexts(Language::English);
    ASSERT_FALSE(polish.isEmpty());
    ASSERT_EQ(polish.size(), english.size());
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    static const QRegularExpression polishLetter(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    for (qsizetype i = 0; i < english.size(); ++i) {
        EXPECT_FALSE(english[i].contains(polishLetter)) << english[i].toStdString();
        if (english[i] == polish[i] && english[i].contains(letter)) {
            EXPECT_TRUE(SameInBothLanguages(english[i])) << english[i].toStdString();
        }
    }
}

TEST(Translations, TheLanguageIsTheOptionsElseTheDesktopsElsePolish) {
    struct Case {
        std::vector<std::string> args;
        QStringList desktop;
        bool ok;
        Language language;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{"--lang", "en", "show.prj"}, {"pl-PL"}, true, Language::English, {"show.prj"}},
        {{"--lang=pl"}, {"en-GB"}, true, Language::Polish, {}},
        {{}, {"de-DE", "en-US", "pl"}, true, Language::English, {}},
        {{}, {"de-DE", "fr"}, true, Language::Polish, {}},
        {{"--lang", "de"}, {}, false, Language::Polish, {}},
        {{"--lang"}, {}, false, Language::Polish, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        std::optional<Language> chosen;
        std::string error;
        EXPECT_EQ(TakeLanguageOption(args, chosen, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(chosen.value_or(LanguageOfDesktop(c.desktop)), c.language);
        EXPECT_EQ(args, c.left);
    }
}

}  // namespace
}  // namespace zeridud
