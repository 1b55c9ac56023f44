/*
 * Drives the fixture table window through its widgets, over a document loaded from a real working
 * file in a temporary folder. A test first puts fixtures in that file with WriteWorking, then
 * calls Open, which loads the file and shows the window, so the order of the two matters. After
 * clicks and typing, the checks compare the cells on screen, the window's own edit list, the
 * recorded prompts, the count of fixture changes announced by the document, and the bytes on disk.
 * The edit list and the document are separate: edits reach the document and the file only through
 * an accepted OK.
 */
#include "ui/fixture_table/fixture_table_window.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "files/project_file.h"
#include "files/sample_files.h"
#include "platform/scripted_prompts.h"
#include "ui/fixture_table/fixture_table_widgets.h"
#include "worded.h"

namespace zeridud {
namespace {

// The end address is inclusive, hence the minus one: an RGB fixture of three channels starting at
// 20 ends at 22, and an RGBW one starting at 10 ends at 13.
Fixture MakeFixture(std::u16string name, uint32_t start, int32_t type, uint32_t viz) {
    return test::MakeDevice(std::move(name), start,
                            start + static_cast<uint32_t>(DeviceChannelCount(type)) - 1, type, viz);
}

// A working file in a temporary folder, holding programs that OK must carry through untouched.
class ClubFormTest : public ::testing::Test {
protected:
    // Fills programs at both ends of the range with different scene counts, so that a lost, moved
    // or shortened program changes the encoded bytes that the OK test compares.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        working = dir.filePath("config.led").toStdString();
        Scene scene;
        scene.time = 40;
        scene.fade = FadeOn;
        // Neighbouring channels get different values (0, 5, 10 and so on), so a shift by one
        // channel shows up in the comparison.
        for (int c = 0; c < ChannelCount; ++c)
            scene.channels[static_cast<size_t>(c)] = static_cast<uint8_t>(c * 5);
        project.programs[0].scenes = {scene, scene};
        project.programs[0].scenes[1].fade = 1;  // odd values from a file stay as they are
        project.programs[29].scenes = {scene};
        // Index 30 lies past the 30 program panels of the main window, yet its scenes have to
        // survive OK as well.
        project.programs[30].scenes = {scene, scene, scene};
    }

    // Also keeps the devices in `project`, so that member stays equal to what the file holds and a
    // test can derive its expected content from it. The stream closes on return, so a following
    // Open reads the complete file.
    void WriteWorking(const std::vector<Fixture>& devices) {
        project.devices = devices;
        const auto bytes = EncodeProject(project);
        std::ofstream out(working, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Gives raw bytes rather than a decoded project, so even a rewrite with a different encoding
    // would be noticed. A file that cannot be opened gives an empty vector.
    std::vector<uint8_t> ReadWorking() const {
        std::ifstream in(working, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The table over a document that has read the working file, as the editor's is after start-up.
    std::unique_ptr<FixtureTableWindow> Open() {
        document = std::make_unique<ProjectDocument>(edit, prompts, working);
        document->Load(ProjectSource::WorkingFile);
        // Observing starts only after Load, so `modified` counts what the window hands over and
        // not the initial reading.
        document->Observe([this](ProjectDocument::Change change) {
            if (change == ProjectDocument::Change::Fixtures) ++modified;
        });
        auto form = std::make_unique<FixtureTableWindow>(prompts, *document);
        form->show();
        return form;
    }

    // Selects the cell, which opens its editor, and returns the editor.
    static QLineEdit* EditorOf(FixtureTableWindow& form, int column, int row) {
        // Row and column are numbered as in CellText, where row 0 is the headings and column 0 is
        // \"Lp.\". The grid holds neither as cells, so both numbers drop by one: the start address
        // of row 2 is grid cell (1, 1). The result is null for a cell that does not open for
        // typing.
        test::FixtureTableWidgets(form).grid->setCurrentCell(row - 1, column - 1);
        return qobject_cast<QLineEdit*>(test::FixtureTableWidgets(form).grid->indexWidget(
            test::FixtureTableWidgets(form).grid->model()->index(row - 1, column - 1)));
    }

    // Passes through an empty cell and then each partial text, and the window reacts to every one
    // of these states. An empty `text` just leaves the cell cleared.
    static void Retype(QLineEdit* editor, const char* text) {
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        // One key event per character, carrying its text, so Polish letters are typed too.
        for (QChar ch : QString::fromUtf8(text))
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    static QStringList RowOf(const FixtureTableWindow& form, int row) {
        QStringList cells;
        for (int c = 0; c < 6; ++c) cells << form.CellText(c, row);
        return cells;
    }

    QTemporaryDir dir;
    std::string working;
    Project project;
    ScriptedPrompts prompts;
    EditState edit;
    // Declared after the prompts and edit state it is built on, so it is destroyed before them.
    // The window is a local of the test body and goes earlier still.
    std::unique_ptr<ProjectDocument> document;
    int modified = 0;  // fixture lists handed to the document
};

TEST_F(ClubFormTest, LayoutAndAddingAndRemovingRows) {
    WriteWorking({});
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "Klub");
    EXPECT_EQ(form->size(), QSize(655, 337));
    EXPECT_EQ(test::FixtureTableWidgets(*form).grid->geometry(), QRect(149, 16, 492, 256));
    EXPECT_EQ(test::FixtureTableWidgets(*form).grid->verticalHeader()->width(), 40);
    // Grid column 3 is the device type, which is column 4 in the numbering of CellText.
    EXPECT_EQ(test::FixtureTableWidgets(*form).grid->columnWidth(3), 86);
    EXPECT_EQ(test::FixtureTableWidgets(*form).grid->rowHeight(0), 24);
    EXPECT_EQ(RowOf(*form, 0),
              (QStringList{"Lp.", "Nazwa", "Adr. start", "Adr. end", "Urządzenie", "Vizualizer"}));
    // With no fixtures the grid still keeps one row, with blank cells, although the edit list is
    // empty.
    ASSERT_EQ(test::FixtureTableWidgets(*form).grid->rowCount(), 1);
    EXPECT_EQ(RowOf(*form, 1), QStringList(6, ""));

    test::FixtureTableWidgets(*form).addButton->click();
    EXPECT_EQ(RowOf(*form, 1), (QStringList{"1", "1", "1", "3", "RGB", "1"}));
    // The chosen type stays pressed, and only that one.
    auto pressed = [&] {
        return QList<bool>{test::FixtureTableWidgets(*form).rgbButton->isChecked(),
                           test::FixtureTableWidgets(*form).rgbwButton->isChecked(),
                           test::FixtureTableWidgets(*form).dimmerButton->isChecked()};
    };
    EXPECT_EQ(pressed(), (QList<bool>{true, false, false}));
    // The second click falls on a button already pressed and must not release it, or no type would
    // be chosen for the next added row.
    test::FixtureTableWidgets(*form).rgbwButton->click();
    test::FixtureTableWidgets(*form).rgbwButton->click();
    EXPECT_EQ(pressed(), (QList<bool>{false, true, false}));
    test::FixtureTableWidgets(*form).addButton->click();
    test::FixtureTableWidgets(*form).dimmerButton->click();
    EXPECT_EQ(pressed(), (QList<bool>{false, false, true}));
    test::FixtureTableWidgets(*form).addButton->click();
    // New rows continue after the highest end address: RGB took 1 to 3, so RGBW with four channels
    // gets 4 to 7 and the single-channel dimmer gets 8.
    EXPECT_EQ(RowOf(*form, 2), (QStringList{"2", "2", "4", "7", "RGBW", "2"}));
    EXPECT_EQ(RowOf(*form, 3), (QStringList{"3", "3", "8", "8", "Suwak", "3"}));
    EXPECT_EQ(test::FixtureTableWidgets(*form).grid->currentRow(), 2);

    // End-address and type cells never open for typing; the others do as soon as they are selected.
    for (int column = 1; column < 6; ++column) {
        // Each call also makes row 2 the current one, which is the row the remove button acts on
        // below.
        QLineEdit* editor = EditorOf(*form, column, 2);
        EXPECT_EQ(editor != nullptr, column == 1 || column == 2 || column == 5) << column;
    }

    // Removes row 2; row 2 holds the former row 3 and stays selected. Its group 3 would be out of
    // range with two fixtures, so it moves down to 2.
    test::FixtureTableWidgets(*form).removeButton->click();
    // Only the row number and the group are adjusted. The name \"3\" and address 8 stay, so
    // channels 4 to 7 are left as a gap.
    EXPECT_EQ(RowOf(*form, 2), (QStringList{"2", "3", "8", "8", "Suwak", "2"}));
    EXPECT_EQ(test::FixtureTableWidgets(*form).grid->currentRow(), 1);
    EXPECT_EQ(form->CellInkColour(5, 2),
              test::FixtureTableWidgets(*form).grid->palette().color(QPalette::Text));
    test::FixtureTableWidgets(*form).removeButton->click();
    test::FixtureTableWidgets(*form).removeButton->click();
    EXPECT_TRUE(form->editDevices().empty());
    ASSERT_EQ(test::FixtureTableWidgets(*form).grid->rowCount(), 1);
    EXPECT_EQ(RowOf(*form, 1), QStringList(6, ""));
}

TEST_F(ClubFormTest, TypingAStartAddressMovesTheEndAtEachKeystroke) {
    WriteWorking({MakeFixture(u"Bar", 20, RGB, 1)});
    auto form = Open();
    QLineEdit* editor = EditorOf(*form, 2, 1);
    ASSERT_NE(editor, nullptr);
    Retype(editor, "");
    EXPECT_EQ(form->CellText(2, 1), "");
    // An empty start address gives nothing to calculate from, so the end stays at 22, from the
    // last accepted start of 20.
    EXPECT_EQ(form->CellText(3, 1), "22");
    QTest::keyClick(editor, Qt::Key_1);
    EXPECT_EQ(form->CellText(3, 1), "3");
    QTest::keyClick(editor, Qt::Key_2);
    EXPECT_EQ(form->CellText(3, 1), "14");
    EXPECT_EQ(editor->text(), "12");
    EXPECT_EQ(editor->cursorPosition(), 2);
    EXPECT_EQ(form->editDevices()[0].startAddress, 12u);
    // Typing in the middle: the refresh after each key leaves the cursor where it was.
    editor->home(false);
    QTest::keyClick(editor, Qt::Key_3);
    EXPECT_EQ(editor->text(), "312");
    EXPECT_EQ(editor->cursorPosition(), 1);
    // 312 is refused: the cell keeps the typed text in red, while the end still follows the last
    // accepted start, 12 + 3 - 1 = 14.
    EXPECT_EQ(form->CellText(3, 1), "14");
    EXPECT_EQ(form->CellInkColour(2, 1), QColor(Qt::red));
}

TEST_F(ClubFormTest, OverlappingAddressStaysRedAndOkRefusesUntilCorrected) {
    WriteWorking({MakeFixture(u"A", 1, RGB, 1), MakeFixture(u"B", 4, RGB, 2)});
    const auto before = ReadWorking();
    auto form = Open();
    Retype(EditorOf(*form, 2, 2), "2");
    EXPECT_EQ(form->CellText(2, 2), "2");
    EXPECT_EQ(form->CellInkColour(2, 2), QColor(Qt::red));
    // The refused 2 lives only in the cell; the edit list keeps the last accepted address, 4.
    EXPECT_EQ(form->editDevices()[1].startAddress, 4u);
    // The cell and the line under the grid say why.
    EXPECT_EQ(test::FixtureTableWidgets(*form).grid->item(1, 1)->toolTip(),
              "Adresy 2–4 nachodzą na wiersz 1 (adresy 1–3).");
    EXPECT_EQ(test::FixtureTableWidgets(*form).problemLabel->text(),
              "Wiersz 2: adresy 2–4 nachodzą na wiersz 1 (adresy 1–3).");
    EXPECT_TRUE(test::FixtureTableWidgets(*form).problemLabel->isVisible());
    EXPECT_FALSE(test::FixtureTableWidgets(*form).problemLabel->geometry().intersects(
        test::FixtureTableWidgets(*form).grid->geometry()));
    EXPECT_FALSE(test::FixtureTableWidgets(*form).problemLabel->geometry().intersects(
        test::FixtureTableWidgets(*form).okButton->geometry()));

    test::FixtureTableWidgets(*form).okButton->click();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(Polish(prompts.shown[0].text),
              "Nieprawidłowy adres DMX.\nWiersz 2: adresy 2–4 nachodzą na wiersz 1 (adresy 1–3).");
    EXPECT_EQ(Polish(prompts.shown[0].caption), "Błąd");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(ReadWorking(), before);

    // From 7 the fixture covers 7 to 9, clear of row 1, so the red, the tooltip and the line under
    // the grid all go.
    Retype(EditorOf(*form, 2, 2), "7");
    EXPECT_NE(form->CellInkColour(2, 2), QColor(Qt::red));
    EXPECT_EQ(test::FixtureTableWidgets(*form).grid->item(1, 1)->toolTip(), "");
    EXPECT_EQ(test::FixtureTableWidgets(*form).problemLabel->text(), "");
    test::FixtureTableWidgets(*form).okButton->click();
    // Still the one message from the first attempt: the accepted OK shows none.
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(modified, 1);
}

TEST_F(ClubFormTest, VisualiserZeroIsDrawnNormallyButRefusedAtOk) {
    WriteWorking({});
    auto form = Open();
    test::FixtureTableWidgets(*form).addButton->click();
    Retype(EditorOf(*form, 5, 1), "0");
    // Normal is the grid's text colour, readable on its dark grey.
    const QColor normal = form->CellInkColour(5, 1);
    EXPECT_EQ(normal, test::FixtureTableWidgets(*form).grid->palette().color(QPalette::Text));
    EXPECT_EQ(test::FixtureTableWidgets(*form).grid->palette().color(QPalette::Base), QColor(64, 64, 64));
    // The grey has lightness 64, so the text must be lighter than 184.
    EXPECT_GT(normal.lightness() - QColor(64, 64, 64).lightness(), 120);
    // Unlike an overlapping address, group 0 does enter the edit list as typed; only OK turns it
    // down.
    EXPECT_EQ(form->editDevices()[0].vizIndex, 0u);
    test::FixtureTableWidgets(*form).okButton->click();
    EXPECT_EQ(Polish(prompts.Messages()),
              (std::vector<std::string>{
                  "Nieprawidłowy index Viz.\nWiersz 1: grupa 0 oznacza brak grupy; wpisz grupę 1."}));
    EXPECT_EQ(test::FixtureTableWidgets(*form).grid->item(0, 4)->toolTip(),
              "Grupa 0 oznacza brak grupy; wpisz grupę 1.");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(modified, 0);
}

TEST_F(ClubFormTest, OkWritesTheFixturesAndLeavesTheProgramsByteForByte) {
    Fixture unknown = MakeFixture(u"?", 30, 7, 1);
    // Set by hand so that the fixture covers 30 to 32 whatever channel count its type code yields.
    unknown.endAddress = 32;
    WriteWorking({MakeFixture(u"Ściana", 10, RGBW, 1), unknown});
    auto form = Open();
    EXPECT_EQ(form->CellText(4, 2), "7");  // an unknown type shows its code
    test::FixtureTableWidgets(*form).dimmerButton->click();
    test::FixtureTableWidgets(*form)
        .addButton->click();  // sorted first, then above the highest end address in use
    QLineEdit* name = EditorOf(*form, 1, 3);
    ASSERT_NE(name, nullptr);
    Retype(name, "Żarówka");

    test::FixtureTableWidgets(*form).okButton->click();
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(modified, 1);
    Project expected = project;
    // The new dimmer starts at 33, one above the end address 32, and gets group 2 although it is
    // the third row, because the two others share group 1.
    expected.devices = {MakeFixture(u"Ściana", 10, RGBW, 1), unknown, MakeFixture(u"Żarówka", 33, Dimmer, 2)};
    // Comparing whole files covers the programs too, including the odd fade value set in SetUp.
    EXPECT_EQ(ReadWorking(), EncodeProject(expected));
}

TEST_F(ClubFormTest, OkThatCannotWriteTheWorkingFileReportsItAndKeepsTheTableOpen) {
    WriteWorking({MakeFixture(u"A", 1, RGB, 1)});
    auto form = Open();
    test::FixtureTableWidgets(*form).addButton->click();
    // A folder where the working file was: any write of it fails.
    std::filesystem::remove(working);
    std::filesystem::create_directory(working);

    test::FixtureTableWidgets(*form).okButton->click();
    EXPECT_EQ(Polish(prompts.Messages()),
              (std::vector<std::string>{"Nie udało się zapisać pliku „" + working +
                                        "”.\nPod tą nazwą jest folder."}));
    EXPECT_TRUE(form->isVisible());
    // The document announces no fixture change when the write fails, and the added row stays in
    // the table, so OK can be tried again.
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(form->editDevices().size(), 2u);
}

TEST_F(ClubFormTest, CloseBoxAsksBeforeDiscardingEscNeverClosesAndNothingIsWritten) {
    WriteWorking({MakeFixture(u"A", 1, RGB, 1)});
    const auto before = ReadWorking();
    auto form = Open();
    // Moves the type away from RGB, so that the check after reopening can tell a reset from a
    // choice that was merely left alone.
    test::FixtureTableWidgets(*form).rgbwButton->click();
    test::FixtureTableWidgets(*form).addButton->click();
    Retype(EditorOf(*form, 1, 1), "B");
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());

    // The answer No keeps the window open with both rows; Yes then closes it without touching the
    // file or the document.
    prompts.yesNoAnswers = {false};
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->editDevices().size(), 2u);
    EXPECT_EQ(Polish(prompts.shown.back().text), "Odrzucić zmiany w tabeli urządzeń?");
    prompts.yesNoAnswers = {true};
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ReadWorking(), before);
    EXPECT_EQ(modified, 0);

    // Showing the window again starts from the document's fixtures: the added row and the name
    // \"B\" are gone and the type is back to RGB.
    form->show();
    EXPECT_TRUE(test::FixtureTableWidgets(*form).rgbButton->isChecked());
    ASSERT_EQ(form->editDevices().size(), 1u);
    EXPECT_EQ(RowOf(*form, 1), (QStringList{"1", "A", "1", "3", "RGB", "1"}));
}

TEST_F(ClubFormTest, CtrlZTakesBackAndCtrlYRedoes) {
    WriteWorking({MakeFixture(u"A", 1, RGB, 1)});
    auto form = Open();
    test::FixtureTableWidgets(*form).addButton->click();
    test::FixtureTableWidgets(*form).addButton->click();
    ASSERT_EQ(form->editDevices().size(), 3u);
    QApplication::setActiveWindow(form.get());  // shortcuts work in the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->editDevices().size(), 2u);
    // Each added row is its own undo step, so the second Ctrl+Z arrives at the list as loaded, and
    // one Ctrl+Y brings back just one row.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->editDevices().size(), 1u);
    EXPECT_EQ(RowOf(*form, 1), (QStringList{"1", "A", "1", "3", "RGB", "1"}));
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form->editDevices().size(), 2u);
}

}  // namespace
}  // namespace zeridud
