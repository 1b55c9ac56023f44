#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;

namespace zeridud::test {

// One request that reached the emulated chip, in arrival order.
struct UsbEvent {
    enum Kind { Control, Bulk };
    Kind kind = Control;
    double seconds = 0;   // submission, since the emulator was made
    bool failed = false;  // never reached the line: the device had vanished, or the write failed
    bool cut = false;     // taken, but the device vanished before its last byte had left the chip
    double busyFor = 0;   // a rate or format change: how long the line still had bytes to send
    // Control requests.
    uint8_t requestType = 0;
    uint8_t request = 0;
    uint16_t value = 0;
    uint16_t index = 0;
    // Bulk OUT payloads, with the line settings they leave the chip with.
    std::vector<uint8_t> bytes;
    uint16_t baudValue = 0;  // wValue of the last SET_BAUDRATE
    uint16_t lineProps = 0;  // wValue of the last SET_DATA
    double lineStart = 0;    // first byte on the wire
    double lineEnd = 0;      // last stop bit done
};

// An FT232R (0403:6001) under umockdev: the sysfs device, its node /dev/bus/usb/001/002, and an
// ioctl handler that answers usbdevfs the way the kernel does for libusb. Bulk OUT bytes go through
// a 128-byte FIFO that drains at the chip's current rate (3 MHz over the divisor, one start bit, the
// data bits, parity and stop bits a byte), so a bulk URB completes only when its last byte has found
// room in the FIFO, as on the real chip.
//
// The process must run with libumockdev-preload loaded from its start (see EnterMockEnvironment).
// Child processes started while the emulator lives use the same device.
class EmulatedFt232r {
public:
    static constexpr uint8_t RequestReset = 0x00;
    static constexpr uint8_t RequestModemCtrl = 0x01;
    static constexpr uint8_t RequestSetBaudRate = 0x03;
    static constexpr uint8_t RequestSetData = 0x04;
    static constexpr size_t FifoBytes = 128;

    EmulatedFt232r();
    ~EmulatedFt232r();
    EmulatedFt232r(const EmulatedFt232r&) = delete;
    EmulatedFt232r& operator=(const EmulatedFt232r&) = delete;

    using WriteMatch = std::function<bool(const std::vector<uint8_t>&)>;

    // The device vanishes once `writes` bulk URBs have been accepted, as the last of them completes:
    // later URBs fail with ENODEV, and bytes still in the FIFO then never reach the line.
    void VanishAfterWrites(int writes);
    // The same as the first later bulk write whose bytes match completes.
    void VanishAfterWrite(WriteMatch match);
    // Plugged in again: every request is answered again, counting writes from zero.
    void ComeBack();
    // The first later bulk write whose bytes match completes `seconds` late, as behind a busy hub.
    void HoldWrite(WriteMatch match, double seconds);
    // The first later bulk write whose bytes match is refused with a stall; later ones go as usual.
    void FailWrite(WriteMatch match);
    // The first later bulk write whose bytes match is not even taken for `seconds` (a hub being
    // reset): the submission itself waits, so no driver time-out runs meanwhile, and the writer sits
    // in it. It then goes out as usual.
    void StallWrite(WriteMatch match, double seconds);

    std::vector<UsbEvent> Events() const;
    // SET_BAUDRATE or SET_DATA requests that arrived while bytes were still leaving the chip.
    int LineChangesWhileBusy() const;
    // usbdevfs requests the emulation does not know, for a test's failure message.
    std::string UnknownRequests() const;

private:
    struct PendingUrb;
    using Clock = std::chrono::steady_clock;

    static int HandleIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    bool Handle(UMockdevIoctlClient* client);
    bool Submit(UMockdevIoctlClient* client);
    bool Reap(UMockdevIoctlClient* client, bool wait);
    bool Discard(UMockdevIoctlClient* client);
    double Now() const;
    double ByteSeconds() const;

    UMockdevTestbed* testbed_ = nullptr;
    UMockdevIoctlBase* handler_ = nullptr;
    Clock::time_point origin_ = Clock::now();

    mutable std::mutex mutex_;
    std::vector<UsbEvent> events_;
    std::vector<PendingUrb*> flying_;     // completed in order of their due time
    std::vector<PendingUrb*> discarded_;  // reaped next, with -ENOENT
    uint16_t baudValue_ = 0x4138;         // the chip's 9600 bit/s after power-up
    uint16_t baudIndex_ = 0;
    uint16_t lineProps_ = 0x0008;  // 8N1
    double lineFreeAt_ = 0;        // when the FIFO and the shift register are empty
    double lastBulkDone_ = 0;      // bulk URBs are served in order
    int acceptedWrites_ = 0;
    int vanishAfter_ = -1;
    WriteMatch vanishMatch_;
    int lineChangesWhileBusy_ = 0;
    WriteMatch holdMatch_;
    double holdSeconds_ = 0;
    WriteMatch failMatch_;
    WriteMatch stallMatch_;
    double stallSeconds_ = 0;
    std::string unknown_;
};

// Makes sure libumockdev-preload is loaded: when it is not, runs this program again with it in
// LD_PRELOAD (never returns then). Call first thing in main.
void EnterMockEnvironment(int argc, char** argv);

}  // namespace zeridud::test
