#include <gtest/gtest.h>

#include "usb_emulation/emulated_ft232r.h"

// The emulated converter needs libumockdev-preload from the very start of the process.
int main(int argc, char** argv) {
    zeridud::test::EnterMockEnvironment(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
