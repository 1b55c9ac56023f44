#include "app/application.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStandardPaths>
#include <cstdio>

#include "files/file_io.h"
#include "files/working_file_lock.h"
#include "ui/widgets/event_loop_hand_over.h"
#include "ui/widgets/settings_store.h"

namespace zeridud {

namespace {

// The project file of each working file, by the working file's absolute path, in the settings.
class SettingsProjectFileMemory : public ProjectFileMemory {
public:
    std::string Recall(const std::string& workingFile) override {
        return Settings()
            .Value(Key)
            .toMap()
            .value(QString::fromStdString(workingFile))
            .toString()
            .toStdString();
    }
    void Remember(const std::string& workingFile, const std::string& projectFile) override {
        QVariantMap files = Settings().Value(Key).toMap();
        if (projectFile.empty())
            files.remove(QString::fromStdString(workingFile));
        else
            files.insert(QString::fromStdString(workingFile), QString::fromStdString(projectFile));
        Settings().SetValue(Key, files);
    }

private:
    static constexpr const char* Key = "projectFileOfWorkingFile";
};

// The firmware file picked for each folder, by the folder's absolute path, in the settings.
class SettingsFirmwareFileMemory : public FirmwareFileMemory {
public:
    std::string Recall(const std::string& folder) override {
        return Settings().Value(Key).toMap().value(QString::fromStdString(folder)).toString().toStdString();
    }
    void Remember(const std::string& folder, const std::string& file) override {
        QVariantMap files = Settings().Value(Key).toMap();
        files.insert(QString::fromStdString(folder), QString::fromStdString(file));
        Settings().SetValue(Key, files);
    }

private:
    static constexpr const char* Key = "firmwareFileOfFolder";
};

}  // namespace

bool TellWorkingFileLock(const WorkingFileLock& lock, const std::string& name, UiPrompts& prompts) {
    switch (lock.GetState()) {
        case WorkingFileLock::State::HeldByAnother:
            prompts.ShowErrorDialog(Say(Said::WorkingFileInUse, {name}));
            return false;
        case WorkingFileLock::State::Unavailable:
            prompts.ShowMessageBox(Say(Said::WorkingFileNotLocked, {name}), Say(Said::WarningCaption));
            return true;
        case WorkingFileLock::State::Held:
            return true;
    }
    return true;
}

Application::Application(UiPrompts& prompts, const std::string& tracePath, std::string workingFile)
    : Application(prompts, OutputChoice{.tracePath = tracePath}, std::move(workingFile)) {}

Application::Application(UiPrompts& prompts, const OutputChoice& choice, std::string workingFile)
    : Application(prompts, choice, std::move(workingFile), MakeOutputDevice(choice), nullptr) {}

Application::Application(UiPrompts& prompts, const OutputChoice& choice, std::string workingFile,
                         std::unique_ptr<DmxDevice> device, std::unique_ptr<Ticker> ticker,
                         std::unique_ptr<Ticker> playbackClock) {
    core_ = std::make_unique<EditorCore>(prompts, workingFile, std::move(device), std::move(ticker),
                                         std::move(playbackClock));
    EditorCore& core = *core_;
    MainState& state = core.State();
    // Used only while preview goes to a device that cannot carry a transfer (OLA).
    core.Output()->SetTransferDeviceFactory(
        [trace = choice.tracePath] { return MakeConverterDevice(trace); });
    core.Programming().UseFrameSignatureSetting(
        Settings().Value(FrameSignatureKey).toString().trimmed().toStdString());
    projectFiles_ = std::make_unique<SettingsProjectFileMemory>();
    core.Document().SetProjectFileMemory(projectFiles_.get());
    firmwareFiles_ = std::make_unique<SettingsFirmwareFileMemory>();
    core.Programming().SetFirmwareFileMemory(firmwareFiles_.get());
    mainWindow_ = std::make_unique<MainWindow>(core);
    MainWindow* form = mainWindow_.get();
    form->ShowOutputChoice(choice);
    fixtureTableWindow_ = std::make_unique<FixtureTableWindow>(prompts, core.Document(), form);
    programEditorWindow_ = std::make_unique<ProgramEditorWindow>(core.Editor(), form);
    programmingWindow_ = std::make_unique<ProgrammingWindow>(core.Programming(), core.ControllerTransfer(),
                                                             state.edit.project, core.Feed(), form);

    unsavedWork_ = std::make_unique<UnsavedWorkKeeper>(
        state,
        UnsavedWorkFileName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(),
                            AbsoluteWorkingFile(workingFile)));
    // Changes made on playback's thread or by the converter's writer reach the windows through the
    // main window's event queue; whatever comes in before the hand-over runs goes with it.
    new EventLoopHandOver(core.Feed(), form);
    // A copy of the unsaved work shortly after a change, once for all the changes that come meanwhile.
    keepTimer_ = new QTimer(form);
    keepTimer_->setSingleShot(true);
    keepTimer_->setInterval(KeepDelayMs);
    QObject::connect(keepTimer_, &QTimer::timeout, form, [this] { KeepUnsavedWork(); });
    changesObserver_ = core.Feed().Observe([this](const Changes& changes) {
        constexpr uint32_t Kept = Changes::LiveFrame | Changes::Scenes | Changes::Project;
        if (keeping_ && (changes.kinds & Kept) && !keepTimer_->isActive()) keepTimer_->start();
    });

    form->SetOtherWindows(fixtureTableWindow_.get(), programEditorWindow_.get(), programmingWindow_.get());
}

void Application::OfferUnsavedWork() {
    // A signal came during a box of the start: the copy stays for the next start, unasked.
    if (stopping_) return;
    if (auto left = unsavedWork_->LeftBehind()) {
        // The date as the language writes it.
        const QString format = QCoreApplication::translate("Application", "dd.MM.yyyy HH:mm:ss");
        const QString when = QDateTime::fromSecsSinceEpoch(left->madeAt).toString(format);
        auto& prompts = core_->Prompts();
        if (prompts.AskYesNo(Say(Said::RestoreUnsavedWorkQuestion, {when.toStdString()})))
            mainWindow_->RestoreUnsavedWork(*unsavedWork_, *left);
        else if (!stopping_)
            unsavedWork_->Discard();
    }
    keeping_ = !stopping_;
}

bool Application::KeepUnsavedWork() {
    // A copy that cannot be written is tried again after the next change; the work itself is
    // untouched, but the user must know that a signal or a crash would now take it along.
    const bool kept = unsavedWork_->Keep();
    mainWindow_->ShowUnsavedWorkProblem(unsavedWork_->Problem());
    return kept;
}

void Application::StopOnSignal() {
    if (!KeepUnsavedWork())
        std::fprintf(stderr, "zeridud: the unsaved work could not be kept in %s: %s\n",
                     unsavedWork_->CopyFile().c_str(), WriteErrorReason(unsavedWork_->LastError()).c_str());
    keepTimer_->stop();
    keeping_ = false;
    stopping_ = true;
}

void Application::DiscardUnsavedWork() {
    keepTimer_->stop();
    keeping_ = false;
    if (!stopping_) unsavedWork_->Discard();
}

Application::~Application() {
    core_->Feed().StopObserving(changesObserver_);
    // The converter closes first, then playback stops with the editor, then the windows go.
    if (mainWindow_) mainWindow_->Shutdown();
    programmingWindow_.reset();
    programEditorWindow_.reset();
    fixtureTableWindow_.reset();
    mainWindow_.reset();
    core_.reset();
}

}  // namespace zeridud
