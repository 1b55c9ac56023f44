#include "dmx/ola_device.h"

#include <ola/DmxBuffer.h>
#include <ola/Logging.h>
#include <ola/client/StreamingClient.h>
#include <pthread.h>

#include <csignal>
#include <cstring>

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
    SetError({});
    ring_.Clear();
    settled_.store(handed_.load());
    stopping_.store(false);
    lost_.store(false);
    sender_ = std::thread([this] { Run(); });
    accepting_.store(true);
    return DmxOk;
}

int OlaDevice::Close() {
    if (!sender_.joinable()) return DmxInvalidHandle;
    accepting_.store(false);
    stopping_.store(true);
    ring_.Wake();
    sender_.join();
    ring_.Clear();
    settled_.store(handed_.load());
    client_->Stop();
    client_.reset();
    return lost_.load() ? DmxIoError : DmxOk;
}

bool OlaDevice::SendPreview(const uint8_t* channels) {
    if (lost_.load() || !accepting_.load()) return false;
    Ring::Packet* packet = ring_.Slot();
    if (packet == nullptr) return false;
    packet->number = handed_.load() + 1;
    packet->count = PreviewSlots;
    std::memcpy(packet->bytes.data(), channels, PreviewSlots);
    handed_.store(packet->number);
    ring_.Push();
    return true;
}

std::string OlaDevice::LastError() const {
    std::lock_guard lock(errorMutex_);
    return error_;
}

void OlaDevice::SetError(const std::string& why) {
    std::lock_guard lock(errorMutex_);
    error_ = why;
}

void OlaDevice::Run() {
    // A write to olad's closed socket must fail, not end the editor.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    ola::DmxBuffer buffer;
    for (;;) {
        const uint32_t seen = ring_.Signal();
        const Ring::Packet* packet = ring_.Front();
        if (stopping_.load()) return;
        if (packet == nullptr) {
            ring_.WaitForSignal(seen);
            continue;
        }
        if (!lost_.load()) {
            buffer.Set(packet->bytes.data(), PreviewSlots);
            if (client_->SendDmx(universe_, buffer)) {
                written_.store(packet->number);
            } else {
                SetError("the connection to olad was lost");
                lost_.store(true);
            }
        }
        settled_.store(packet->number);
        ring_.Pop();
    }
}

}  // namespace zeridud
