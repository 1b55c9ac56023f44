/*
 * Tests one CRC class in two settings: the default constructor gives X.25 and MakeUmtsCrc16 gives
 * UMTS. Known check values cover Compute, and the byte-wise path through Update and Final must
 * reach the same result.
 */
#include "controller/crc16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zeridud {
namespace {

struct CrcCase {
    const char* name;
    bool umts;
    std::vector<uint8_t> input;
    uint16_t expected;
};

std::vector<uint8_t> Ascii(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Crc16, CheckValuesOfBothSettings) {
    // The empty X.25 input gives 0 because the initial 0xFFFF is cancelled by the final XOR with
    // 0xFFFF.
    const CrcCase cases[] = {
        {"umts digits", true, Ascii("123456789"), 0xFEE8},
        {"umts abc", true, Ascii("abc"), 0xCADB},
        {"umts empty", true, {}, 0x0000},
        {"umts zeros", true, std::vector<uint8_t>(384, 0), 0x0000},
        {"x25 digits", false, Ascii("123456789"), 0x906E},
        {"x25 empty", false, {}, 0x0000},
    };
    for (const auto& c : cases) {
        Crc16 crc = c.umts ? MakeUmtsCrc16() : Crc16();
        EXPECT_EQ(crc.Compute(c.input.data(), static_cast<int>(c.input.size())), c.expected) << c.name;
    }
}

TEST(Crc16, ConstructionGivesX25) {
    Crc16 x25;
    EXPECT_EQ(x25.polynomial, 0x1021);
    EXPECT_EQ(x25.initialValue, 0xFFFF);
    EXPECT_EQ(x25.crcRegister, 0xFFFF);
    EXPECT_TRUE(x25.reflectInput);
    EXPECT_TRUE(x25.reflectOutput);
    EXPECT_EQ(x25.finalXor, 0xFFFF);
}

TEST(Crc16, ComputeStartsAfreshAndUpdateFinalMatchCompute) {
    Crc16 crc = MakeUmtsCrc16();
    const auto digits = Ascii("123456789");
    const auto abc = Ascii("abc");
    EXPECT_EQ(crc.Compute(digits.data(), 9), 0xFEE8);
    // Would differ from 0xCADB if the register still held the previous result.
    EXPECT_EQ(crc.Compute(abc.data(), 3), 0xCADB);
    // A negative length counts as empty input.
    EXPECT_EQ(crc.Compute(digits.data(), -5), 0x0000);

    Crc16 x25;
    // Update continues from the register's present value, so it must be loaded before the first
    // byte.
    x25.crcRegister = x25.initialValue;
    for (uint8_t b : digits) x25.Update(b);
    EXPECT_EQ(x25.Final(), 0x906E);
}

// Reversing bit order turns 0x12, 00010010, into 01001000, 0x48. For words the bytes swap places
// too, so 0x1234 becomes 0x2C48.
TEST(Crc16, Reflect) {
    const std::pair<uint8_t, uint8_t> bytes[] = {
        {0x01, 0x80}, {0x80, 0x01}, {0x0F, 0xF0}, {0xA5, 0xA5}, {0x12, 0x48}};
    for (auto [in, out] : bytes) EXPECT_EQ(Crc16::Reflect8(in), out) << int(in);
    const std::pair<uint16_t, uint16_t> words[] = {
        {0x0001, 0x8000}, {0x8000, 0x0001}, {0x1234, 0x2C48}, {0xFFFF, 0xFFFF}};
    for (auto [in, out] : words) EXPECT_EQ(Crc16::Reflect16(in), out) << in;
}

}  // namespace
}  // namespace zeridud
