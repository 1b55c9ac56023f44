#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "dmx/dmx_driver.h"

namespace ola::client {
class StreamingClient;
}

namespace zeridud {

// Preview through olad, the Open Lighting Architecture daemon, to whatever interface the venue has
// patched to `universe` there. Only preview frames (start code 0 and 48 slots) go out, as the first
// 48 channels of the universe; breaks, line settings and every programming frame are dropped, since
// a transfer needs the FTDI converter's exact timing. Write only hands the frame to a sender thread,
// so a slow or dead olad never holds up the tick; a send that fails marks the output lost.
class OlaDmxDriver : public DmxDriver {
public:
    static constexpr uint16_t DefaultRpcPort = 9010;

    explicit OlaDmxDriver(unsigned universe, uint16_t rpcPort = DefaultRpcPort);
    ~OlaDmxDriver() override;
    OlaDmxDriver(const OlaDmxDriver&) = delete;
    OlaDmxDriver& operator=(const OlaDmxDriver&) = delete;

    // Connects to olad on 127.0.0.1 (never starts one), then starts the sender.
    int Open(int index) override;
    int Close() override;
    int Write(const uint8_t* bytes, uint32_t count) override;
    int SetDataCharacteristics(uint8_t, uint8_t, uint8_t) override { return DmxOk; }
    int ClrDtr() override { return DmxOk; }
    int ClrRts() override { return DmxOk; }
    int SetTimeouts(uint32_t, uint32_t) override { return DmxOk; }
    int SetDivisor(uint16_t) override { return DmxOk; }
    std::string LastError() const override;
    bool Lost() const override { return lost_.load(); }
    DmxOutputKind Kind() const override { return DmxOutputKind::Ola; }
    std::string Target() const override { return std::to_string(universe_); }

    uint64_t FramesSent() const { return sent_.load(); }

private:
    static constexpr size_t Slots = 48;
    void Run();

    const unsigned universe_;
    const uint16_t rpcPort_;
    std::unique_ptr<ola::client::StreamingClient> client_;  // the sender's while it runs

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::array<uint8_t, Slots> frame_{};
    bool fresh_ = false;
    bool stopping_ = false;
    std::string error_;
    std::thread sender_;
    std::atomic<bool> lost_{false};
    std::atomic<uint64_t> sent_{0};
};

}  // namespace zeridud
