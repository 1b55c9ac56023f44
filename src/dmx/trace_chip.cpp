#include "dmx/trace_chip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>

#include "files/file_io.h"

namespace zeridud {

namespace {

// Written out once this much is waiting, or a second after the last write-out, whichever comes first,
// so that a trace can be followed while it grows.
constexpr size_t FlushThreshold = size_t{32} * 1024;
constexpr auto FlushInterval = std::chrono::seconds(1);

// Longest line apart from the hex digits: time, name, three numbers, separators, newline.
constexpr size_t LineOverhead = 96;

}  // namespace

TraceChip::TraceChip(const std::string& path) : path_(path), origin_(Clock::now()), lastFlush_(origin_) {
    // Without O_NONBLOCK a FIFO nobody reads would hold the open forever; a FIFO or a device would
    // also never be a recording anyone can read back, and a pipe's reader going away would end us.
    int code = 0;
    fd_ = OpenForAppending(path, code);
    if (fd_ < 0)
        error_ = path + ": " + (code == ENXIO ? std::string("not a regular file") : WriteErrorReason(code));
}

TraceChip::~TraceChip() {
    std::lock_guard<std::mutex> lock(mutex_);
    FlushLocked();
    if (fd_ >= 0) ::close(fd_);
}

std::string TraceChip::LastError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

int TraceChip::Open(int index) {
    if (fd_ < 0) return DmxDeviceNotOpened;
    uint32_t args[] = {static_cast<uint32_t>(index)};
    Record("open", args, 1, nullptr, 0, true);
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    return DmxOk;
}

int TraceChip::Close() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!open_) return DmxInvalidHandle;
        open_ = false;
    }
    Record("close", nullptr, 0);
    return Flush();
}

int TraceChip::Flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    FlushLocked();
    return fd_ >= 0 && !lost_.load() ? DmxOk : DmxIoError;
}

int TraceChip::Write(const uint8_t* bytes, uint32_t count) {
    uint32_t args[] = {count};
    Record("write", args, 1, bytes, count);
    return lost_.load() ? DmxIoError : DmxOk;
}

int TraceChip::SetDataCharacteristics(uint8_t bits, uint8_t stop, uint8_t parity) {
    uint32_t args[] = {bits, stop, parity};
    Record("set_data_characteristics", args, 3);
    return DmxOk;
}

int TraceChip::ClrDtr() {
    Record("clr_dtr", nullptr, 0);
    return DmxOk;
}

int TraceChip::ClrRts() {
    Record("clr_rts", nullptr, 0);
    return DmxOk;
}

int TraceChip::SetTimeouts(uint32_t readMs, uint32_t writeMs) {
    uint32_t args[] = {readMs, writeMs};
    Record("set_timeouts", args, 2);
    return DmxOk;
}

int TraceChip::SetDivisor(uint16_t divisor) {
    uint32_t args[] = {divisor};
    Record("set_divisor", args, 1);
    return DmxOk;
}

void TraceChip::Record(const char* name, const uint32_t* args, size_t argCount, const uint8_t* bytes,
                       uint32_t byteCount, bool startsClock) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::lock_guard<std::mutex> lock(mutex_);
    if (fd_ < 0) return;
    Clock::time_point now = Clock::now();
    if (startsClock) origin_ = now;

    // Make room for the whole line first, so the file only ever grows by whole lines.
    size_t length = LineOverhead + 2 * static_cast<size_t>(byteCount);
    if (length > BufferSize - used_) FlushLocked();

    char head[LineOverhead];
    char* p = head;
    char* end = head + sizeof(head);
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now - origin_).count();
    p = std::to_chars(p, end, micros).ptr;
    *p++ = ' ';
    size_t nameLength = std::strlen(name);
    std::memcpy(p, name, nameLength);
    p += nameLength;
    for (size_t i = 0; i < argCount; ++i) {
        *p++ = ' ';
        p = std::to_chars(p, end, args[i]).ptr;
    }
    if (bytes != nullptr) *p++ = ' ';
    Put(head, static_cast<size_t>(p - head));

    char hex[512];
    size_t h = 0;
    for (uint32_t i = 0; i < byteCount; ++i) {
        hex[h++] = Hex[bytes[i] >> 4];
        hex[h++] = Hex[bytes[i] & 0x0F];
        if (h == sizeof(hex)) {
            Put(hex, h);
            h = 0;
        }
    }
    hex[h++] = '\n';
    Put(hex, h);

    // A line longer than the buffer has already gone out in part; finish it at once.
    if (length > BufferSize || used_ >= FlushThreshold || now - lastFlush_ >= FlushInterval) FlushLocked();
}

void TraceChip::Put(const char* text, size_t length) {
    // Only a line longer than the whole buffer gets here without room; it goes out in pieces.
    while (length > 0) {
        if (used_ == BufferSize) FlushLocked();
        size_t n = std::min(length, BufferSize - used_);
        std::memcpy(buffer_.data() + used_, text, n);
        used_ += n;
        text += n;
        length -= n;
    }
}

void TraceChip::FlushLocked() {
    lastFlush_ = Clock::now();
    size_t done = 0;
    while (fd_ >= 0 && done < used_) {
        ssize_t n = ::write(fd_, buffer_.data() + done, used_ - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A full disk must not stall the output; the rest of this batch is lost.
            error_ = std::string("trace write failed: ") + std::strerror(errno);
            lost_.store(true);
            break;
        }
        done += static_cast<size_t>(n);
    }
    used_ = 0;
}

}  // namespace zeridud
