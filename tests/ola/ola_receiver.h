/*
 * Listens to one universe of a local olad and keeps the newest frame for the test to look at. The
 * constructor connects and asks for registration, then a thread runs the select server, which
 * calls back with the registration's answer and with each frame. The callbacks and the test's
 * thread share only the last frame and the registered flag, both under the mutex.
 */
#pragma once

#include <ola/Callback.h>
#include <ola/DmxBuffer.h>
#include <ola/client/OlaClient.h>
#include <ola/io/SelectServer.h>
#include <ola/network/IPV4Address.h>
#include <ola/network/SocketAddress.h>
#include <ola/network/TCPSocket.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zeridud::test {

// A client registered on one universe of olad at 127.0.0.1:port; keeps the last frame it received.
class OlaReceiver {
public:
    using Clock = std::chrono::steady_clock;

    OlaReceiver(uint16_t port, unsigned universe) {
        socket_.reset(ola::network::TCPSocket::Connect(
            ola::network::IPV4SocketAddress(ola::network::IPV4Address::Loopback(), port)));
        if (!socket_) throw std::runtime_error("cannot reach olad");
        client_ = std::make_unique<ola::client::OlaClient>(socket_.get());
        if (!client_->Setup()) throw std::runtime_error("olad client set-up failed");
        // The socket, callback and registration are set up before the thread starts, so the client
        // is not used from two threads at once.
        server_.AddReadDescriptor(socket_.get());
        client_->SetDMXCallback(ola::NewCallback(this, &OlaReceiver::OnDmx));
        client_->RegisterUniverse(universe, ola::client::REGISTER,
                                  ola::NewSingleCallback(this, &OlaReceiver::OnRegistered));
        thread_ = std::thread([this] { server_.Run(); });
    }
    ~OlaReceiver() {
        // The loop is ended and its thread joined before the client is stopped, so no callback can
        // run into a half-destroyed object.
        server_.Terminate();
        thread_.join();
        client_->Stop();
    }

    std::vector<uint8_t> Last() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return last_;
    }
    // Waits (generously) until `match` holds for the last frame; the time it took, or nothing.
    bool WaitFor(const std::function<bool(const std::vector<uint8_t>&)>& match,
                 std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            // The match gets a copy and runs without the mutex, so it can't hold up the callbacks.
            // Frames replaced between two looks, about 1 ms apart, are not seen.
            if (match(Last())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool Registered() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return registered_;
    }

private:
    void OnRegistered(const ola::client::Result&) {
        std::lock_guard<std::mutex> lock(mutex_);
        registered_ = true;
    }
    void OnDmx(const ola::client::DMXMetadata&, const ola::DmxBuffer& data) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied, because the buffer is only lent for the call. The size becomes the number of
        // slots received.
        last_.assign(data.GetRaw(), data.GetRaw() + data.Size());
    }

    // The client works on a plain pointer to the socket, so the socket is declared first and
    // destroyed after it.
    std::unique_ptr<ola::network::TCPSocket> socket_;
    std::unique_ptr<ola::client::OlaClient> client_;
    ola::io::SelectServer server_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<uint8_t> last_;
    bool registered_ = false;
};

}  // namespace zeridud::test
