#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zeridud {

// Statuses of opening and closing an output; the numbers follow the usual USB-serial driver codes.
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

// What stands behind an output, for what the user is told. Nothing decides what to send by it.
enum class DmxOutputKind : uint8_t { Converter, Recorder, Ola };

struct DeviceCapabilities {
    bool preview = false;    // takes the 48 channels of the live frame, 40 times a second
    bool program = false;    // carries a controller transfer: 512-slot packets with the converter's timing
    bool reconnect = false;  // worth opening again after it was lost
};

inline constexpr int PreviewSlots = 48;
inline constexpr int ProgrammingSlots = 512;

// Told on the writer's thread that a programming packet was settled (written, or given up after a
// loss): a transfer's progress moved.
class SettledObserver {
public:
    virtual ~SettledObserver() = default;
    virtual void PacketSettled() = 0;
};

// An output of DMX packets. The caller hands over what a packet carries; how it reaches the line
// (break, mark after break, bit rate, a daemon's socket) is the device's own business.
//
// Packets are numbered from 1 over the device's life in the order they are handed over. A packet that
// cannot be written whole marks the device lost; nothing after it is written, and Written() stays at
// the last packet that was.
class DmxDevice {
public:
    virtual ~DmxDevice() = default;

    virtual DeviceCapabilities Capabilities() const = 0;
    virtual DmxOutputKind Kind() const = 0;
    // The recording file, or the OLA universe; empty for the converter.
    virtual std::string Target() const { return {}; }

    // User-interface thread, while the writer does not write to it.
    virtual int Open() = 0;
    // DmxOk only when every packet handed over, and the device's own record of the session, reached
    // it. Harmless when not open.
    virtual int Close() = 0;

    // The writer's thread: the packet goes out whole (break, mark, frame) before they return; false
    // when it did not (lost or closed). They allocate nothing.
    virtual bool SendPreview(const uint8_t* channels) = 0;  // PreviewSlots values
    virtual bool SendProgramming(uint8_t /*startCode*/, const uint8_t* /*values*/) { return false; }

    // Any thread.
    virtual uint64_t Handed() const = 0;
    virtual uint64_t Written() const = 0;
    // A packet handed over is neither written nor given up yet.
    virtual bool Busy() const = 0;
    // True once a packet could not be written whole (unplugged, the recording file failed, olad gone).
    virtual bool Lost() const = 0;
    // Why the last open failed, or why the device was lost; may be empty.
    virtual std::string LastError() const = 0;
    // Until called again with null; the observer outlives the device's writing. Told on the writer's
    // thread. A device that carries no transfer tells nothing.
    virtual void ObserveSettled(SettledObserver* /*observer*/) {}
};

// The converter: the first FTDI USB-serial device, or with a path the recording converter writing
// its calls there.
std::unique_ptr<DmxDevice> MakeConverterDevice(const std::string& tracePath);

// Takes "--dmx-trace FILE" or "--dmx-trace=FILE" out of a command line and puts FILE into tracePath
// (left alone when the option is absent). False when the option has no file name.
bool TakeDmxTraceOption(std::vector<std::string>& args, std::string& tracePath);

}  // namespace zeridud
