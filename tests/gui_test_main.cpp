#include <gtest/gtest.h>

#include <QApplication>

// Window tests run the real widgets on Qt's offscreen platform. CTest's discovery runs the program
// without the tests' environment, so the platform is chosen here unless one is given.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
