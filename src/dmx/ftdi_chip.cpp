#include "dmx/ftdi_chip.h"

#include <ftdi.h>
#include <libusb.h>

#include <algorithm>
#include <iterator>

namespace zeridud {

namespace {

constexpr uint16_t FtdiVendor = 0x0403;
// FT232R/FT245R and the older single-port chips, FT2232, FT4232H, FT232H, FT-X.
constexpr uint16_t FtdiProducts[] = {0x6001, 0x6010, 0x6011, 0x6014, 0x6015};

constexpr uint32_t BaseClock = 3000000;

// Vendor request to the device, host to device (libftdi's own macro mixes enum types).
constexpr uint8_t DeviceOutRequestType =
    static_cast<uint8_t>(static_cast<int>(LIBUSB_REQUEST_TYPE_VENDOR) |
                         static_cast<int>(LIBUSB_RECIPIENT_DEVICE) | static_cast<int>(LIBUSB_ENDPOINT_OUT));

}  // namespace

bool IsFtdiConverterId(uint16_t vendor, uint16_t product) {
    return vendor == FtdiVendor &&
           std::find(std::begin(FtdiProducts), std::end(FtdiProducts), product) != std::end(FtdiProducts);
}

FtdiBaudRequest FtdiDivisorRequest(uint16_t divisor, bool portInIndex, int port) {
    // Fraction bits (14, 15, 16) and the H chips' 12 MHz clock bit (17) stay clear, so the chip divides
    // its 3 MHz base by exactly this number on every chip type.
    uint16_t value = divisor > 0x3FFF ? 0x3FFF : divisor;
    uint16_t index = portInIndex ? static_cast<uint16_t>(port & 0xFF) : 0;
    return {value, index};
}

FtdiChip::~FtdiChip() { Close(); }

bool FtdiChip::IsOpen() const { return ftdi_ != nullptr && ftdi_->usb_dev != nullptr; }

int FtdiChip::Open(int index) {
    Close();
    lastError_.clear();
    ftdi_ = ftdi_new();
    if (ftdi_ == nullptr) {
        lastError_ = "libftdi could not be initialised";
        return DmxDeviceNotOpened;
    }
    // The kernel's ftdi_sio holds the converter as a tty; take it over and give it back on close.
    ftdi_->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;

    // Our own walk over the bus, so that "index 0" means the first converter in bus order whatever
    // product list the library carries.
    libusb_device** list = nullptr;
    ssize_t count = libusb_get_device_list(ftdi_->usb_ctx, &list);
    libusb_device* found = nullptr;
    int seen = 0;
    for (ssize_t i = 0; i < count && found == nullptr; ++i) {
        libusb_device_descriptor desc{};
        if (libusb_get_device_descriptor(list[i], &desc) != 0) continue;
        if (!IsFtdiConverterId(desc.idVendor, desc.idProduct)) continue;
        if (seen++ == index) found = list[i];
    }
    int status = DmxOk;
    if (found == nullptr) {
        lastError_ = "no FTDI USB-serial device found";
        status = DmxDeviceNotFound;
    } else if (ftdi_usb_open_dev(ftdi_, found) < 0) {
        lastError_ = ftdi_get_error_string(ftdi_);
        status = DmxDeviceNotOpened;
        // libftdi keeps libusb's code to itself; ask libusb again to tell a missing udev rule apart.
        libusb_device_handle* probe = nullptr;
        int rc = libusb_open(found, &probe);
        if (rc == LIBUSB_ERROR_ACCESS) {
            lastError_ = "no permission to open the converter (LIBUSB_ERROR_ACCESS)";
            status = DmxNotPermitted;
        } else if (rc == 0) {
            libusb_close(probe);
        }
    }
    if (list != nullptr) libusb_free_device_list(list, 1);
    if (status != DmxOk) {
        ftdi_free(ftdi_);
        ftdi_ = nullptr;
    }
    return status;
}

int FtdiChip::Close() {
    if (ftdi_ == nullptr) return DmxInvalidHandle;
    if (ftdi_->usb_dev != nullptr) ftdi_usb_close(ftdi_);
    ftdi_free(ftdi_);
    ftdi_ = nullptr;
    return DmxOk;
}

int FtdiChip::Write(const uint8_t* bytes, uint32_t count) {
    if (!IsOpen()) return DmxInvalidHandle;
    int written = ftdi_write_data(ftdi_, bytes, static_cast<int>(count));
    if (written == static_cast<int>(count)) return DmxOk;
    // libftdi says -1 for any failed bulk transfer; unplugged is the usual cause.
    lastError_ = std::string("the converter did not take the data (") + ftdi_get_error_string(ftdi_) + ")";
    return DmxIoError;
}

int FtdiChip::Flush() {
    if (!IsOpen()) return DmxInvalidHandle;
    // A request that changes nothing on the line: answered, the chip was still there after the
    // bytes written before it had left.
    unsigned short status = 0;
    if (ftdi_poll_modem_status(ftdi_, &status) == 0) return DmxOk;
    lastError_ = std::string("the converter stopped answering (") + ftdi_get_error_string(ftdi_) + ")";
    return DmxIoError;
}

int FtdiChip::SetDataCharacteristics(uint8_t bits, uint8_t stop, uint8_t parity) {
    if (!IsOpen()) return DmxInvalidHandle;
    if ((bits != 7 && bits != 8) || stop > 2 || parity > 4) return DmxInvalidParameter;
    auto ftdiBits = bits == 7 ? BITS_7 : BITS_8;
    auto ftdiStop = stop == 0 ? STOP_BIT_1 : stop == 1 ? STOP_BIT_15 : STOP_BIT_2;
    auto ftdiParity = static_cast<ftdi_parity_type>(parity);  // same order: none, odd, even, mark, space
    return ftdi_set_line_property(ftdi_, ftdiBits, ftdiStop, ftdiParity) == 0 ? DmxOk : DmxIoError;
}

int FtdiChip::ClrDtr() {
    if (!IsOpen()) return DmxInvalidHandle;
    return ftdi_setdtr(ftdi_, 0) == 0 ? DmxOk : DmxIoError;
}

int FtdiChip::ClrRts() {
    if (!IsOpen()) return DmxInvalidHandle;
    return ftdi_setrts(ftdi_, 0) == 0 ? DmxOk : DmxIoError;
}

int FtdiChip::SetTimeouts(uint32_t readMs, uint32_t writeMs) {
    if (!IsOpen()) return DmxInvalidHandle;
    // libusb takes these per transfer: the bulk writes and the control requests both use them.
    ftdi_->usb_read_timeout = static_cast<int>(readMs);
    ftdi_->usb_write_timeout = static_cast<int>(writeMs);
    return DmxOk;
}

int FtdiChip::SetDivisor(uint16_t divisor) {
    if (!IsOpen()) return DmxInvalidHandle;
    if (divisor == 0) return DmxInvalidParameter;
    // ftdi_set_baudrate takes a whole number of bit/s (21,428.57 cannot be asked for) and on the H chips
    // moves to their 12 MHz clock with a different divisor, so the request is made here directly.
    bool portInIndex = ftdi_->type == TYPE_2232C || ftdi_->type == TYPE_2232H || ftdi_->type == TYPE_4232H ||
                       ftdi_->type == TYPE_232H;
    FtdiBaudRequest request = FtdiDivisorRequest(divisor, portInIndex, ftdi_->index);
    int rc =
        libusb_control_transfer(ftdi_->usb_dev, DeviceOutRequestType, SIO_SET_BAUDRATE_REQUEST, request.value,
                                request.index, nullptr, 0, static_cast<unsigned>(ftdi_->usb_write_timeout));
    if (rc < 0) return DmxIoError;
    ftdi_->baudrate = static_cast<int>(BaseClock / request.value);
    return DmxOk;
}

}  // namespace zeridud
