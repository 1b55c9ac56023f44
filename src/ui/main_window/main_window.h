#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "editor/editor_core.h"
#include "ui/main_window/output_status_label.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/panel.h"

namespace zeridud {

class FileWatch;
class OutputChoiceControl;
class ProgrammingWindow;
class RecentProjectsMenu;
struct OutputChoice;
class UnsavedWorkKeeper;
struct UnsavedWork;

// The main window: program strip, visualiser, colour mixer and the project commands. Its widgets
// are its own; tests find them, and its commands (named QActions), by object name.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Reads the working file and starts the preview of `core`, which outlives the window.
    explicit MainWindow(EditorCore& core, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The other windows, made after this one (they read the state it read at start-up).
    void SetOtherWindows(QDialog* fixtureTable, QWidget* programEditor, ProgrammingWindow* programming);
    // The control by the output status, set to the output in use. Not made without an output or in a
    // build without OLA, where there is nothing to choose.
    void ShowOutputChoice(const OutputChoice& current);
    // Lets the output look for a lost or absent device (never inside the tick) and shows its state.
    void PollOutput();
    void UpdateTitle();
    void RefreshVisualiser();
    // The colour and white panels by the faders, from the faders' positions.
    void ShowMixerPanels();
    void RefreshFaders();

    // Work an earlier run left unsaved: its project, then its program's unstored scenes in the editor.
    void RestoreUnsavedWork(UnsavedWorkKeeper& keeper, const UnsavedWork& work);
    // Under the output's status: why the copy of the unsaved work could not be written, or nothing.
    void ShowUnsavedWorkProblem(const Report& problem);
    void OpenProject();
    // "Otwórz" with the file already chosen (a file named on the command line, a recent project).
    void OpenProjectFile(const std::string& path);
    void SaveProject();
    void SaveProjectAs();
    void EditFixtures();
    void ShowProgramEditor();
    void ProgramController();
    // Puts the project's file first among the recent projects ("Otwórz"'s menu).
    void RememberProjectFile();
    // Destroys the visualiser and closes the output; no frame goes out afterwards.
    void Shutdown();

signals:
    // After Shutdown, once the user closed the window, so that the application ends with it.
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool ReloadProject(ProjectSource source);
    void ShowDocumentChange(ProjectDocument::Change change);
    void ColourProgramStrip();
    void BuildVisualiser();
    void ShowSelection();
    void ShowChanges(const Changes& changes);
    void ShowPanelValues();
    void SetFaderQuietly(int fader, int value, bool differs = false);
    void SelectProgram(int tag);
    void OpenProgram(int tag);
    // The program strip's neighbour of the current program, as a click on its panel selects it.
    void StepProgram(int step);
    void ClickVisualiserPanel(MouseButton button, int tag, ClickKind kind);
    // Ctrl+Z and Ctrl+Y: the program editor's history, and a line that says which scene it changed.
    void StepThroughHistory(bool undo);
    void SelectAllColumns();
    void PickColour();
    void KeepEditorBeside();
    Fader* FaderAt(int fader) const;
    void FaderChanged(int fader);
    // Rebuilds the program strip and the visualiser around `load`, which reads the project.
    void RebuildAround(const std::function<void()>& load);
    void DestroyProgramStrip();
    void DestroyVisualiser();
    std::array<uint8_t, 4> FaderPositions() const;
    void ResetWhiteFader();
    // The white fader only where it reaches a channel of the selection.
    void EnableWhiteFader();
    // A number typed into a fader belongs to the selection it was typed for.
    void ApplyTypedValues();

    // main_window_keys.cpp: the commands, their keys and the tooltips; the tips of the panels that
    // every reload makes anew.
    void BindKeys();
    void SetProgramPanelTip(int program);
    void SetVisualiserTips();
    // main_window_layout.cpp: places the strip, the visualiser, the mixer and every panel in them for
    // the window's present size.
    void LayOut();

    EditorCore& core_;
    MainState& state_;
    size_t documentObserver_ = 0;
    size_t changesObserver_ = 0;
    bool closed_ = false;

    QDialog* fixtureTableWindow_ = nullptr;
    QWidget* programEditorWindow_ = nullptr;
    ProgrammingWindow* programmingWindow_ = nullptr;

    QToolButton* openButton_;         // "Otwórz"
    QToolButton* saveButton_;         // "Zapisz"
    QToolButton* saveAsButton_;       // "Zapisz jako..."
    QToolButton* fixturesButton_;     // "konfiguracja"
    QToolButton* editProgramButton_;  // "Edytuj program"
    QToolButton* programButton_;      // "Programuj"
    QLabel* versionLabel_;
    OutputStatusLabel* outputStatusLabel_ = nullptr;  // converter, recording or OLA
    FileWatch* fileWatch_ = nullptr;                  // the working file and the project file
    QPushButton* fixturesHint_ = nullptr;             // over an empty visualiser: where to begin
    QTimer* outputPollTimer_ = nullptr;               // once a second: PollOutput
    OutputChoiceControl* outputChoice_ = nullptr;     // where preview goes; with an output and OLA only
    QLabel* programsLabel_;
    QGroupBox* programStrip_;
    Panel* visualiserPanel_;
    QWidget* mixerPanel_;
    QLabel* fixtureNameLabel_;
    Fader* redFader_;
    Fader* greenFader_;
    Fader* blueFader_;
    Fader* whiteFader_;
    std::array<QLabel*, 4> faderLetters_{};  // "R", "G", "B", "W" under the faders
    Panel* colourPanel_;
    Panel* whitePanel_;

    std::vector<Panel*> programPanels_;
    std::vector<Panel*> vizColourPanels_, vizWhitePanels_, vizNamePanels_;
    RecentProjectsMenu* recentProjects_;
};

}  // namespace zeridud
