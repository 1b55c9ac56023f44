#include "ui/program_editor/program_editor_keys.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "ui/program_editor/program_editor_window.h"
#include "ui/widgets/shortcuts.h"
#include "ui/widgets/spin_button.h"

namespace zeridud {

namespace {

void SetSpinTips(SpinButton* spin, const char* up, const char* down) {
    SetTip(spin->UpButton(), up);
    SetTip(spin->DownButton(), down);
}

}  // namespace

void BindProgramEditorKeys(ProgramEditorWindow& w) {
    const QKeySequence previous(Qt::Key_Left), next(Qt::Key_Right), playStop(Qt::Key_Space),
        insert(Qt::Key_Insert), add(Qt::CTRL | Qt::Key_N), remove(Qt::Key_Delete), copy(Qt::CTRL | Qt::Key_C),
        paste(Qt::CTRL | Qt::Key_V), store(Qt::CTRL | Qt::Key_Return);
    ClickOnKey(&w, previous, w.previousSceneButton);
    ClickOnKey(&w, next, w.nextSceneButton);
    ClickOnKey(&w, insert, w.insertSceneButton);
    ClickOnKey(&w, add, w.addSceneButton);
    ClickOnKey(&w, remove, w.deleteSceneButton);
    ClickOnKey(&w, paste, w.pasteButton);
    ClickOnKeys(&w, {store, QKeySequence(Qt::CTRL | Qt::Key_Enter)}, w.storeButton);
    // Ctrl+C first opens the range as "Kopiuj sceny" does, then takes it as "Kopiuj" does.
    RunOnKeys(&w, {copy},
              [&w] { (w.editor.copyRangeOpen ? w.takeCopyButton : w.copyScenesButton)->click(); });
    RunOnKeys(&w, {playStop}, [&w] { (w.editor.playLocked ? w.stopButton : w.playButton)->click(); });
    RunOnKeys(&w, {QKeySequence(QKeySequence::Undo)}, [&w] { w.UndoStep(); });
    RunOnKeys(&w, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
              [&w] { w.RedoStep(); });

    SetTip(w.newProgramButton,
           "Nowy program: jedna pusta scena (program w projekcie zmienia się dopiero "
           "po „Zapisz”)");
    SetTip(w.storeButton, "Zapisuje program w projekcie i w pliku config.led", store);
    SetTip(w.importButton, "Wczytuje program z pliku (.seq) w miejsce bieżącego");
    SetTip(w.exportButton, "Zapisuje bieżący program do pliku (.seq)");
    SetTip(w.previousSceneButton, "Poprzednia scena", previous);
    SetTip(w.nextSceneButton, "Następna scena", next);
    SetTip(w.sceneNumberLabel, "Numer bieżącej sceny");
    SetTip(w.sceneCountLabel, "Liczba scen programu");
    SetTip(w.addSceneButton, "Dodaje na końcu programu kopię bieżącej sceny", add);
    SetTip(w.insertSceneButton, "Wstawia przed bieżącą sceną jej kopię", insert);
    SetTip(w.deleteSceneButton, "Usuwa bieżącą scenę (ostatnia scena zostaje)", remove);
    SetTip(w.copyScenesButton, "Wybór zakresu scen do skopiowania", copy);
    SetTip(w.takeCopyButton, "Kopiuje wybrany zakres scen", copy);
    SetTip(w.copyFromPanel, "Pierwsza kopiowana scena");
    SetTip(w.copyToPanel, "Ostatnia kopiowana scena");
    SetSpinTips(w.copyFromSpin, "Zakres od następnej sceny", "Zakres od poprzedniej sceny");
    SetSpinTips(w.copyToSpin, "Zakres do następnej sceny", "Zakres do poprzedniej sceny");
    SetTip(w.pasteButton, "Wkleja skopiowane sceny przed bieżącą (za ostatnią, gdy bieżąca jest ostatnia)",
           paste);
    SetTip(w.minutesPanel, "Czas sceny: minuty");
    SetTip(w.secondsPanel, "Czas sceny: sekundy");
    SetTip(w.hundredthsPanel, "Czas sceny: setne części sekundy, co 0,05 s");
    SetSpinTips(w.minutesSpin, "Czas sceny o minutę dłuższy", "Czas sceny o minutę krótszy");
    SetSpinTips(w.secondsSpin, "Czas sceny o sekundę dłuższy", "Czas sceny o sekundę krótszy");
    SetSpinTips(w.hundredthsSpin, "Czas sceny o 0,05 s dłuższy", "Czas sceny o 0,05 s krótszy");
    SetTip(w.globalChangesCheck, "Czas i płynna zmiana ustawiane wszystkim scenom programu naraz");
    SetTip(w.fadeCheck, "Scena przechodzi płynnie w następną");
    SetTip(w.playButton, "Odtwarza program w pętli na urządzeniach", playStop);
    SetTip(w.stopButton, "Zatrzymuje odtwarzanie i wraca do pierwszej sceny", playStop);
    SetTip(w.okButton, "Zapisuje program w projekcie i zamyka edytor");
}

}  // namespace zeridud
