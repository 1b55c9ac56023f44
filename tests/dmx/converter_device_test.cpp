#include "dmx/usb_dmx_link.h"

#include <gtest/gtest.h>

#include <vector>

#include "dmx/fake_dmx_driver.h"
#include "dmx/trace_dmx_driver.h"
#include "platform/scripted_prompts.h"

namespace zeridud::test {
namespace {

std::vector<std::string> Names(const std::vector<DriverCall>& calls) {
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.name);
    return names;
}

struct LinkFixture : ::testing::Test {
    FakeDmxDriver driver;
    ScriptedPrompts prompts;
    UsbDmxLink link{driver, prompts};
};

TEST_F(LinkFixture, OpenAndConfigureMakeTheCallsInOrderWithTheirValues) {
    ASSERT_TRUE(link.OpenLink());
    link.ConfigureLink();
    ASSERT_EQ(Names(driver.calls), (std::vector<std::string>{"open", "clr_rts", "clr_dtr", "set_divisor",
                                                             "set_data_characteristics", "set_timeouts"}));
    EXPECT_EQ(driver.calls[0].args, (std::vector<uint32_t>{0}));
    EXPECT_EQ(driver.calls[3].args, (std::vector<uint32_t>{12}));
    EXPECT_EQ(driver.calls[4].args, (std::vector<uint32_t>{8, 2, 0}));
    EXPECT_EQ(driver.calls[5].args, (std::vector<uint32_t>{100, 100}));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(LinkFixture, FailedOpenShowsOneErrorWithTheReasonAndTouchesNothingButTheClose) {
    driver.openStatus = DmxDeviceNotFound;
    EXPECT_FALSE(link.OpenLink());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "error");
    EXPECT_EQ(prompts.shown[0].text,
              "Brak połączenia z konwerterem USB->DMX\nNie znaleziono konwertera: podłącz go do portu USB.");
    link.CloseLink();
    EXPECT_EQ(Names(driver.calls), (std::vector<std::string>{"open", "close"}));
}

// The second line of the message tells the three causes apart; the first stays as it always was.
TEST(NoConverterMessage, SecondLineSaysWhy) {
    struct Case {
        int status;
        std::string error;
        std::string secondLine;
    };
    const Case cases[] = {
        {DmxDeviceNotFound, "", "Nie znaleziono konwertera"},
        {DmxNotPermitted, "LIBUSB_ERROR_ACCESS", "zainstaluj regułę udev z udev/60-zeridud-ftdi.rules"},
        {DmxDeviceNotOpened, "usb_open() failed", "Nie udało się otworzyć konwertera: usb_open() failed"},
    };
    for (const Case& c : cases) {
        FakeDmxDriver driver;
        ScriptedPrompts prompts;
        UsbDmxLink link(driver, prompts);
        driver.openStatus = c.status;
        driver.lastError = c.error;
        EXPECT_FALSE(link.OpenLink());
        ASSERT_EQ(prompts.Messages().size(), 1u);
        const std::string text = prompts.Messages()[0];
        EXPECT_EQ(text.substr(0, text.find('\n')), "Brak połączenia z konwerterem USB->DMX");
        EXPECT_NE(text.find('\n'), std::string::npos);
        EXPECT_NE(text.find(c.secondLine, text.find('\n')), std::string::npos) << text;
    }
    // The recording file that cannot be created.
    TraceDmxDriver trace("/nonexistent-folder/trace.txt");
    ScriptedPrompts prompts;
    UsbDmxLink link(trace, prompts);
    EXPECT_FALSE(link.OpenLink());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].find("Brak połączenia z konwerterem USB->DMX\nNie można utworzyć pliku "
                                         "zapisu: /nonexistent-folder/trace.txt"),
              std::string::npos)
        << prompts.Messages()[0];
}

TEST_F(LinkFixture, BreakIsOneZeroByteAtTheSlowRate) {
    link.SendBreak();
    ASSERT_EQ(Names(driver.calls), (std::vector<std::string>{"set_divisor", "write"}));
    EXPECT_EQ(driver.calls[0].args, (std::vector<uint32_t>{140}));
    EXPECT_EQ(driver.calls[1].bytes, (std::vector<uint8_t>{0}));
}

TEST_F(LinkFixture, FrameGoesOutInOneWriteAfterTheRateAndModemLines) {
    struct Case {
        uint8_t startCode;
        int slotCount;
        size_t written;  // an oversized count is cut to the 512 slots DMX has
    };
    const Case cases[] = {{0x00, 48, 49}, {0x55, 512, 513}, {0x00, 0, 1}, {0x00, 600, 513}};
    std::vector<uint8_t> slots(600);
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<uint8_t>(i * 5 + 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slotCount);
        driver.calls.clear();
        link.SendFrame(c.startCode, slots.data(), c.slotCount);
        ASSERT_EQ(Names(driver.calls),
                  (std::vector<std::string>{"set_divisor", "clr_rts", "clr_dtr", "write"}));
        EXPECT_EQ(driver.calls[0].args, (std::vector<uint32_t>{12}));
        const auto& bytes = driver.calls[3].bytes;
        ASSERT_EQ(bytes.size(), c.written);
        EXPECT_EQ(bytes[0], c.startCode);
        EXPECT_TRUE(std::equal(bytes.begin() + 1, bytes.end(), slots.begin()));
    }
}

}  // namespace
}  // namespace zeridud::test
