#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zeridud {

// Statuses of the driver calls; the numbers follow the usual USB-serial driver codes.
enum DmxStatus : int {
    DmxOk = 0,
    DmxInvalidHandle = 1,
    DmxDeviceNotFound = 2,
    DmxDeviceNotOpened = 3,
    DmxIoError = 4,
    DmxInvalidParameter = 6,
    // Ours, not a USB-serial driver code: the converter is there but the user may not open it.
    DmxNotPermitted = 100,
};

// What stands behind a driver, for the output status the user sees.
enum class DmxOutputKind : uint8_t { Converter, Recorder, Ola };

// The calls the USB-DMX link makes on the converter's driver. Every call returns a status, 0 for
// success; the link looks only at the status of Open, because the DMX line has no error reporting.
// Open, Close and the configuration happen on the user-interface thread, the writes on the output
// tick's thread; the link never makes two calls at the same time.
class DmxDriver {
public:
    virtual ~DmxDriver() = default;

    // Opens the index-th converter.
    virtual int Open(int index) = 0;
    // Must be harmless when Open failed or was never called.
    virtual int Close() = 0;
    virtual int Write(const uint8_t* bytes, uint32_t count) = 0;
    // bits 7 or 8; stop 0 = one stop bit, 2 = two; parity 0 = none, 1 odd, 2 even, 3 mark, 4 space.
    virtual int SetDataCharacteristics(uint8_t bits, uint8_t stop, uint8_t parity) = 0;
    virtual int ClrDtr() = 0;
    virtual int ClrRts() = 0;
    virtual int SetTimeouts(uint32_t readMs, uint32_t writeMs) = 0;
    // Baud-rate divisor on the converter's 3 MHz base: 12 = 250,000 bit/s, 140 = 21,428.57 bit/s.
    virtual int SetDivisor(uint16_t divisor) = 0;

    // Why the last failed Open failed, or why the converter was lost; may be empty.
    virtual std::string LastError() const { return {}; }
    // True once a write found the converter gone (unplugged, or the recording file can no longer be
    // written); nothing more reaches it then. Read from any thread.
    virtual bool Lost() const { return false; }

    virtual DmxOutputKind Kind() const { return DmxOutputKind::Converter; }
    // The recording file, or the OLA universe; empty for the converter.
    virtual std::string Target() const { return {}; }
};

// An empty path gives the real converter (the first FTDI USB-serial device); otherwise the recording
// converter, which accepts every call and appends one line per call to tracePath. Either sits behind
// a writer thread (QueuedDmxDriver), so that the output tick never waits for USB or the disk.
std::unique_ptr<DmxDriver> MakeDmxDriver(const std::string& tracePath);

// Takes "--dmx-trace FILE" or "--dmx-trace=FILE" out of a command line and puts FILE into tracePath
// (left alone when the option is absent). False when the option has no file name.
bool TakeDmxTraceOption(std::vector<std::string>& args, std::string& tracePath);

}  // namespace zeridud
