#pragma once

#include <array>
#include <cstdint>

#include "dmx/dmx_driver.h"
#include "dmx/output_status.h"
#include "platform/ui_prompts.h"

namespace zeridud {

// The thin layer over the converter's driver: opening and configuring it for DMX512, the break and the
// frame write, and closing. OpenLink, ConfigureLink and CloseLink belong to the user-interface thread,
// the senders to the output tick; the output cycle keeps them apart.
class UsbDmxLink {
public:
    static constexpr uint16_t DmxDivisor = 12;     // 250,000 bit/s
    static constexpr uint16_t BreakDivisor = 140;  // 21,428.57 bit/s: a zero byte holds the line low 420 µs
    static constexpr int MaxSlots = 512;

    UsbDmxLink(DmxDriver& driver, UiPrompts& prompts) : driver_(driver), prompts_(prompts) {}

    // On failure shows "Brak połączenia z konwerterem USB->DMX" with the reason on a second line and
    // returns false.
    bool OpenLink();
    // The same without the message; the driver's status.
    int TryOpenLink();
    // Why the last open failed, in the words of NoOutputMessage.
    OutputStatus FailedOpenStatus(int status) const;
    void ConfigureLink();
    void SendBreak();
    // BeginFrame (back to the DMX rate, modem lines cleared) followed by WriteFrame.
    void SendFrame(uint8_t startCode, const uint8_t* slots, int slotCount);
    void BeginFrame();
    // Start code and slotCount slots (at most 512) in one write.
    void WriteFrame(uint8_t startCode, const uint8_t* slots, int slotCount);
    // Made whether or not the open succeeded.
    void CloseLink();
    // The converter was lost after it had opened (see DmxDriver::Lost).
    bool Lost() const { return driver_.Lost(); }
    DmxDriver& Driver() { return driver_; }

private:
    DmxDriver& driver_;
    UiPrompts& prompts_;
    uint8_t breakByte_ = 0;
    std::array<uint8_t, MaxSlots + 1> frame_{};
};

}  // namespace zeridud
