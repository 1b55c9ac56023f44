/*
 * Plays a USB serial chip behind a umockdev device node, answering the usbdevfs ioctls that libusb
 * sends. Submit() records each decoded URB as an event, works out from the line settings when it
 * would complete and when its bytes would leave on the line, and queues it; Reap() hands it back
 * once that time has come, and Discard() moves it to a second queue that Reap() empties first.
 * Tests arm faults beforehand and read the events afterwards, with mutex_ guarding the state
 * shared by both sides. EnterMockEnvironment() has to run first, since the mocked node needs the
 * umockdev preload library in the process.
 */
#include "usb_emulation/emulated_ft232r.h"

#include <linux/ioctl.h>
#include <linux/usbdevice_fs.h>
#include <umockdev.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

namespace zeridud::test {

namespace {

// Has to name the same node as the N: and DEVNAME entries below, because the ioctl handler is
// attached to this path separately from the device itself.
constexpr const char* DeviceNode = "/dev/bus/usb/001/002";

// Device, configuration, interface and the two bulk endpoints of an FT232R: bcdDevice 0x0600 is how
// libftdi tells the R chip, 64-byte packets, bus-powered at 90 mA.
constexpr const char* DeviceDescription =
    "P: /devices/pci0000:00/0000:00:14.0/usb1/1-1\n"
    "N: bus/usb/001/002\n"
    "E: SUBSYSTEM=usb\n"
    "E: DEVTYPE=usb_device\n"
    "E: DRIVER=usb\n"
    "E: BUSNUM=001\n"
    "E: DEVNUM=002\n"
    "E: DEVNAME=/dev/bus/usb/001/002\n"
    "E: PRODUCT=403/6001/600\n"
    "A: busnum=1\\n\n"
    "A: devnum=2\\n\n"
    "A: speed=12\\n\n"
    "A: bConfigurationValue=1\\n\n"
    "A: idVendor=0403\\n\n"
    "A: idProduct=6001\\n\n"
    "H: descriptors="
    "12010002000000080304016000060102"
    "0301"
    "0902200001010080"
    "2d"
    "0904000002ffffff02"
    "07058102400000"
    "07050202400000\n";

// USBDEVFS_CAP_REAP_AFTER_DISCONNECT is a promise that Reap() keeps: after the device vanishes,
// URBs still in flight are delivered, and ENODEV comes only once flying_ is empty.
constexpr uint32_t Capabilities = USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM |
                                  USBDEVFS_CAP_REAP_AFTER_DISCONNECT | USBDEVFS_CAP_ZERO_PACKET;

// Matches the second endpoint in the descriptors above. The other one, 0x81, has the top bit set
// and carries data towards the host.
constexpr uint8_t BulkOutEndpoint = 0x02;

void Unref(UMockdevIoctlData* data) {
    if (data != nullptr) umockdev_ioctl_data_unref(data);
}

}  // namespace

// A submitted URB that has not been reaped. It sits in either flying_ or discarded_ and owns one
// reference to each of its two data blocks, which whoever removes it for good must release.
// Submit() fills it by position, so the order of the fields matters.
struct EmulatedFt232r::PendingUrb {
    UMockdevIoctlData* urb = nullptr;
    UMockdevIoctlData* buffer = nullptr;
    // Completion time in seconds on the Now() clock; Reap() holds the URB back until then.
    double due = 0;
    int actualLength = 0;
    // Zero or a negative errno, as the kernel reports it in usbdevfs_urb.
    int status = 0;
    bool controlIn = false;
    size_t event = 0;  // its entry in events_
};

EmulatedFt232r::EmulatedFt232r() {
    testbed_ = umockdev_testbed_new();
    handler_ = umockdev_ioctl_base_new();
    // The handler keeps a bare pointer to this object, so the object must stay at the same address
    // while the node is attached.
    g_signal_connect(handler_, "handle-ioctl", G_CALLBACK(&EmulatedFt232r::HandleIoctl), this);
    GError* error = nullptr;
    // The handler first: libusb may open the node as soon as the device appears.
    if (!umockdev_testbed_attach_ioctl(testbed_, DeviceNode, handler_, &error) ||
        !umockdev_testbed_add_from_string(testbed_, DeviceDescription, &error)) {
        // The message is copied before g_clear_error() frees it.
        std::string what = error != nullptr ? error->message : "unknown";
        g_clear_error(&error);
        throw std::runtime_error("umockdev: " + what);
    }
}

EmulatedFt232r::~EmulatedFt232r() {
    // Detaching comes first, because the handler works on the lists that are freed next.
    umockdev_testbed_detach_ioctl(testbed_, DeviceNode, nullptr);
    for (auto* list : {&flying_, &discarded_}) {
        for (PendingUrb* urb : *list) {
            Unref(urb->urb);
            Unref(urb->buffer);
            delete urb;
        }
    }
    g_object_unref(handler_);
    g_object_unref(testbed_);
}

// The limit is compared with all writes accepted since the last ComeBack(), not since this call.
// With 5 already accepted, a limit of 5 or less (but not negative) makes the device vanish now,
// while 6 lets one more write through. A negative limit keeps it present.
void EmulatedFt232r::VanishAfterWrites(int writes) {
    std::lock_guard<std::mutex> lock(mutex_);
    vanishAfter_ = writes;
}

// The matching write is still accepted and becomes the last one. Like the other matchers, it is
// dropped after its first hit and runs with mutex_ held, so it must not call methods of this
// object that take the lock.
void EmulatedFt232r::VanishAfterWrite(WriteMatch match) {
    std::lock_guard<std::mutex> lock(mutex_);
    vanishMatch_ = std::move(match);
}

// Delays completion of the matching write without blocking the submit call. Only a write that is
// accepted is tested, so one refused by FailWrite() or by a vanished device does not use the hold
// up.
void EmulatedFt232r::HoldWrite(WriteMatch match, double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    holdMatch_ = std::move(match);
    holdSeconds_ = seconds;
}

void EmulatedFt232r::FailWrite(WriteMatch match) {
    std::lock_guard<std::mutex> lock(mutex_);
    failMatch_ = std::move(match);
}

// Unlike HoldWrite(), this makes the submitting ioctl itself take longer; the write is then timed
// from the end of the stall.
void EmulatedFt232r::StallWrite(WriteMatch match, double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    stallMatch_ = std::move(match);
    stallSeconds_ = seconds;
}

// Restarts the write count and disarms both ways of vanishing. Armed hold, fail and stall matchers
// stay, as do the recorded events and the line settings.
void EmulatedFt232r::ComeBack() {
    std::lock_guard<std::mutex> lock(mutex_);
    vanishAfter_ = -1;
    vanishMatch_ = nullptr;
    acceptedWrites_ = 0;
}

// Returns a copy. Later traffic can still mark an entry as cut or failed, so a snapshot taken
// before the transfers have ended may be out of date.
std::vector<UsbEvent> EmulatedFt232r::Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

// Counts baud rate and data format requests that arrived while earlier bytes were still going out
// on the modelled line.
int EmulatedFt232r::LineChangesWhileBusy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lineChangesWhileBusy_;
}

std::string EmulatedFt232r::UnknownRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return unknown_;
}

double EmulatedFt232r::Now() const { return std::chrono::duration<double>(Clock::now() - origin_).count(); }

// Time one character takes on the line, from the divisor and format last set. Value 0x4138 with
// index 0 gives whole 312 and fraction code 1, so the divisor is 312.5 and the rate 9600 baud;
// with 8 data bits, no parity and one stop bit that is 10 bits, about 1.04 ms.
double EmulatedFt232r::ByteSeconds() const {
    static constexpr double Fractions[] = {0, 0.5, 0.25, 0.125, 0.375, 0.625, 0.75, 0.875};
    int whole = baudValue_ & 0x3FFF;
    // The fraction code is split: its low two bits are the top of the value and its third bit is
    // bit 0 of the index. The codes are not in numeric order, hence the table.
    int fraction = (baudValue_ >> 14) | ((baudIndex_ & 1) << 2);
    double divisor = whole + Fractions[fraction];
    // Divisors 0 and 1 are special codes for 3 and 2 Mbaud; taken literally, 0 would divide by
    // zero.
    double baud = whole == 0 && fraction == 0 ? 3e6 : whole == 1 && fraction == 0 ? 2e6 : 3e6 / divisor;
    int dataBits = lineProps_ & 0xFF;
    int parity = (lineProps_ >> 8) & 0x7;
    int stop = (lineProps_ >> 11) & 0x3;
    double bits = 1 + dataBits + (parity != 0 ? 1 : 0) + (stop == 0 ? 1 : stop == 1 ? 1.5 : 2);
    return bits / baud;
}

// Static because GLib calls it as a plain C callback; the user data given at connect time is the
// object. TRUE tells umockdev that the request has been answered.
int EmulatedFt232r::HandleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
    return static_cast<EmulatedFt232r*>(self)->Handle(client) ? TRUE : FALSE;
}

bool EmulatedFt232r::Handle(UMockdevIoctlClient* client) {
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    switch (request) {
        case USBDEVFS_GET_CAPABILITIES: {
            UMockdevIoctlData* caps = umockdev_ioctl_data_resolve(arg, 0, sizeof(uint32_t), nullptr);
            // The local copy must be filled before the completion call, which syncs it back to the
            // client.
            std::memcpy(caps->data, &Capabilities, sizeof(Capabilities));
            umockdev_ioctl_client_complete(client, 0, 0);
            Unref(caps);
            return true;
        }
        case USBDEVFS_CLAIMINTERFACE:
        case USBDEVFS_RELEASEINTERFACE:
        case USBDEVFS_IOCTL:  // the kernel's serial driver let go of the interface, or took it back
            umockdev_ioctl_client_complete(client, 0, 0);
            return true;
        case USBDEVFS_DISCONNECT_CLAIM:  // an older kernel: libusb falls back to GETDRIVER and IOCTL
            umockdev_ioctl_client_complete(client, -1, ENOTTY);
            return true;
        case USBDEVFS_GETDRIVER: {
            UMockdevIoctlData* data =
                umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_getdriver), nullptr);
            auto* driver = reinterpret_cast<usbdevfs_getdriver*>(data->data);
            // Naming a kernel driver makes the interface look occupied, so the client has to
            // detach it before claiming.
            std::snprintf(driver->driver, sizeof(driver->driver), "ftdi_sio");
            umockdev_ioctl_client_complete(client, 0, 0);
            Unref(data);
            return true;
        }
        case USBDEVFS_SUBMITURB:
            return Submit(client);
        case USBDEVFS_REAPURB:
            return Reap(client, true);
        case USBDEVFS_REAPURBNDELAY:
            return Reap(client, false);
        case USBDEVFS_DISCARDURB:
            return Discard(client);
        default: {
            std::lock_guard<std::mutex> lock(mutex_);
            unknown_ += "ioctl 0x" + std::to_string(request) + " ";
            return false;
        }
    }
}

// Queues one URB, or refuses it with ENODEV once the device has vanished. The whole outcome,
// including completion time and line times, is settled here; Reap() only waits for it.
bool EmulatedFt232r::Submit(UMockdevIoctlClient* client) {
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    UMockdevIoctlData* urbData = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
    auto* urb = reinterpret_cast<usbdevfs_urb*>(urbData->data);
    UMockdevIoctlData* buffer = umockdev_ioctl_data_resolve(urbData, offsetof(usbdevfs_urb, buffer),
                                                            static_cast<gsize>(urb->buffer_length), nullptr);

    // The sleep happens with mutex_ released, so tests can still query the object, and before
    // Now() is read, so the stall shows in the event time.
    if (urb->type == USBDEVFS_URB_TYPE_BULK && urb->endpoint == BulkOutEndpoint) {
        double stall = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stallMatch_ &&
                stallMatch_(std::vector<uint8_t>(buffer->data, buffer->data + urb->buffer_length))) {
                stallMatch_ = nullptr;
                stall = stallSeconds_;
            }
        }
        if (stall > 0) std::this_thread::sleep_for(std::chrono::duration<double>(stall));
    }

    std::lock_guard<std::mutex> lock(mutex_);
    const double now = Now();
    UsbEvent event;
    event.seconds = now;
    const bool vanished = vanishAfter_ >= 0 && acceptedWrites_ >= vanishAfter_;
    // The index is taken before the event is appended; it stays right because mutex_ is held until
    // then and events_ only grows.
    auto pending = new PendingUrb{urbData, buffer, now, 0, 0, false, events_.size()};

    if (urb->type == USBDEVFS_URB_TYPE_CONTROL && urb->buffer_length >= 8) {
        // A control buffer starts with the 8-byte setup packet, whose 16-bit fields are
        // little-endian: setup[2] = 0x38 and setup[3] = 0x41 give the value 0x4138.
        const uint8_t* setup = buffer->data;
        event.kind = UsbEvent::Control;
        event.requestType = setup[0];
        event.request = setup[1];
        event.value = static_cast<uint16_t>(setup[2] | setup[3] << 8);
        event.index = static_cast<uint16_t>(setup[4] | setup[5] << 8);
        const int length = setup[6] | setup[7] << 8;
        pending->controlIn = (setup[0] & 0x80) != 0;
        pending->actualLength = pending->controlIn ? length : 0;
        // 0x40 is a vendor request to the device, host to device. Only these change the modelled
        // line, and only while the device is present.
        const bool vendorOut = setup[0] == 0x40;
        if (!vanished && vendorOut) {
            const bool busy = lineFreeAt_ > now;
            if (busy && (event.request == RequestSetBaudRate || event.request == RequestSetData))
                event.busyFor = lineFreeAt_ - now;
            if (event.request == RequestSetBaudRate) {
                if (busy) ++lineChangesWhileBusy_;
                // The new rate applies to writes submitted from now on; the times already worked
                // out for earlier writes are not recalculated.
                baudValue_ = event.value;
                baudIndex_ = event.index;
            } else if (event.request == RequestSetData) {
                if (busy) ++lineChangesWhileBusy_;
                lineProps_ = event.value;
            } else if (event.request == RequestReset && (event.value == 0 || event.value == 2)) {
                lineFreeAt_ = std::min(lineFreeAt_, now);  // the transmit FIFO is emptied
            }
        }
    } else {
        event.kind = UsbEvent::Bulk;
        event.bytes.assign(buffer->data, buffer->data + urb->buffer_length);
        // Stored with the event so that a test can tell which line settings were in force when
        // these bytes were submitted.
        event.baudValue = baudValue_;
        event.lineProps = lineProps_;
        pending->actualLength = urb->buffer_length;
        if (!vanished && urb->endpoint == BulkOutEndpoint && failMatch_ && failMatch_(event.bytes)) {
            // The chip did not take it: the URB ends at once with a stall and nothing reaches the line.
            failMatch_ = nullptr;
            pending->status = -EPIPE;
            pending->actualLength = 0;
            event.failed = true;
        } else if (!vanished && urb->endpoint == BulkOutEndpoint) {
            // URBs are served in order; the last byte is taken once the FIFO has room for it.
            const double start = std::max(now, lastBulkDone_);
            const double byteTime = ByteSeconds();
            const double n = static_cast<double>(urb->buffer_length);
            // The bytes start on the line only after those still queued from earlier writes.
            event.lineStart = std::max(start, lineFreeAt_);
            event.lineEnd = event.lineStart + n * byteTime;
            // Bytes from earlier writes that have not yet left when this one starts, worked back
            // from the time left on the line.
            const double queued = std::max(0.0, (lineFreeAt_ - start) / byteTime);
            // If everything fits, the URB completes at its start although the line is busy for
            // longer. Otherwise it completes when just FifoBytes remain to be sent: on an idle
            // line, a write of FifoBytes + 100 bytes is due 100 byte times after its start.
            pending->due =
                queued + n <= FifoBytes ? start : std::max(start, event.lineEnd - FifoBytes * byteTime);
            if (holdMatch_ && holdMatch_(event.bytes)) {
                // A busy hub: the chip takes the bytes late, and everything behind them waits.
                holdMatch_ = nullptr;
                pending->due += holdSeconds_;
                event.lineStart += holdSeconds_;
                event.lineEnd += holdSeconds_;
            }
            // Both times carry over to the next write: one says when the line is idle, the other
            // when the next URB can be served. A hold added above therefore delays everything
            // behind it.
            lineFreeAt_ = event.lineEnd;
            lastBulkDone_ = pending->due;
            ++acceptedWrites_;
            if (vanishMatch_ && vanishMatch_(event.bytes)) {
                vanishMatch_ = nullptr;
                // Set to the count that already includes this write, so the check below takes
                // effect at once and the next submit is refused.
                vanishAfter_ = acceptedWrites_;
            }
            if (acceptedWrites_ == vanishAfter_) {
                // Pulled out as this URB completes: what is still in the FIFO is lost.
                event.cut = event.lineEnd > pending->due;
                // Earlier writes can also have bytes in the FIFO: their URBs completed, but their
                // last byte would leave only after the device is gone.
                for (UsbEvent& earlier : events_)
                    if (earlier.kind == UsbEvent::Bulk && earlier.lineEnd > pending->due) earlier.cut = true;
            }
        } else if (urb->endpoint != BulkOutEndpoint) {
            // Such a URB in practice ends only through Discard(), which lets the host cancel a
            // pending read.
            pending->due = 1e9;  // nothing is ever read from the chip here
        }
    }
    event.failed = event.failed || vanished;
    events_.push_back(std::move(event));
    // A refused URB never enters flying_, so it is released here; its event stays on record,
    // marked as failed.
    if (vanished) {
        Unref(pending->urb);
        Unref(pending->buffer);
        delete pending;
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return true;
    }
    flying_.push_back(pending);
    umockdev_ioctl_client_complete(client, 0, 0);
    return true;
}

// Delivers one finished URB, discarded ones first, then the one with the earliest due time. With
// wait it loops until there is one or the device is gone with nothing in flight; without wait it
// sleeps at most once before answering EAGAIN.
bool EmulatedFt232r::Reap(UMockdevIoctlClient* client, bool wait) {
    // libusb polls the node, which is a plain file and always ready, so reaps come in a busy loop
    // while a URB is pending; waiting here for the next due URB (at most a millisecond) keeps that
    // loop from eating a core.
    PendingUrb* ready = nullptr;
    for (;;) {
        double wake = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const double now = Now();
            if (!discarded_.empty()) {
                ready = discarded_.front();
                discarded_.erase(discarded_.begin());
                ready->status = -ENOENT;
                ready->actualLength = 0;
                break;
            }
            // For equal due times min_element returns the first, so those URBs come back in the
            // order of submission.
            auto next = std::min_element(flying_.begin(), flying_.end(),
                                         [](PendingUrb* a, PendingUrb* b) { return a->due < b->due; });
            if (next != flying_.end() && (*next)->due <= now) {
                ready = *next;
                flying_.erase(next);
                break;
            }
            const bool vanished = vanishAfter_ >= 0 && acceptedWrites_ >= vanishAfter_;
            // ENODEV has to wait until flying_ is empty, or the client would lose the results of
            // writes that were accepted before the device vanished.
            if (next == flying_.end() && (vanished || !wait)) {
                umockdev_ioctl_client_complete(client, -1, vanished ? ENODEV : EAGAIN);
                return true;
            }
            // The wait is cut into steps of a millisecond so that a discard or a new URB made
            // meanwhile is noticed.
            wake = next == flying_.end() ? now + 0.001 : std::min((*next)->due, now + 0.001);
            if (!wait && wake > now + 0.001) wake = now + 0.001;
        }
        std::this_thread::sleep_until(
            origin_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wake)));
        // A second look after the sleep: if something became ready, the loop goes round and takes
        // it, otherwise the non-blocking caller gets its answer now.
        if (!wait) {
            std::lock_guard<std::mutex> lock(mutex_);
            auto next = std::min_element(flying_.begin(), flying_.end(),
                                         [](PendingUrb* a, PendingUrb* b) { return a->due < b->due; });
            if (discarded_.empty() && (next == flying_.end() || (*next)->due > Now())) {
                umockdev_ioctl_client_complete(client, -1, EAGAIN);
                return true;
            }
        }
    }

    // The URB is out of both lists by now, so it belongs to this call alone and needs no lock.
    auto* urb = reinterpret_cast<usbdevfs_urb*>(ready->urb->data);
    urb->status = ready->status;
    urb->actual_length = ready->actualLength;
    // Control reads are answered with zeros, placed after the 8 setup bytes. The length check
    // keeps the write inside the buffer.
    if (ready->controlIn && ready->actualLength > 0 && ready->buffer->data_len >= 8 + ready->actualLength)
        std::memset(ready->buffer->data + 8, 0, static_cast<size_t>(ready->actualLength));
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    UMockdevIoctlData* pointer = umockdev_ioctl_data_resolve(arg, 0, sizeof(void*), nullptr);
    // The client gets back the address of its own URB, by which it recognises the transfer. The
    // references are dropped only after completion, which still has to sync status and length.
    umockdev_ioctl_data_set_ptr(pointer, 0, ready->urb);
    umockdev_ioctl_client_complete(client, 0, 0);
    Unref(pointer);
    Unref(ready->urb);
    Unref(ready->buffer);
    delete ready;
    return true;
}

// Cancels a URB in flight. It is not finished here: Reap() still has to return it, with -ENOENT
// and length 0. A URB that was already reaped or discarded gives EINVAL.
bool EmulatedFt232r::Discard(UMockdevIoctlClient* client) {
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    gulong address = 0;
    // For this request the argument is the URB's address itself, so it is compared as a number and
    // not resolved.
    std::memcpy(&address, arg->data, sizeof(address));
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(flying_.begin(), flying_.end(),
                           [address](PendingUrb* p) { return p->urb->client_addr == address; });
    if (it == flying_.end()) {
        umockdev_ioctl_client_complete(client, -1, EINVAL);
        return true;
    }
    // Given up by the host before the chip took it: none of it is on the line.
    events_[(*it)->event].failed = true;
    discarded_.push_back(*it);
    flying_.erase(it);
    umockdev_ioctl_client_complete(client, 0, 0);
    return true;
}

// Restarts the program with the umockdev library preloaded, because the dynamic linker reads
// LD_PRELOAD only at program start. Call it before any other work: everything done so far is lost
// in the exec, and main() runs again with the same arguments.
void EnterMockEnvironment(int argc, char** argv) {
    (void)argc;
    const char* previous = std::getenv("LD_PRELOAD");
    // The restarted process finds the library in the list and returns here, which keeps it from
    // restarting forever.
    if (previous != nullptr && std::strstr(previous, "libumockdev-preload") != nullptr) return;
    std::string preload = "libumockdev-preload.so.0";
    if (previous != nullptr && *previous != '\0') preload = std::string(previous) + ":" + preload;
    ::setenv("LD_PRELOAD", preload.c_str(), 1);
    // AddressSanitizer wants to come first in the list; the preload library does not disturb it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string asanOptions =
        std::string(asan != nullptr ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
    ::setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
    ::execv("/proc/self/exe", argv);
    // Reached only if execv() failed, since on success it does not return.
    std::perror("exec under libumockdev-preload");
    std::_Exit(127);
}

}  // namespace zeridud::test
