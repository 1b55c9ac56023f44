/*
 * Gives the program editor its keyboard commands and tooltips. Commands that equal a click go
 * through ButtonCommand; the editing keys of the timeline, undo, redo and the play toggle run
 * lambdas through KeyCommand. A key's binding and the tip that names it are separate calls, often
 * on different commands, so a change of key has to reach both. The buttons, spin buttons and
 * timeline must exist before BindKeys runs.
 */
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

// The two halves of a spin button do opposite things, so each gets its own tip and the whole
// widget gets none.
void SetSpinTips(SpinButton* spin, const QString& up, const QString& down) {
    SetTip(spin->UpButton(), up);
    SetTip(spin->DownButton(), down);
}

}  // namespace

void ProgramEditorWindow::BindKeys() {
    // A sequence that also appears in a tooltip is held in a local, so the binding and the tip get
    // the same key.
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
    // A command listed here without a key either has none or has its key bound further down, where
    // the key does more than the click. Delete, for one, removes the whole selection, while the
    // button calls DeleteScene.
    ButtonCommand(this, "newProgramAction", newProgramButton_);
    // Qt treats Return and the keypad's Enter as two keys, so storing is bound to both.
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
    // The button pastes before the current scene and Ctrl+V after it, so they are two commands
    // with names of their own.
    ButtonCommand(this, "pasteBeforeAction", pasteButton_);
    // A plain letter can serve as a key beside a text field: a QLineEdit with the focus claims
    // printable keys, so a T typed there stays text.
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
    // The range's state is read at each press, not when the key is bound. click() does nothing on
    // a disabled button, so while playback locks "Kopiuj" this path copies nothing.
    KeyCommand(this, "copyScenesAction", {copy}, [this] {
        if (editor_.copyRangeOpen)
            takeCopyButton_->click();
        else
            CopySelectedScenes();
    });
    // This key has no button of its own to disable it; PasteAfterCurrent does that test itself.
    KeyCommand(this, "pasteScenesAction", {paste}, [this] { PasteAfterCurrent(); });
    // Escape closes just the range. The window is a plain QWidget and not a QDialog, so Escape
    // does not close the editor too.
    KeyCommand(this, "closeCopyRangeAction", {QKeySequence(Qt::Key_Escape)}, [this] { CloseCopyRange(); });
    // One key both starts and stops: PlayLocked() at the time of the press decides which button is
    // clicked, and the button's own handler does the rest.
    KeyCommand(this, "playStopAction", {playStop},
               [this] { (editor_.PlayLocked() ? stopButton_ : playButton_)->click(); });
    KeyCommand(this, "undoAction", {QKeySequence(QKeySequence::Undo)}, [this] { UndoStep(); });
    KeyCommand(this, "redoAction",
               {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
               [this] { RedoStep(); });

    SetTip(newProgramButton_, tr("Nowy program: jedna pusta scena (program w projekcie zmienia się dopiero "
                                 "po „Zapisz”)"));
    SetTip(storeButton_, tr("Zapisuje program w projekcie i w pliku config.led"), store);
    SetTip(importButton_, tr("Wczytuje program z pliku (.seq) w miejsce bieżącego"));
    SetTip(exportButton_, tr("Zapisuje bieżący program do pliku (.seq)"));
    SetTip(previousSceneButton_, tr("Poprzednia scena"), previous);
    SetTip(nextSceneButton_, tr("Następna scena"), next);
    SetTip(sceneNumberLabel_, tr("Numer bieżącej sceny"));
    SetTip(sceneCountLabel_, tr("Liczba scen programu"));
    SetTip(addSceneButton_, tr("Dodaje na końcu programu kopię bieżącej sceny"), add);
    SetTip(insertSceneButton_, tr("Wstawia przed bieżącą sceną jej kopię"), insert);
    // Shows a key that is bound to deleteScenesAction and not to this button's action. The same
    // holds for Ctrl+C on "Kopiuj".
    SetTip(deleteSceneButton_, tr("Usuwa bieżącą scenę (ostatnia scena zostaje)"), remove);
    // These keys are written out inside the text, so a change to the bindings above has to be made
    // here and in the translations as well.
    SetTip(timeline_,
           tr("Sceny programu: kliknięcie przechodzi do sceny, Ctrl i Shift zaznaczają kilka, przeciągnięcie "
              "przenosi zaznaczone. Shift+←/→ zaznacza sąsiednie, Ctrl+X, Ctrl+C, Ctrl+V i Delete działają "
              "na zaznaczonych scenach, wklejając za bieżącą."));
    SetTip(programSummaryLabel_, tr("Liczba scen i czas całego programu"));
    SetTip(copyScenesButton_, tr("Wybór zakresu scen do skopiowania (Esc zamyka)"));
    SetTip(takeCopyButton_, tr("Kopiuje wybrany zakres scen"), copy);
    SetTip(copyFromPanel_, tr("Pierwsza kopiowana scena"));
    SetTip(copyToPanel_, tr("Ostatnia kopiowana scena"));
    SetSpinTips(copyFromSpin_, tr("Zakres od następnej sceny"), tr("Zakres od poprzedniej sceny"));
    SetSpinTips(copyToSpin_, tr("Zakres do następnej sceny"), tr("Zakres do poprzedniej sceny"));
    SetTip(pasteButton_,
           tr("Wkleja skopiowane sceny przed bieżącą (za ostatnią, gdy bieżąca jest ostatnia)"));
    SetTip(minutesPanel_, tr("Czas sceny: minuty"));
    SetTip(secondsPanel_, tr("Czas sceny: sekundy"));
    // The step of 0,05 s stands in words here, in the spin button's tips and in the time field's
    // tip; all of them must agree with what the editor does for TickTag.
    SetTip(hundredthsPanel_, tr("Czas sceny: setne części sekundy, co 0,05 s"));
    SetSpinTips(minutesSpin_, tr("Czas sceny o minutę dłuższy"), tr("Czas sceny o minutę krótszy"));
    SetSpinTips(secondsSpin_, tr("Czas sceny o sekundę dłuższy"), tr("Czas sceny o sekundę krótszy"));
    SetSpinTips(hundredthsSpin_, tr("Czas sceny o 0,05 s dłuższy"), tr("Czas sceny o 0,05 s krótszy"));
    SetTip(sceneTimeEdit_,
           tr("Czas zaznaczonych scen w sekundach, np. 2,5 albo 0:02,50; Enter zapisuje. ↑/↓ i kółko myszy: "
              "o 0,05 s, z Shift albo PgUp/PgDn: o sekundę"));
    SetTip(tempoButton_, tr("Czas zaznaczonych scen z odstępu między kolejnymi stuknięciami"), tempo);
    SetTip(globalChangesCheck_, tr("Czas i płynna zmiana ustawiane wszystkim scenom programu naraz"));
    SetTip(fadeCheck_, tr("Scena przechodzi płynnie w następną"));
    // Play and Stop both name the same key, because playStopAction clicks whichever of them
    // applies.
    SetTip(playButton_, tr("Odtwarza program w pętli na urządzeniach"), playStop);
    SetTip(stopButton_, tr("Zatrzymuje odtwarzanie i wraca do pierwszej sceny"), playStop);
    SetTip(okButton_, tr("Zapisuje program w projekcie i zamyka edytor"));
}

}  // namespace zeridud
