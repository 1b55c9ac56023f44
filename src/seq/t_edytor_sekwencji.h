#pragma once

#include <QTimer>
#include <QWidget>
#include <atomic>

#include "platform/mm_timer.h"
#include "seq/editor_host.h"
#include "seq/scene_editor.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QToolButton;

namespace zeridud {

class TCSpinButton;

// The program editor window: modeless, created once and hidden rather than closed. Every handler
// hands its work to `editor`. Timer1 refreshes the window and the main window's visualiser every
// 25 ms whether shown or not; MMTimer1 runs playback on its own thread for the whole life of the
// window. The window should be destroyed before the edit state it works on.
class TEdytor_Sekwencji : public QWidget {
public:
    TEdytor_Sekwencji(EditorHost& host, QWidget* mainWindow);
    ~TEdytor_Sekwencji() override;

    SceneEditor editor;
    // The playback flags the main window's program switch and project commands use.
    std::atomic<bool>& playing = editor.playing;
    std::atomic<bool>& startRequest = editor.startRequest;
    std::atomic<bool>& stopRequest = editor.stopRequest;

    QToolButton* SpeedButton1;  // "Nowa "
    QToolButton* SpeedButton4;  // "Zapisz"
    QToolButton* SpeedButton3;  // "Import"
    QToolButton* SpeedButton2;  // "Export"
    QLabel* Label9;
    QToolButton* SpeedButton8;  // previous scene
    QToolButton* SpeedButton9;  // next scene
    QLabel* step;
    QLabel* Label3;
    QLabel* n_step;
    QToolButton* add_scene1;
    QToolButton* SpeedButton6;  // "Wstaw"
    QToolButton* del_scene1;
    QToolButton* CopysceneBtn;
    QLabel* Label7;
    QGroupBox* GroupBox4;
    QLabel* FromPanel;
    TCSpinButton* sc_from_up;
    QLabel* Label8;
    QGroupBox* GroupBox5;
    QLabel* ToPanel;
    TCSpinButton* CSpinButton5;
    QToolButton* Copy_scBtn;
    QToolButton* PasteSceneBtn;
    QLabel* MinPanel;
    TCSpinButton* CSpinButton1;
    QLabel* MinLabel;
    QLabel* SecPanel;
    TCSpinButton* CSpinButton2;
    QLabel* SecLabel;
    QLabel* MsecPanel;
    TCSpinButton* CSpinButton3;
    QLabel* MsecLabel;
    QCheckBox* GlobalTimeCBox;
    QCheckBox* fade_CBox;
    QToolButton* BSPlay;
    QToolButton* BSstop;
    QToolButton* SpeedButton5;  // "OK"
    QTimer Timer1;
    TMMTimer MMTimer1;

    void SpeedButton1Click();
    void SpeedButton4Click();
    void SpeedButton3Click();
    void SpeedButton2Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void add_scene1Click();
    void SpeedButton6Click();
    void del_scene1Click();
    void CopysceneBtnClick();
    void sc_from_upUpClick();
    void sc_from_upDownClick();
    void CSpinButton5UpClick();
    void CSpinButton5DownClick();
    void Copy_scBtnClick();
    void PasteSceneBtnClick();
    void MinCSBtnUpClick(TCSpinButton* sender);
    void MinCSBtnDownClick(TCSpinButton* sender);
    void fade_CBoxClick();
    void BSPlayClick();
    void BSstopClick();
    void SpeedButton5Click();
    void Timer1Timer();
    void MMTimer1MMTimer();
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    // Shows what the last command changed in the copy controls and the controls "Play" disables.
    void ShowControls();
    void Run(void (SceneEditor::*command)());

    QWidget* mainWindow_;
};

}  // namespace zeridud
