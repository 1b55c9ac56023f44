#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/application.h"
#include "dmx/dmx_driver.h"
#include "ui/widgets/qt_prompts.h"

namespace {

constexpr const char* Usage =
    "Usage: zeridud [--dmx-trace FILE]\n"
    "\n"
    "The ORX zeridud editor for the 48-channel DMX512 controller. It reads and writes the working file\n"
    "config.led in the current directory and drives the first FTDI USB-DMX converter.\n"
    "\n"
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
    std::string tracePath;
    if (!zeridud::TakeDmxTraceOption(args, tracePath)) {
        std::fputs("zeridud: --dmx-trace needs a file name\n", stderr);
        return 2;
    }
    // Qt's own options (-platform, -style ...) stay with QApplication; anything else is ours to refuse.
    QApplication app(argc, argv);
    app.setApplicationName("zeridud");
    try {
        zeridud::QtPrompts prompts;
        zeridud::Application windows(prompts, tracePath);
        prompts.SetParent(windows.mainWindow.get());
        windows.mainWindow->OnClosed = [] { QApplication::quit(); };
        windows.mainWindow->show();
        app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Error", QString::fromUtf8(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, "Error", QString());
    }
    return 0;
}
