#include <gtest/gtest.h>

#include <QApplication>

// Window tests run the real widgets on Qt's offscreen platform.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
