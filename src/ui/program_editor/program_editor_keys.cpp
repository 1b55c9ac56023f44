#include "ui/program_editor/program_editor_keys.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "ui/program_editor/program_editor_window.h"
#include "ui/program_editor/scene_timeline.h"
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
    const QKeySequence previous(Qt::Key_Left);
    const QKeySequence next(Qt::Key_Right);
    const QKeySequence playStop(Qt::Key_Space);
    const QKeySequence insert(Qt::Key_Insert);
    const QKeySequence add(Qt::CTRL | Qt::Key_N);
    const QKeySequence remove(Qt::Key_Delete);
    const QKeySequence copy(Qt::CTRL | Qt::Key_C);
    const QKeySequence paste(Qt::CTRL | Qt::Key_V);
    const QKeySequence cut(Qt::CTRL | Qt::Key_X);
    const QKeySequence store(Qt::CTRL | Qt::Key_Return);
    const QKeySequence tempo(Qt::Key_T);
    ButtonCommand(&w, "newProgramAction", w.newProgramButton);
    ButtonCommand(&w, "storeAction", w.storeButton, {store, QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    ButtonCommand(&w, "importAction", w.importButton);
    ButtonCommand(&w, "exportAction", w.exportButton);
    ButtonCommand(&w, "previousSceneAction", w.previousSceneButton, {previous});
    ButtonCommand(&w, "nextSceneAction", w.nextSceneButton, {next});
    ButtonCommand(&w, "addSceneAction", w.addSceneButton, {add});
    ButtonCommand(&w, "insertSceneAction", w.insertSceneButton, {insert});
    ButtonCommand(&w, "deleteSceneAction", w.deleteSceneButton);
    ButtonCommand(&w, "copyRangeAction", w.copyScenesButton);
    ButtonCommand(&w, "takeCopyAction", w.takeCopyButton);
    ButtonCommand(&w, "pasteBeforeAction", w.pasteButton);
    ButtonCommand(&w, "tempoAction", w.tempoButton, {tempo});
    ButtonCommand(&w, "playAction", w.playButton);
    ButtonCommand(&w, "stopAction", w.stopButton);
    ButtonCommand(&w, "okAction", w.okButton);
    // The editing keys work on the scenes selected in the timeline; with one scene selected, Delete
    // is "Usuń". While the range of "Kopiuj sceny" is open, Ctrl+C takes it as "Kopiuj" does.
    KeyCommand(&w, "extendSelectionBackAction", {QKeySequence(Qt::SHIFT | Qt::Key_Left)},
               [&w] { w.ExtendSelection(-1); });
    KeyCommand(&w, "extendSelectionOnAction", {QKeySequence(Qt::SHIFT | Qt::Key_Right)},
               [&w] { w.ExtendSelection(1); });
    KeyCommand(&w, "deleteScenesAction", {remove}, [&w] { w.DeleteSelectedScenes(); });
    KeyCommand(&w, "cutScenesAction", {cut}, [&w] { w.CutSelectedScenes(); });
    KeyCommand(&w, "copyScenesAction", {copy}, [&w] {
        if (w.editor.copyRangeOpen)
            w.takeCopyButton->click();
        else
            w.CopySelectedScenes();
    });
    KeyCommand(&w, "pasteScenesAction", {paste}, [&w] { w.PasteAfterCurrent(); });
    KeyCommand(&w, "closeCopyRangeAction", {QKeySequence(Qt::Key_Escape)}, [&w] { w.CloseCopyRange(); });
    KeyCommand(&w, "playStopAction", {playStop},
               [&w] { (w.editor.playLocked ? w.stopButton : w.playButton)->click(); });
    KeyCommand(&w, "undoAction", {QKeySequence(QKeySequence::Undo)}, [&w] { w.UndoStep(); });
    KeyCommand(&w, "redoAction",
               {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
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
    SetTip(w.timeline,
           "Sceny programu: kliknięcie przechodzi do sceny, Ctrl i Shift zaznaczają kilka, przeciągnięcie "
           "przenosi zaznaczone. Shift+←/→ zaznacza sąsiednie, Ctrl+X, Ctrl+C, Ctrl+V i Delete działają "
           "na zaznaczonych scenach, wklejając za bieżącą.");
    SetTip(w.programSummaryLabel, "Liczba scen i czas całego programu");
    SetTip(w.copyScenesButton, "Wybór zakresu scen do skopiowania (Esc zamyka)");
    SetTip(w.takeCopyButton, "Kopiuje wybrany zakres scen", copy);
    SetTip(w.copyFromPanel, "Pierwsza kopiowana scena");
    SetTip(w.copyToPanel, "Ostatnia kopiowana scena");
    SetSpinTips(w.copyFromSpin, "Zakres od następnej sceny", "Zakres od poprzedniej sceny");
    SetSpinTips(w.copyToSpin, "Zakres do następnej sceny", "Zakres do poprzedniej sceny");
    SetTip(w.pasteButton, "Wkleja skopiowane sceny przed bieżącą (za ostatnią, gdy bieżąca jest ostatnia)");
    SetTip(w.minutesPanel, "Czas sceny: minuty");
    SetTip(w.secondsPanel, "Czas sceny: sekundy");
    SetTip(w.hundredthsPanel, "Czas sceny: setne części sekundy, co 0,05 s");
    SetSpinTips(w.minutesSpin, "Czas sceny o minutę dłuższy", "Czas sceny o minutę krótszy");
    SetSpinTips(w.secondsSpin, "Czas sceny o sekundę dłuższy", "Czas sceny o sekundę krótszy");
    SetSpinTips(w.hundredthsSpin, "Czas sceny o 0,05 s dłuższy", "Czas sceny o 0,05 s krótszy");
    SetTip(w.sceneTimeEdit,
           "Czas zaznaczonych scen w sekundach, np. 2,5 albo 0:02,50; Enter zapisuje. ↑/↓ i kółko myszy: "
           "o 0,05 s, z Shift albo PgUp/PgDn: o sekundę");
    SetTip(w.tempoButton, "Czas zaznaczonych scen z odstępu między kolejnymi stuknięciami", tempo);
    SetTip(w.globalChangesCheck, "Czas i płynna zmiana ustawiane wszystkim scenom programu naraz");
    SetTip(w.fadeCheck, "Scena przechodzi płynnie w następną");
    SetTip(w.playButton, "Odtwarza program w pętli na urządzeniach", playStop);
    SetTip(w.stopButton, "Zatrzymuje odtwarzanie i wraca do pierwszej sceny", playStop);
    SetTip(w.okButton, "Zapisuje program w projekcie i zamyka edytor");
}

}  // namespace zeridud
