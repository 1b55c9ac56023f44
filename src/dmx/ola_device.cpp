/*
 * Sends preview frames to olad through OLA's streaming client and counts them, so that a caller
 * can tell when one is finished. Open builds the client and buffer, SendPreview fills the buffer
 * and sends it, and Close stops and frees the client. A failed send sets lost_, which blocks
 * further sends until another Open succeeds.
 */
#include "dmx/ola_device.h"

#include <ola/DmxBuffer.h>
#include <ola/Logging.h>
#include <ola/client/StreamingClient.h>

namespace zeridud {

OlaDevice::OlaDevice(unsigned universe, uint16_t rpcPort) : universe_(universe), rpcPort_(rpcPort) {}

OlaDevice::~OlaDevice() { Close(); }

int OlaDevice::Open() {
    Close();
    // OLA logs every refused connection to stderr; the output status says it once instead.
    static std::once_flag logging;
    std::call_once(logging, [] { ola::InitLogging(ola::OLA_LOG_FATAL, ola::OLA_LOG_STDERR); });
    ola::client::StreamingClient::Options options;
    options.auto_start = false;
    options.server_port = rpcPort_;
    auto client = std::make_unique<ola::client::StreamingClient>(options);
    if (!client->Setup()) {
        SetError("olad is not running on 127.0.0.1:" + std::to_string(rpcPort_));
        return DmxDeviceNotFound;
    }
    client_ = std::move(client);
    buffer_ = std::make_unique<ola::DmxBuffer>();
    SetError({});
    settled_.store(handed_.load());
    lost_.store(false);
    // Set last, because SendPreview uses client_ and buffer_ without a null check once it sees
    // this.
    open_.store(true);
    return DmxOk;
}

int OlaDevice::Close() {
    if (!open_.exchange(false)) return DmxInvalidHandle;
    settled_.store(handed_.load());
    client_->Stop();
    client_.reset();
    return lost_.load() ? DmxIoError : DmxOk;
}

bool OlaDevice::SendPreview(const uint8_t* channels) {
    if (lost_.load() || !open_.load()) return false;
    const uint64_t number = handed_.load() + 1;
    handed_.store(number);
    buffer_->Set(channels, PreviewSlots);
    const bool sent = client_->SendDmx(universe_, *buffer_);
    if (sent) {
        written_.store(number);
    } else {
        // The reason is stored before lost_, so whoever sees the loss can already read it.
        SetError("the connection to olad was lost");
        lost_.store(true);
    }
    // Also after a failure, or Busy would stay true; written_ then stays behind.
    settled_.store(number);
    return sent;
}

std::string OlaDevice::LastError() const {
    std::lock_guard lock(errorMutex_);
    return error_;
}

void OlaDevice::SetError(const std::string& why) {
    std::lock_guard lock(errorMutex_);
    error_ = why;
}

}  // namespace zeridud
