#include "dmx/usb_dmx_link.h"

#include <algorithm>
#include <cstring>

namespace zeridud {

bool UsbDmxLink::OpenLink() {
    if (driver_.Open(0) != DmxOk) {
        prompts_.ShowErrorDialog("Brak połączenia z konwerterem USB->DMX");
        return false;
    }
    driver_.ClrRts();
    driver_.ClrDtr();
    return true;
}

void UsbDmxLink::ConfigureLink() {
    driver_.SetDivisor(DmxDivisor);
    driver_.SetDataCharacteristics(8, 2, 0);
    driver_.SetTimeouts(100, 100);
}

void UsbDmxLink::SendBreak() {
    driver_.SetDivisor(BreakDivisor);
    breakByte_ = 0;
    driver_.Write(&breakByte_, 1);
}

void UsbDmxLink::SendFrame(uint8_t startCode, const uint8_t* slots, int slotCount) {
    BeginFrame();
    WriteFrame(startCode, slots, slotCount);
}

void UsbDmxLink::BeginFrame() {
    driver_.SetDivisor(DmxDivisor);
    driver_.ClrRts();
    driver_.ClrDtr();
}

void UsbDmxLink::WriteFrame(uint8_t startCode, const uint8_t* slots, int slotCount) {
    int count = std::clamp(slotCount, 0, MaxSlots);
    frame_[0] = startCode;
    if (count > 0) std::memcpy(frame_.data() + 1, slots, static_cast<size_t>(count));
    driver_.Write(frame_.data(), static_cast<uint32_t>(count + 1));
}

void UsbDmxLink::CloseLink() { driver_.Close(); }

}  // namespace zeridud
