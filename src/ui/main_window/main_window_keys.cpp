#include "ui/main_window/main_window_keys.h"

#include <algorithm>

#include "ui/main_window/main_window.h"
#include "ui/widgets/shortcuts.h"

namespace zeridud {

namespace {

// The program strip's neighbour of the current program, as a click on its panel selects it.
void StepProgram(MainWindow& window, int step) {
    const int count = static_cast<int>(window.programPanels.size());
    if (count == 0) return;
    const int next = std::clamp(window.state.edit.currentProgram + step, 0, count - 1);
    if (next == window.state.edit.currentProgram) return;
    Panel* panel = window.programPanels[static_cast<size_t>(next)];
    if (panel->OnMouseDown) panel->OnMouseDown(MouseButton::Left, panel->Tag);
}

}  // namespace

void BindMainWindowKeys(MainWindow& window) {
    const QKeySequence open(Qt::CTRL | Qt::Key_O);
    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    const QKeySequence saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    const QKeySequence fixtures(Qt::Key_F2);
    const QKeySequence edit(Qt::Key_Return);
    const QKeySequence program(Qt::CTRL | Qt::Key_P);
    ButtonCommand(&window, "openAction", window.openButton, {open});
    ButtonCommand(&window, "saveAction", window.saveButton, {save});
    ButtonCommand(&window, "saveAsAction", window.saveAsButton, {saveAs});
    ButtonCommand(&window, "fixturesAction", window.fixturesButton, {fixtures});
    ButtonCommand(&window, "editProgramAction", window.editProgramButton,
                  {edit, QKeySequence(Qt::Key_Enter)});
    ButtonCommand(&window, "programAction", window.programButton, {program});
    // Qt counts a tool window's keys as its parent window's too; ←/→ belong to the program editor
    // there, so here they work only inside the main window itself.
    window.setFocusPolicy(Qt::StrongFocus);
    KeyCommand(
        &window, "previousProgramAction", {QKeySequence(Qt::Key_Left)},
        [&window] { StepProgram(window, -1); }, Qt::WidgetWithChildrenShortcut);
    KeyCommand(
        &window, "nextProgramAction", {QKeySequence(Qt::Key_Right)}, [&window] { StepProgram(window, +1); },
        Qt::WidgetWithChildrenShortcut);

    SetTip(window.openButton,
           "Otwiera plik projektu (.prj). Prawy przycisk lub przytrzymanie: ostatnio otwierane projekty",
           open);
    SetTip(window.saveButton, "Zapisuje projekt w jego pliku", save);
    SetTip(window.saveAsButton, "Zapisuje projekt w nowym pliku", saveAs);
    SetTip(window.fixturesButton, "Urządzenia klubu: typy, adresy DMX i grupy wizualizacji", fixtures);
    SetTip(window.editProgramButton, "Otwiera edytor scen wybranego programu", edit);
    SetTip(window.programButton, "Zapisuje firmware i wszystkie programy w sterowniku", program);
    SetTip(window.versionLabel, "Wersja programu");
    SetTip(window.programStrip, "Programy 1–30: ← i → wybierają sąsiedni program");
    SetTip(window.visualiserPanel,
           "Wizualizacja grup urządzeń. Podwójne kliknięcie tła zaznacza wszystkie grupy, następne "
           "odznacza wszystkie");
    SetTip(window.fixtureNameLabel, "Grupa, której wartości pokazują suwaki");
    const char* faderTip = "%1: strzałki ±1, PgUp/PgDn ±16, Home 255, End 0, cyfry i Enter wpisują wartość";
    SetTip(window.redFader, QString::fromUtf8(faderTip).arg(QString::fromUtf8("Czerwony")));
    SetTip(window.greenFader, QString::fromUtf8(faderTip).arg(QString::fromUtf8("Zielony")));
    SetTip(window.blueFader, QString::fromUtf8(faderTip).arg(QString::fromUtf8("Niebieski")));
    SetTip(window.whiteFader, QString::fromUtf8(faderTip).arg(QString::fromUtf8("Biały (i suwaki)")));
    SetTip(window.colourPanel, "Kolor zaznaczonych grup; podwójne kliknięcie otwiera wybór koloru");
    SetTip(window.whitePanel, "Poziom białego zaznaczonych grup");
}

void SetProgramPanelTip(MainWindow& window, int program) {
    SetTip(window.programPanels[static_cast<size_t>(program)],
           QString::fromUtf8("Program %1: kliknięcie wybiera, podwójne kliknięcie otwiera edytor "
                             "(← →, Enter)")
               .arg(program + 1));
}

void SetVisualiserTips(MainWindow& window) {
    const QString tip = QString::fromUtf8(
        "Kliknięcie zaznacza grupę lub zdejmuje zaznaczenie; prawy przycisk zaczyna zakres, następne "
        "kliknięcie go kończy");
    for (auto* row : {&window.vizColourPanels, &window.vizWhitePanels, &window.vizNamePanels})
        for (Panel* p : *row) p->setToolTip(tip);
}

}  // namespace zeridud
