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

void ProgramEditorWindow::BindKeys() {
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
    ButtonCommand(this, "newProgramAction", newProgramButton_);
    ButtonCommand(this, "storeAction", storeButton_, {store, QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    ButtonCommand(this, "importAction", importButton_);
    ButtonCommand(this, "exportAction", exportButton_);
    ButtonCommand(this, "previousSceneAction", previousSceneButton_, {previous});
    ButtonCommand(this, "nextSceneAction", nextSceneButton_, {next});
    ButtonCommand(this, "addSceneAction", addSceneButton_, {add});
    ButtonCommand(this, "insertSceneAction", insertSceneButton_, {insert});
    ButtonCommand(this, "deleteSceneAction", deleteSceneButton_);
    ButtonCommand(this, "copyRangeAction", copyScenesButton_);
    ButtonCommand(this, "takeCopyAction", takeCopyButton_);
    ButtonCommand(this, "pasteBeforeAction", pasteButton_);
    ButtonCommand(this, "tempoAction", tempoButton_, {tempo});
    ButtonCommand(this, "playAction", playButton_);
    ButtonCommand(this, "stopAction", stopButton_);
    ButtonCommand(this, "okAction", okButton_);
    // The editing keys work on the scenes selected in the timeline; with one scene selected, Delete
    // is "Usuń". While the range of "Kopiuj sceny" is open, Ctrl+C takes it as "Kopiuj" does.
    KeyCommand(this, "extendSelectionBackAction", {QKeySequence(Qt::SHIFT | Qt::Key_Left)},
               [this] { ExtendSelection(-1); });
    KeyCommand(this, "extendSelectionOnAction", {QKeySequence(Qt::SHIFT | Qt::Key_Right)},
               [this] { ExtendSelection(1); });
    KeyCommand(this, "deleteScenesAction", {remove}, [this] { DeleteSelectedScenes(); });
    KeyCommand(this, "cutScenesAction", {cut}, [this] { CutSelectedScenes(); });
    KeyCommand(this, "copyScenesAction", {copy}, [this] {
        if (editor_.copyRangeOpen)
            takeCopyButton_->click();
        else
            CopySelectedScenes();
    });
    KeyCommand(this, "pasteScenesAction", {paste}, [this] { PasteAfterCurrent(); });
    KeyCommand(this, "closeCopyRangeAction", {QKeySequence(Qt::Key_Escape)}, [this] { CloseCopyRange(); });
    KeyCommand(this, "playStopAction", {playStop},
               [this] { (editor_.PlayLocked() ? stopButton_ : playButton_)->click(); });
    KeyCommand(this, "undoAction", {QKeySequence(QKeySequence::Undo)}, [this] { UndoStep(); });
    KeyCommand(this, "redoAction",
               {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
               [this] { RedoStep(); });

    SetTip(newProgramButton_,
           "Nowy program: jedna pusta scena (program w projekcie zmienia się dopiero "
           "po „Zapisz”)");
    SetTip(storeButton_, "Zapisuje program w projekcie i w pliku config.led", store);
    SetTip(importButton_, "Wczytuje program z pliku (.seq) w miejsce bieżącego");
    SetTip(exportButton_, "Zapisuje bieżący program do pliku (.seq)");
    SetTip(previousSceneButton_, "Poprzednia scena", previous);
    SetTip(nextSceneButton_, "Następna scena", next);
    SetTip(sceneNumberLabel_, "Numer bieżącej sceny");
    SetTip(sceneCountLabel_, "Liczba scen programu");
    SetTip(addSceneButton_, "Dodaje na końcu programu kopię bieżącej sceny", add);
    SetTip(insertSceneButton_, "Wstawia przed bieżącą sceną jej kopię", insert);
    SetTip(deleteSceneButton_, "Usuwa bieżącą scenę (ostatnia scena zostaje)", remove);
    SetTip(timeline_,
           "Sceny programu: kliknięcie przechodzi do sceny, Ctrl i Shift zaznaczają kilka, przeciągnięcie "
           "przenosi zaznaczone. Shift+←/→ zaznacza sąsiednie, Ctrl+X, Ctrl+C, Ctrl+V i Delete działają "
           "na zaznaczonych scenach, wklejając za bieżącą.");
    SetTip(programSummaryLabel_, "Liczba scen i czas całego programu");
    SetTip(copyScenesButton_, "Wybór zakresu scen do skopiowania (Esc zamyka)");
    SetTip(takeCopyButton_, "Kopiuje wybrany zakres scen", copy);
    SetTip(copyFromPanel_, "Pierwsza kopiowana scena");
    SetTip(copyToPanel_, "Ostatnia kopiowana scena");
    SetSpinTips(copyFromSpin_, "Zakres od następnej sceny", "Zakres od poprzedniej sceny");
    SetSpinTips(copyToSpin_, "Zakres do następnej sceny", "Zakres do poprzedniej sceny");
    SetTip(pasteButton_, "Wkleja skopiowane sceny przed bieżącą (za ostatnią, gdy bieżąca jest ostatnia)");
    SetTip(minutesPanel_, "Czas sceny: minuty");
    SetTip(secondsPanel_, "Czas sceny: sekundy");
    SetTip(hundredthsPanel_, "Czas sceny: setne części sekundy, co 0,05 s");
    SetSpinTips(minutesSpin_, "Czas sceny o minutę dłuższy", "Czas sceny o minutę krótszy");
    SetSpinTips(secondsSpin_, "Czas sceny o sekundę dłuższy", "Czas sceny o sekundę krótszy");
    SetSpinTips(hundredthsSpin_, "Czas sceny o 0,05 s dłuższy", "Czas sceny o 0,05 s krótszy");
    SetTip(sceneTimeEdit_,
           "Czas zaznaczonych scen w sekundach, np. 2,5 albo 0:02,50; Enter zapisuje. ↑/↓ i kółko myszy: "
           "o 0,05 s, z Shift albo PgUp/PgDn: o sekundę");
    SetTip(tempoButton_, "Czas zaznaczonych scen z odstępu między kolejnymi stuknięciami", tempo);
    SetTip(globalChangesCheck_, "Czas i płynna zmiana ustawiane wszystkim scenom programu naraz");
    SetTip(fadeCheck_, "Scena przechodzi płynnie w następną");
    SetTip(playButton_, "Odtwarza program w pętli na urządzeniach", playStop);
    SetTip(stopButton_, "Zatrzymuje odtwarzanie i wraca do pierwszej sceny", playStop);
    SetTip(okButton_, "Zapisuje program w projekcie i zamyka edytor");
}

}  // namespace zeridud
