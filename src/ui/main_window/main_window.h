#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "controller/programming_session.h"
#include "controller/transfer.h"
#include "dmx/dmx_device.h"
#include "dmx/dmx_output.h"
#include "show/main_state.h"
#include "ui/main_window/output_status_label.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/panel.h"

namespace zeridud {

class OutputChoiceControl;
class ProgrammingWindow;
class RecentProjectsMenu;
struct OutputChoice;
class UnsavedWorkKeeper;
struct UnsavedWork;

// The main window: program strip, visualiser, colour mixer and the project commands.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Without a device the window runs with no DMX output at all (window tests).
    MainWindow(UiPrompts& prompts, std::string workingFile = "config.led",
               std::unique_ptr<DmxDevice> device = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    MainState state;
    // The programming window's logic: firmware buffer, show-image store and transfer state.
    ProgrammingSession programming;
    // The converter, the output cycle and its 5 ms timer; null without a device.
    std::unique_ptr<DmxOutput> output;
    // The controller transfer over `programming` and `output`; null without a device.
    std::unique_ptr<Transfer> transfer;
    OutputCycle* Cycle() { return output ? &output->Cycle() : nullptr; }

    // The other windows, created after this one (they read its state when they are made).
    QDialog* fixtureTableWindow = nullptr;
    QWidget* programEditorWindow = nullptr;
    ProgrammingWindow* programmingWindow = nullptr;

    QToolButton* openButton;         // "Otwórz"
    QToolButton* saveButton;         // "Zapisz"
    QToolButton* saveAsButton;       // "Zapisz jako..."
    QToolButton* fixturesButton;     // "konfiguracja"
    QToolButton* editProgramButton;  // "Edytuj program"
    QToolButton* programButton;      // "Programuj"
    QLabel* versionLabel;
    OutputStatusLabel* outputStatusLabel = nullptr;  // converter, recording or OLA
    QTimer* outputPollTimer = nullptr;               // once a second: PollOutput
    OutputChoiceControl* outputChoice = nullptr;     // where preview goes; with an output and OLA only
    QLabel* programsLabel;
    QGroupBox* programStrip;
    Panel* visualiserPanel;
    QWidget* mixerPanel;
    QLabel* fixtureNameLabel;
    Fader* redFader;
    Fader* greenFader;
    Fader* blueFader;
    Fader* whiteFader;
    std::array<QLabel*, 4> faderLetters{};  // "R", "G", "B", "W" under the faders
    Panel* colourPanel;
    Panel* whitePanel;

    std::vector<Panel*> programPanels;
    std::vector<Panel*> vizColourPanels, vizWhitePanels, vizNamePanels;
    RecentProjectsMenu* recentProjects;

    // The control by the output status, set to the output in use. Not made without an output or in a
    // build without OLA, where there is nothing to choose.
    void ShowOutputChoice(const OutputChoice& current);
    // Lets the output look for a lost or absent device (never inside the tick) and shows its state.
    void PollOutput();
    bool ReloadProject(bool askFile);
    void UpdateTitle();
    void ColourProgramStrip();
    void BuildVisualiser();
    void ShowSelection();
    void RefreshVisualiser();
    void RefreshFaders();
    void ShowPanelValues();
    void SetFaderQuietly(int fader, int value);

    // Work an earlier run left unsaved: its project, then its program's unstored scenes in the editor.
    void RestoreUnsavedWork(UnsavedWorkKeeper& keeper, const UnsavedWork& work);
    void OpenProject();
    // "Otwórz" with the file already chosen (a file named on the command line).
    void OpenProjectFile(const std::string& path);
    void SaveProject();
    void SaveProjectAs();
    void EditFixtures();
    void ShowDocumentChange(ProjectDocument::Change change);
    void ShowProgramEditor();
    void ProgramController();
    void SelectProgram(int tag);
    void OpenProgram(int tag);
    void ClickVisualiserPanel(MouseButton button, int tag);
    void SelectAllColumns();
    void PickColour();
    void KeepEditorBeside();
    // Destroys the visualiser and closes the converter; no frame goes out afterwards.
    void Shutdown();
    // Runs after Shutdown, so that the application ends with its main window.
    std::function<void()> OnClosed;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class OutputCycleControl : public CycleControl {
    public:
        explicit OutputCycleControl(MainWindow& window) : window_(window) {}
        void Hold() override;
        void Resume() override;

    private:
        MainWindow& window_;
    };
    OutputCycleControl cycleControl_{*this};
    bool closed_ = false;

    Fader* FaderAt(int fader) const;
    void FaderChanged(int fader);
    // Rebuilds the program strip and the visualiser around `load`, which reads the project.
    void RebuildAround(const std::function<void()>& load);
    void DestroyProgramStrip();
    void DestroyVisualiser();
    std::array<uint8_t, 4> FaderPositions() const;
    void ResetWhiteFader(int toggles);
    // The white fader only where it reaches a channel of the selection.
    void EnableWhiteFader();
    // A number typed into a fader belongs to the selection it was typed for.
    void ApplyTypedValues();
};

}  // namespace zeridud
