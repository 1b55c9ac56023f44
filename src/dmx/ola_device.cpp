#include "dmx/ola_dmx_driver.h"

#include <ola/DmxBuffer.h>
#include <ola/Logging.h>
#include <ola/client/StreamingClient.h>
#include <pthread.h>
#include <signal.h>

#include <cstring>

namespace zeridud {

OlaDmxDriver::OlaDmxDriver(unsigned universe, uint16_t rpcPort) : universe_(universe), rpcPort_(rpcPort) {}

OlaDmxDriver::~OlaDmxDriver() { Close(); }

int OlaDmxDriver::Open(int) {
    Close();
    // OLA logs every refused connection to stderr; the output status says it once instead.
    static std::once_flag logging;
    std::call_once(logging, [] { ola::InitLogging(ola::OLA_LOG_FATAL, ola::OLA_LOG_STDERR); });
    ola::client::StreamingClient::Options options;
    options.auto_start = false;
    options.server_port = rpcPort_;
    auto client = std::make_unique<ola::client::StreamingClient>(options);
    if (!client->Setup()) {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = "olad is not running on 127.0.0.1:" + std::to_string(rpcPort_);
        return DmxDeviceNotFound;
    }
    client_ = std::move(client);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fresh_ = false;
        stopping_ = false;
        error_.clear();
    }
    lost_.store(false);
    sender_ = std::thread([this] { Run(); });
    return DmxOk;
}

int OlaDmxDriver::Close() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (sender_.joinable()) sender_.join();
    if (!client_) return DmxInvalidHandle;
    client_->Stop();
    client_.reset();
    return DmxOk;
}

int OlaDmxDriver::Write(const uint8_t* bytes, uint32_t count) {
    if (lost_.load()) return DmxIoError;
    if (count != Slots + 1 || bytes[0] != 0) return DmxOk;  // breaks and programming frames stay here
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::memcpy(frame_.data(), bytes + 1, Slots);
        fresh_ = true;
    }
    wake_.notify_one();
    return DmxOk;
}

std::string OlaDmxDriver::LastError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

void OlaDmxDriver::Run() {
    // A write to olad's closed socket must fail, not end the editor.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    std::array<uint8_t, Slots> frame{};
    ola::DmxBuffer buffer;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return fresh_ || stopping_; });
        if (stopping_) return;
        frame = frame_;
        fresh_ = false;
        lock.unlock();
        buffer.Set(frame.data(), static_cast<unsigned>(Slots));
        const bool ok = client_->SendDmx(universe_, buffer);
        lock.lock();
        if (!ok) {
            error_ = "the connection to olad was lost";
            lost_.store(true);
            return;
        }
        sent_.fetch_add(1);
    }
}

}  // namespace zeridud
