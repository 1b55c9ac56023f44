#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/application.h"
#include "dmx/dmx_driver.h"
#include "dmx/output_choice.h"
#include "ui/widgets/qt_prompts.h"

namespace {

constexpr const char* Usage =
    "Usage: zeridud [--output usb|ola[:UNIVERSE]] [--dmx-trace FILE] [PROJECT.prj]\n"
    "\n"
    "The ORX zeridud editor for the 48-channel DMX512 controller. It reads and writes the working file\n"
    "config.led in the current directory and drives the first FTDI USB-DMX converter. A project file\n"
    "given on the command line is opened as \"Otwórz\" would open it.\n"
    "\n"
    "  --output usb       preview through the FTDI USB-DMX converter (the default)\n"
    "  --output ola[:N]   preview through OLA's olad on universe N (default 1); programming still\n"
    "                     uses the FTDI converter\n"
    "  --dmx-trace FILE   record every converter call to FILE instead of using a converter\n"
    "  --help             show this help\n";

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
    QApplication app(argc, argv);
    app.setApplicationName("zeridud");
    app.setDesktopFileName("io.github.zeridud.Zeridud");
    args.clear();
    for (const QString& a : app.arguments().mid(1)) args.push_back(QFile::encodeName(a).toStdString());
    std::string tracePath;
    if (!zeridud::TakeDmxTraceOption(args, tracePath)) {
        std::fputs("zeridud: --dmx-trace needs a file name\n", stderr);
        return 2;
    }
    zeridud::OutputChoice choice;
    choice.tracePath = tracePath;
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
    try {
        zeridud::QtPrompts prompts;
        zeridud::Application windows(prompts, zeridud::MakeOutputDriver(choice));
        prompts.SetParent(windows.mainWindow.get());
        windows.mainWindow->OnClosed = [] { QApplication::quit(); };
        windows.mainWindow->show();
        if (!projectFile.empty()) windows.mainWindow->OpenProjectFile(projectFile);
        app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Error", QString::fromUtf8(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, "Error", QString());
    }
    return 0;
}
