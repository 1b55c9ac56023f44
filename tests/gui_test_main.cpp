#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>

#include "ui/words/language.h"

// Window tests run the real widgets on Qt's offscreen platform. CTest's discovery runs the program
// without the tests' environment, so the platform is chosen here unless one is given.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Copies of unsaved work go to a data folder of this run, not the user's.
    char dataFolder[] = "/tmp/zeridud-gui-test-XXXXXX";
    if (::mkdtemp(dataFolder)) {
        qputenv("XDG_DATA_HOME", dataFolder);
        // Settings too (a window's size, the recent projects), so that no run sees another's.
        qputenv("XDG_CONFIG_HOME", QByteArray(dataFolder) + "/config");
    }
    QApplication app(argc, argv);
    // As the editor starts on a Polish desktop; a test of English installs that itself.
    zeridud::InstallTranslations(zeridud::Language::Polish);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    return failed;
}
