#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/application.h"
#include "controller/programming_fixtures.h"
#include "current_dir.h"
#include "dmx/converter_device.h"
#include "files/project_file.h"
#include "files/working_file_lock.h"
#include "fixture_device.h"
#include "modal_click.h"
#include "platform/ticker.h"
#include "ui/fixture_table/fixture_table_widgets.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/program_editor/program_editor_widgets.h"
#include "ui/programming/programming_window_widgets.h"
#include "ui/widgets/qt_prompts.h"
#include "ui/words/language.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

// Words of the one language that the other never uses: the texts either side holds in common
// ("Start", "Play", "OK", "Import", "Tempo", "firmware", "Program") are left out, and so are the names
// of keys ("Delete") and what a temporary folder's name holds ("test").
const QSet<QString> EnglishWords = {
    "the",        "and",        "of",        "to",         "is",       "not",     "was",      "Open",
    "Save",       "Error",      "Venue",     "fixtures",   "Programs", "Edit",    "scene",    "scenes",
    "Scenes",     "file",       "Done",      "Slider",     "Name",     "Copy",    "Paste",    "Add",
    "Insert",     "New",        "Yes",       "No",         "Cancel",   "project", "Groups",   "Controller",
    "programmed", "could",      "saved",     "Invalid",    "address",  "Row",     "overlaps", "without",
    "Recording",  "connection", "converter", "Fade",       "Global",   "changes", "time",     "left",
    "blocks",     "user",       "written",   "Programming"};
const QSet<QString> PolishWords = {
    "Plik",       "pliku",      "nie",          "jest",          "Brak",       "Zapisz",       "Programy",
    "Suwak",      "Klub",       "konfiguracja", "Edytuj",        "Programuj",  "Gotowe",       "Wstaw",
    "Dodaj",      "Kopiuj",     "Wklej",        "Czas",          "razem",      "Sterownik",    "Zapis",
    "Nazwa",      "Wiersz",     "adres",        "adresy",        "grupa",      "Grupy",        "Sceny",
    "Scena",      "scen",       "sceny",        "Nowa",          "Tak",        "Anuluj",       "Nadpisz",
    "sterownika", "programu",   "projektu",     "Programowanie", "Zapisanych", "wizualizacji", "Lp",
    "Adr",        "Vizualizer", "konwerter",    "Konwerter",     "Wczytaj",    "Edycja",       "scena",
    "Usuwa",      "Dodaje",     "Zapisuje",     "Otwiera",       "wiersz"};

// Everything a screen reader reads of `widget` and what it holds: names, descriptions and values of
// whatever shows.
void Collect(QAccessibleInterface* object, QStringList& texts, int depth = 0) {
    if (object == nullptr || depth > 40 || object->state().invisible) return;
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
        const QString text = object->text(kind);
        if (!text.isEmpty()) texts << text;
    }
    for (int i = 0; i < object->childCount(); ++i) Collect(object->child(i), texts, depth + 1);
}

QStringList Read(QWidget* widget) {
    QStringList texts;
    Collect(QAccessible::queryAccessibleInterface(widget), texts);
    return texts;
}

// The words of `texts` that belong to the other language; for English, any Polish letter too.
QStringList Foreign(const QStringList& texts, Language language) {
    const QSet<QString>& foreign = language == Language::Polish ? EnglishWords : PolishWords;
    static const QRegularExpression words(QStringLiteral("[\\p{L}]+"));
    static const QRegularExpression polishLetters(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ„]"));
    QStringList found;
    for (const QString& text : texts) {
        for (auto match = words.globalMatch(text); match.hasNext();) {
            const QString word = match.next().captured();
            if (foreign.contains(word)) found << word + " in \"" + text + "\"";
        }
        if (language == Language::English && text.contains(polishLetters)) found << "\"" + text + "\"";
    }
    return found;
}

// One editor session, once in each language: the four windows, a refused fixture table, a failed
// save and a transfer, with every message box read as it shows. The project's names and the folder
// are ASCII, so whatever Polish or English shows is the editor's own.
class LanguagesTest : public ::testing::TestWithParam<Language> {
protected:
    TempDir dir;
    CurrentDir cwd{dir.Path()};
    QtPrompts prompts;
    QStringList shown;  // every text read, window by window and box by box
    QStringList boxes;  // the message boxes' texts, in order
    QTimer watcher;
    std::unique_ptr<WorkingFileLock> lock;
    std::unique_ptr<Application> app;
    ManualTicker* ticker = nullptr;

    void SetUp() override {
        ASSERT_TRUE(InstallTranslations(GetParam()) || GetParam() == Language::English);
        Project project = MakeProject(5, 3);
        project.devices = {test::MakeFixture(u"Bar", 1, RGB, 1), test::MakeFixture(u"Wash", 4, RGBW, 2)};
        WriteBytes(dir / "config.led", EncodeProject(project));
        WriteBytes(dir / "orx-dmx_firmware.upg", MakeFirmwareFile(88, 9));
        // A message box is read and answered as soon as it shows, however deep the dialogs are.
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            // No file dialog belongs in this session; one would wait for a user who is not there.
            if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a file dialog opened";
                files->reject();
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            const QStringList texts = Read(box);
            boxes << texts.join(u'\n');
            shown << texts;
            QAbstractButton* answer = box->button(QMessageBox::Yes);
            if (answer == nullptr) answer = box->button(QMessageBox::Ok);
            if (answer == nullptr && !box->buttons().isEmpty()) answer = box->buttons().front();
            if (answer != nullptr) answer->click();
        });
        watcher.start(10);
        lock = std::make_unique<WorkingFileLock>(
            (dir / "config.led").string());  // as the editor's main takes it
        const std::string trace = (dir / "trace.txt").string();
        auto manual = std::make_unique<ManualTicker>();
        ticker = manual.get();
        app = std::make_unique<Application>(prompts, OutputChoice{.tracePath = trace}, "config.led",
                                            MakeConverterDevice(trace, ConverterDevice::LineTiming::None),
                                            std::move(manual));
        app->Main().show();
    }
    void TearDown() override {
        app.reset();
        InstallTranslations(Language::Polish);
    }

    bool WaitForBoxes(qsizetype count) {
        return QTest::qWaitFor([&] { return boxes.size() >= count; }, 10000);
    }
};

TEST_P(LanguagesTest, EveryWindowAndMessageSpeaksOnlyTheChosenLanguage) {
    const Language language = GetParam();
    const bool polish = language == Language::Polish;
    shown << Read(&app->Main());

    // The fixture table, refused at OK: row 2 typed onto row 1's addresses.
    FixtureTableWindow& table = app->FixtureTable();
    ClickOpeningModal(test::MainWindowWidgets(app->Main()).fixturesButton, &table, [&] {
        shown << Read(&table);
        auto* grid = test::FixtureTableWidgets(table).grid;
        grid->setCurrentCell(1, 1);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(1, 1)));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_2);
        shown << Read(&table);  // the refused cell's reason, under the grid
        test::FixtureTableWidgets(table).okButton->click();
        ASSERT_TRUE(WaitForBoxes(1));
    });
    EXPECT_TRUE(boxes[0].contains(polish ? "Nieprawidłowy adres DMX." : "Invalid DMX address."))
        << boxes[0].toStdString();

    // The program editor, and a save that fails: the working file was swapped for a link.
    QTest::mouseClick(test::MainWindowWidgets(app->Main()).editProgramButton, Qt::LeftButton);
    QTest::mouseClick(test::ProgramEditorWidgets(app->ProgramEditor()).addSceneButton, Qt::LeftButton);
    shown << Read(&app->ProgramEditor());
    WriteBytes(dir / "victim.prj", {1, 2, 3});
    std::filesystem::create_symlink(dir / "victim.prj", dir / "planted");
    std::filesystem::rename(dir / "planted", dir / "config.led");
    QTest::mouseClick(test::ProgramEditorWidgets(app->ProgramEditor()).storeButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForBoxes(2));
    EXPECT_TRUE(boxes[1].contains(polish ? "Nie udało się zapisać pliku" : "could not be saved"))
        << boxes[1].toStdString();
    app->ProgramEditor().hide();

    // The programming window and a whole transfer on the manual clock.
    ProgrammingWindow& programming = app->ProgrammingDialog();
    ClickOpeningModal(test::MainWindowWidgets(app->Main()).programButton, &programming, [&] {
        shown << Read(&programming);
        QTest::mouseClick(test::ProgrammingWindowWidgets(programming).startButton, Qt::LeftButton);
        for (int round = 0; round < 2000 && boxes.size() < 3; ++round) {
            ticker->Tick(9);
            QTest::qWait(1);
        }
        ASSERT_EQ(boxes.size(), 3);
        shown << Read(&programming);
    });
    EXPECT_TRUE(boxes[2].contains(polish ? "Sterownik zaprogramowany: 10 scen (6 scen użytkownika + 4 sceny "
                                           "programu testowego)."
                                         : "Controller programmed: 10 scenes (6 user scenes + 4 test program "
                                           "scenes)."))
        << boxes[2].toStdString();

    EXPECT_EQ(Foreign(shown, language).join(" | ").toStdString(), "") << shown.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguagesTest, ::testing::Values(Language::Polish, Language::English),
                         [](const auto& info) {
                             return std::string(info.param == Language::Polish ? "Polish" : "English");
                         });

}  // namespace
}  // namespace zeridud
