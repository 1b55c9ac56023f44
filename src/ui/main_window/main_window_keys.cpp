/*
 * Ties the main window's keys to their commands and gives its widgets their tooltips. Keys that
 * stand for a button go through ButtonCommand; the arrows, undo, redo and Escape have no button
 * and run a lambda through KeyCommand. BindKeys uses the buttons, faders and labels directly, so
 * they must exist before it runs. The tips of the program and visualiser panels are set by methods
 * of their own.
 */
#include <algorithm>

#include "ui/main_window/main_window.h"
#include "ui/widgets/shortcuts.h"

namespace zeridud {

void MainWindow::StepProgram(int step) {
    const int count = static_cast<int>(programPanels_.size());
    // An empty strip has to leave here: count - 1 would be -1, and std::clamp is undefined when
    // its upper bound lies below the lower one.
    if (count == 0) return;
    // The step stops at the ends and does not wrap. With 30 panels, index 29 and step +1 give 29
    // again, and the test below then avoids selecting the same program anew.
    const int next = std::clamp(state_.edit.CurrentProgram() + step, 0, count - 1);
    if (next == state_.edit.CurrentProgram()) return;
    SelectProgram(next);
}

void MainWindow::BindKeys() {
    const QKeySequence open(Qt::CTRL | Qt::Key_O);
    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    const QKeySequence saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    const QKeySequence fixtures(Qt::Key_F2);
    const QKeySequence edit(Qt::Key_Return);
    const QKeySequence program(Qt::CTRL | Qt::Key_P);
    ButtonCommand(this, "openAction", openButton_, {open});
    ButtonCommand(this, "saveAction", saveButton_, {save});
    ButtonCommand(this, "saveAsAction", saveAsButton_, {saveAs});
    ButtonCommand(this, "fixturesAction", fixturesButton_, {fixtures});
    // Qt tells the main Return key from the keypad's Enter, so both are bound; the tooltip is
    // given only the first.
    ButtonCommand(this, "editProgramAction", editProgramButton_, {edit, QKeySequence(Qt::Key_Enter)});
    ButtonCommand(this, "programAction", programButton_, {program});
    // Qt counts a tool window's keys as its parent window's too; ←/→ belong to the program editor
    // there, so here they work only inside the main window itself.
    setFocusPolicy(Qt::StrongFocus);
    KeyCommand(
        this, "previousProgramAction", {QKeySequence(Qt::Key_Left)}, [this] { StepProgram(-1); },
        Qt::WidgetWithChildrenShortcut);
    KeyCommand(
        this, "nextProgramAction", {QKeySequence(Qt::Key_Right)}, [this] { StepProgram(+1); },
        Qt::WidgetWithChildrenShortcut);
    // The mixer's moves are the program editor's steps: undone here as there, in one history.
    KeyCommand(
        this, "undoAction", {QKeySequence(QKeySequence::Undo)}, [this] { StepThroughHistory(true); },
        Qt::WidgetWithChildrenShortcut);
    // Undo takes the platform's standard key, while redo spells out two sequences, so either works
    // whatever the platform prefers.
    KeyCommand(
        this, "redoAction",
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        [this] { StepThroughHistory(false); }, Qt::WidgetWithChildrenShortcut);
    KeyCommand(
        this, "clearSelectionAction", {QKeySequence(Qt::Key_Escape)}, [this] { state_.ClearSelection(); },
        Qt::WidgetWithChildrenShortcut);

    SetTip(openButton_,
           tr("Otwiera plik projektu (.prj). Prawy przycisk lub przytrzymanie: ostatnio otwierane projekty"),
           open);
    SetTip(saveButton_, tr("Zapisuje projekt w jego pliku"), save);
    SetTip(saveAsButton_, tr("Zapisuje projekt w nowym pliku"), saveAs);
    SetTip(fixturesButton_, tr("Urządzenia klubu: typy, adresy DMX i grupy wizualizacji"), fixtures);
    SetTip(editProgramButton_, tr("Otwiera edytor scen wybranego programu"), edit);
    SetTip(programButton_, tr("Zapisuje firmware i wszystkie programy w sterowniku"), program);
    SetTip(versionLabel_, tr("Wersja programu"));
    SetTip(programStrip_, tr("Programy 1–30: ← i → wybierają sąsiedni program"));
    SetTip(visualiserPanel_,
           tr("Wizualizacja grup urządzeń. Podwójne kliknięcie tła zaznacza wszystkie grupy, "
              "następne odznacza wszystkie"));
    SetTip(fixtureNameLabel_, tr("Grupy, które ustawiają suwaki"));
    // One translated sentence serves the four faders; arg() puts the colour's name in place of %1.
    const QString faderTip =
        tr("%1: strzałki ±1, PgUp/PgDn ±16, Home 255, End 0, cyfry i Enter wpisują wartość");
    SetTip(redFader_, faderTip.arg(tr("Czerwony")));
    SetTip(greenFader_, faderTip.arg(tr("Zielony")));
    SetTip(blueFader_, faderTip.arg(tr("Niebieski")));
    SetTip(whiteFader_, faderTip.arg(tr("Biały (i suwaki)")));
    SetTip(colourPanel_, tr("Kolor zaznaczonych grup; podwójne kliknięcie otwiera wybór koloru"));
    SetTip(whitePanel_, tr("Poziom białego zaznaczonych grup"));
}

// `program` counts from 0 and must be below the number of panels, as the index is not checked. The
// text counts from 1: index 0 reads "Program 1".
void MainWindow::SetProgramPanelTip(int program) {
    SetTip(programPanels_[static_cast<size_t>(program)],
           tr("Program %1: kliknięcie wybiera, podwójne kliknięcie otwiera edytor (← →, Enter)")
               .arg(program + 1));
}

void MainWindow::SetVisualiserTips() {
    const QString tip =
        tr("Kliknięcie zaznacza tylko tę grupę, Ctrl+kliknięcie dodaje ją lub zdejmuje, Shift+kliknięcie "
           "zaznacza grupy od ostatnio klikniętej; prawy przycisk zaczyna zakres, następne kliknięcie go "
           "kończy; Esc zdejmuje zaznaczenie");
    // A group is drawn as three panels, colour, white and name, and they share one text.
    for (auto* row : {&vizColourPanels_, &vizWhitePanels_, &vizNamePanels_})
        for (Panel* p : *row) p->setToolTip(tip);
}

}  // namespace zeridud
