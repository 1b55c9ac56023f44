#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/guarded_application.h"
#include "app/stop_signals.h"
#include "dmx/dmx_device.h"
#include "dmx/output_choice.h"
#include "files/project_file.h"
#include "files/working_file_lock.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/output_choice_control.h"
#include "ui/main_window/recent_projects.h"
#include "ui/widgets/qt_prompts.h"
#include "ui/words/language.h"
#include "ui/words/words.h"

namespace {

constexpr const char* Usage =
    "Usage: zeridud [--output usb|ola[:UNIVERSE]] [--dmx-trace FILE] [--lang pl|en] [PROJECT.prj]\n"
    "\n"
    "The ORX zeridud editor for the 48-channel DMX512 controller. It reads and writes the working file\n"
    "config.led in the current directory and drives the first FTDI USB-DMX converter. A project file\n"
    "given on the command line is opened as \"Otwórz\" would open it.\n"
    "\n"
    "  --output usb       preview through the FTDI USB-DMX converter (the default)\n"
    "  --output ola[:N]   preview through OLA's olad on universe N (default 1); programming still\n"
    "                     uses the FTDI converter\n"
    "  --dmx-trace FILE   record every converter call to FILE instead of using a converter\n"
    "  --lang pl|en       the editor's language (default: the desktop's, Polish where it is neither)\n"
    "  --help             show this help\n"
    "\n"
    "Without --output or --dmx-trace, preview goes where it was last chosen in the main window.\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
    }
    // Qt's own options (-platform, -style ...) are taken by QApplication; the rest is ours.
    zeridud::GuardedApplication app(argc, argv);
    app.setOrganizationName("zeridud");
    app.setApplicationName("zeridud");
    app.setDesktopFileName("io.github.zeridud.Zeridud");
    args.clear();
    for (const QString& a : app.arguments().mid(1)) args.push_back(QFile::encodeName(a).toStdString());
    std::optional<zeridud::Language> language;
    std::string languageError;
    if (!zeridud::TakeLanguageOption(args, language, languageError)) {
        std::fprintf(stderr, "zeridud: %s\n", languageError.c_str());
        return 2;
    }
    zeridud::InstallTranslations(
        language.value_or(zeridud::LanguageOfDesktop(QLocale::system().uiLanguages())));
    std::string tracePath;
    if (!zeridud::TakeDmxTraceOption(args, tracePath)) {
        std::fputs("zeridud: --dmx-trace needs a file name\n", stderr);
        return 2;
    }
    zeridud::OutputChoice choice;
    choice.tracePath = tracePath;
    // What the window's control kept, unless a recording was asked for; --output overrides it.
    if (tracePath.empty()) zeridud::RememberedOutputChoice(choice);
    std::string outputError;
    if (!zeridud::TakeOutputOption(args, choice, outputError)) {
        std::fprintf(stderr, "zeridud: %s\n", outputError.c_str());
        return 2;
    }
    std::string projectFile;
    for (const auto& a : args) {
        if (a.starts_with("-") || !projectFile.empty()) {
            std::fprintf(stderr, "zeridud: unexpected argument '%s'\n%s", a.c_str(), Usage);
            return 2;
        }
        projectFile = a;
    }
    zeridud::Application* running = nullptr;
    int stoppedBy = 0;
    // A shutdown, a closed session or Ctrl-C: the unsaved work is kept for the next start, then the
    // editor ends as if closed, the converter closed on the way out, without asking anything.
    zeridud::StopSignals stopSignals([&running, &stoppedBy](int signal) {
        stoppedBy = signal;
        if (running) running->StopOnSignal();
        QApplication::exit(128 + signal);
    });
    int status = 0;
    try {
        zeridud::QtPrompts prompts;
        // Two editors on one working file (one folder, or a link to it) would overwrite each other
        // without a word.
        zeridud::WorkingFileLock lock(zeridud::WorkingFileName);
        if (!zeridud::TellWorkingFileLock(lock, zeridud::WorkingFileName, prompts)) return 1;
        zeridud::Application windows(prompts, choice);
        running = &windows;
        // A signal that came while a box of the start was open ended only that box.
        if (stoppedBy != 0) windows.StopOnSignal();
        prompts.SetParent(&windows.Main());
        QObject::connect(&windows.Main(), &zeridud::MainWindow::closed, [&windows] {
            windows.DiscardUnsavedWork();
            QApplication::quit();
        });
        zeridud::PlaceOnScreen(&windows.Main());
        windows.Main().show();
        windows.OfferUnsavedWork();
        if (!projectFile.empty() && stoppedBy == 0) {
            windows.Main().OpenProjectFile(projectFile);
            windows.Main().RememberProjectFile();
        }
        // A signal during a question before the loop ran ended only that question's loop.
        status = stoppedBy != 0 ? 128 + stoppedBy : app.exec();
        running = nullptr;
    } catch (const std::exception& e) {
        running = nullptr;
        QMessageBox::critical(nullptr, zeridud::WordText(zeridud::Say(zeridud::Said::ErrorCaption)),
                              QString::fromUtf8(e.what()));
        return 1;
    } catch (...) {
        running = nullptr;
        QMessageBox::critical(nullptr, zeridud::WordText(zeridud::Say(zeridud::Said::ErrorCaption)),
                              QString());
        return 1;
    }
    return status;
}
