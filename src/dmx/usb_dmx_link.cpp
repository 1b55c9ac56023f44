/*
 * Drives the converter for DMX output: the break and the data go out at different divisors, with
 * the start code and slots joined in one buffer. SendBreak leaves the line at the slow rate, so
 * BeginFrame has to come between it and WriteFrame.
 */
#include "dmx/usb_dmx_link.h"

#include <algorithm>
#include <cstring>

namespace zeridud {

bool UsbDmxLink::OpenLink() {
    int status = TryOpenLink();
    if (status != DmxOk) {
        prompts_.ShowErrorDialog(NoOutputMessage(FailedOpenStatus(status)));
        return false;
    }
    return true;
}

int UsbDmxLink::TryOpenLink() {
    int status = driver_.Open(0);
    if (status != DmxOk) return status;
    driver_.ClrRts();
    driver_.ClrDtr();
    return DmxOk;
}

OutputStatus UsbDmxLink::FailedOpenStatus(int status) const {
    OutputStatus s;
    s.kind = driver_.Kind();
    s.target = driver_.Target();
    s.state = OutputState::Absent;
    s.failure = ClassifyOpenFailure(status);
    s.error = driver_.LastError();
    return s;
}

void UsbDmxLink::ConfigureLink() {
    driver_.SetDivisor(DmxDivisor);
    driver_.SetDataCharacteristics(8, 2, 0);
    driver_.SetTimeouts(100, 100);
}

// The start bit and eight zero bits keep the line low for 9 bit times, 9 / 21,428.57 s = 420 µs.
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
    // A count of 600 sends 512 slots; zero or less sends the start code alone and never reads
    // `slots`.
    int count = std::clamp(slotCount, 0, MaxSlots);
    frame_[0] = startCode;
    if (count > 0) std::memcpy(frame_.data() + 1, slots, static_cast<size_t>(count));
    driver_.Write(frame_.data(), static_cast<uint32_t>(count + 1));
}

void UsbDmxLink::CloseLink() { driver_.Close(); }

}  // namespace zeridud
