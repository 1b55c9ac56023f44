#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "auto_prg/programming_session.h"
#include "main_window/dmx_driver.h"
#include "main_window/dmx_output.h"
#include "main_window/main_state.h"
#include "platform/p_track_bar.h"
#include "platform/t_panel.h"

namespace zeridud {

// The main window: program strip, visualiser, colour mixer and the project commands.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    // Without a driver the window runs with no DMX output at all (window tests).
    TForm2(UiPrompts& prompts, std::string workingFile = "config.led", std::unique_ptr<DmxDriver> driver = nullptr,
           QWidget* parent = nullptr);
    ~TForm2() override;

    MainState state;
    // The programming window's logic: firmware buffer, show-image store and transfer state.
    ProgrammingSession programming;
    // The converter, the output cycle and its 5 ms timer; null without a driver.
    std::unique_ptr<DmxOutput> output;
    OutputCycle* Cycle() { return output ? &output->Cycle() : nullptr; }

    // The other windows, created after this one (they read its state when they are made).
    QDialog* ClubForm = nullptr;
    QWidget* EditorWindow = nullptr;
    QDialog* ProgrammingWindow = nullptr;

    QToolButton* SpeedButton3;  // "Otwórz"
    QToolButton* SpeedButton2;  // "Zapisz"
    QToolButton* SpeedButton1;  // "Zapisz jako..."
    QToolButton* SpeedButton4;  // "konfiguracja"
    QToolButton* SpeedButton6;  // "Edytuj program"
    QToolButton* SpeedButton5;  // "Programuj"
    QLabel* Label1;
    QLabel* Label4;
    QGroupBox* GroupBox1;
    TPanel* Panel1;
    QWidget* Panel4;
    QLabel* Label2;
    TPTrackBar* slide_red;
    TPTrackBar* slide_green;
    TPTrackBar* slide_blue;
    TPTrackBar* slide_white;
    TPanel* ColorPanel;
    TPanel* WhitePanel;

    std::vector<TPanel*> programPanels;
    std::vector<TPanel*> vizColourPanels, vizWhitePanels, vizNamePanels;

    void ReloadProject(bool askFile);
    void UpdateTitle();
    void ColourProgramStrip();
    void BuildVisualiser();
    void ShowSelection();
    void RefreshVisualiser();
    void RefreshFaders();
    void ShowPanelValues();
    void SetFaderQuietly(int fader, int value);

    void SpeedButton3Click();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton5Click();
    void SelectProgram(int tag);
    void OpenProgram(int tag);
    void VizPanelMouseDown(MouseButton button, int tag);
    void Panel1DblClick();
    void ColorPanelDblClick();
    void slide_redChange();
    void slide_greenChange();
    void slide_blueChange();
    void slide_whiteChange();
    void FormResize();
    // Destroys the visualiser and closes the converter; no frame goes out afterwards.
    void FormClose();
    // Runs after FormClose, so that the application ends with its main window.
    std::function<void()> OnFormClose;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class OutputCycleControl : public CycleControl {
    public:
        explicit OutputCycleControl(TForm2& form) : form_(form) {}
        void Hold() override;
        void ResumePreview() override;

    private:
        TForm2& form_;
    };
    OutputCycleControl cycleControl_{*this};
    bool closed_ = false;

    TPTrackBar* Fader(int fader) const;
    void AttachFaderHandler(int fader);
    void FaderChanged(int fader);
    void DestroyProgramStrip();
    void DestroyVisualiser();
    std::array<uint8_t, 4> FaderPositions() const;
    void ResetWhiteFader(int toggles);
};

}  // namespace zeridud
