/*
 * Checks the FTDI converter code with no device opened: how a divisor becomes the value and index
 * of a request, which vendor and product ids count as a converter, and that an unopened chip
 * reports failure.
 */
#include "dmx/ftdi_chip.h"

#include <gtest/gtest.h>

namespace zeridud::test {
namespace {

TEST(FtdiChip, DivisorRequestCarriesTheExactDivisorOnTheBaseClock) {
    struct Case {
        uint16_t divisor;
        bool portInIndex;
        int port;
        uint16_t value, index;
    };
    // Too large a divisor is clamped, not masked: 0x5000 gives 0x3FFF, where keeping its low 14
    // bits would give 0x1000.
    const Case cases[] = {
        {12, false, 1, 12, 0},         {140, false, 1, 140, 0},  // FT232R, FT-X: wIndex 0
        {12, true, 1, 12, 1},          {140, true, 2, 140, 2},   // multi-port and H chips: port in wIndex
        {0x5000, false, 1, 0x3FFF, 0},                           // the divisor field has 14 bits
    };
    for (const Case& c : cases) {
        FtdiBaudRequest r = FtdiDivisorRequest(c.divisor, c.portInIndex, c.port);
        EXPECT_EQ(r.value, c.value) << c.divisor;
        EXPECT_EQ(r.index, c.index) << c.divisor;
    }
}

TEST(FtdiChip, RecognisesTheUsualConverterChips) {
    for (uint16_t product : {0x6001, 0x6010, 0x6011, 0x6014, 0x6015})
        EXPECT_TRUE(IsFtdiConverterId(0x0403, product));
    // Both halves of the id must match: here only the vendor does, below only the product.
    EXPECT_FALSE(IsFtdiConverterId(0x0403, 0x6002));
    EXPECT_FALSE(IsFtdiConverterId(0x1234, 0x6001));
}

TEST(FtdiChip, CallsWithoutAnOpenDeviceFailHarmlessly) {
    FtdiChip driver;
    uint8_t zero = 0;
    // Any status but DmxOk passes; the exact error code is left open.
    EXPECT_NE(driver.SetDivisor(12), DmxOk);
    EXPECT_NE(driver.Write(&zero, 1), DmxOk);
    EXPECT_NE(driver.ClrRts(), DmxOk);
    EXPECT_NE(driver.SetTimeouts(100, 100), DmxOk);
    EXPECT_NE(driver.Close(), DmxOk);
}

}  // namespace
}  // namespace zeridud::test
