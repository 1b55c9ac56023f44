#pragma once

#include <QTimer>
#include <memory>
#include <string>

#include "controller/firmware_file.h"
#include "dmx/output_choice.h"
#include "show/unsaved_work_keeper.h"
#include "ui/fixture_table/fixture_table_window.h"
#include "ui/main_window/main_window.h"
#include "ui/program_editor/program_editor_window.h"
#include "ui/programming/programming_window.h"

namespace zeridud {

// The settings key of the 16 bytes the controller's firmware recognises a programming block by, as 32
// hex digits; absent, the usual ones.
inline constexpr const char* FrameSignatureKey = "frameSignature";

class WorkingFileLock;

// What the editor tells at its start about the lock on its working file `name`: false, after an
// "Error" box, when another editor holds it; a warning when no lock could be taken, since a second
// editor on the same file would then go unnoticed.
bool TellWorkingFileLock(const WorkingFileLock& lock, const std::string& name, UiPrompts& prompts);

// The editor: its core (document, output, transfer), then the four windows over it, made in the order
// they depend on each other: the main window first, since it reads the project the others show.
// Destroyed in reverse, so the editor's playback timer stops before the state it plays goes away, and
// the core goes last.
class Application {
public:
    // `tracePath` empty: the real converter; otherwise the recording converter writing there.
    Application(UiPrompts& prompts, const std::string& tracePath, std::string workingFile = "config.led");
    // Preview on the chosen output (--output, or what the window's control kept); a transfer always
    // takes the converter, or the recording of choice.tracePath.
    Application(UiPrompts& prompts, const OutputChoice& choice, std::string workingFile = "config.led");
    // For tests that drive time themselves: preview and transfers go to `device`, ticked by `ticker`,
    // and playback steps on `playbackClock` (either null: the real one); `choice` is what the window
    // shows and where a transfer goes from OLA.
    Application(UiPrompts& prompts, const OutputChoice& choice, std::string workingFile,
                std::unique_ptr<DmxDevice> device, std::unique_ptr<Ticker> ticker,
                std::unique_ptr<Ticker> playbackClock = nullptr);
    ~Application();

    // At start: work an earlier run of this working file left unsaved is offered back, "Tak" puts it
    // back, "Nie" drops it. From then on a copy of the unsaved work is kept shortly after a change.
    void OfferUnsavedWork();
    // Brings the copy of the unsaved work up to date; false, with the reason under the output's
    // status, when it could not be written.
    bool KeepUnsavedWork();
    // The process is about to end on a signal: the copy is brought up to date now and then kept,
    // whatever a dialog the signal ended seems to answer; when it cannot be written, standard error
    // says why. Called again once the windows exist for a signal that came while they were made.
    void StopOnSignal();
    // The user closed the editor and answered for the work: no copy stays behind.
    void DiscardUnsavedWork();
    const UnsavedWorkKeeper& UnsavedWork() const { return *unsavedWork_; }
    EditorCore& Core() { return *core_; }

    MainWindow& Main() { return *mainWindow_; }
    FixtureTableWindow& FixtureTable() { return *fixtureTableWindow_; }
    ProgramEditorWindow& ProgramEditor() { return *programEditorWindow_; }
    ProgrammingWindow& ProgrammingDialog() { return *programmingWindow_; }

private:
    std::unique_ptr<ProjectFileMemory> projectFiles_;    // before the core, which keeps a pointer to it
    std::unique_ptr<FirmwareFileMemory> firmwareFiles_;  // likewise
    std::unique_ptr<EditorCore> core_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<FixtureTableWindow> fixtureTableWindow_;
    std::unique_ptr<ProgramEditorWindow> programEditorWindow_;
    std::unique_ptr<ProgrammingWindow> programmingWindow_;
    std::unique_ptr<UnsavedWorkKeeper> unsavedWork_;
    static constexpr int KeepDelayMs = 1000;
    QTimer* keepTimer_ = nullptr;  // owned by the main window; runs only after a change
    size_t changesObserver_ = 0;
    bool keeping_ = false;  // from the offer on, until the work is discarded or the signal kept it
    bool stopping_ = false;
};

}  // namespace zeridud
