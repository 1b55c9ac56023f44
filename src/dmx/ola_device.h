#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "dmx/dmx_device.h"

namespace ola {
class DmxBuffer;
namespace client {
class StreamingClient;
}
}  // namespace ola

namespace zeridud {

// Preview through olad, the Open Lighting Architecture daemon, to whatever interface the venue has
// patched to `universe` there: the 48 channels go out as the first 48 of the universe. It cannot
// carry a transfer, which needs the FTDI converter's own timing. A frame is sent to olad on the
// writer's thread; a slow olad only makes that frame late, and a send that fails marks the output lost.
class OlaDevice : public DmxDevice {
public:
    static constexpr uint16_t DefaultRpcPort = 9010;

    explicit OlaDevice(unsigned universe, uint16_t rpcPort = DefaultRpcPort);
    ~OlaDevice() override;
    OlaDevice(const OlaDevice&) = delete;
    OlaDevice& operator=(const OlaDevice&) = delete;

    DeviceCapabilities Capabilities() const override {
        return {.preview = true, .program = false, .reconnect = true};
    }
    DmxOutputKind Kind() const override { return DmxOutputKind::Ola; }
    std::string Target() const override { return std::to_string(universe_); }

    // Connects to olad on 127.0.0.1 (never starts one).
    int Open() override;
    int Close() override;
    bool SendPreview(const uint8_t* channels) override;

    uint64_t Handed() const override { return handed_.load(); }
    uint64_t Written() const override { return written_.load(); }
    bool Busy() const override { return settled_.load() < handed_.load(); }
    bool Lost() const override { return lost_.load(); }
    std::string LastError() const override;

    uint64_t FramesSent() const { return written_.load(); }

private:
    void SetError(const std::string& why);

    const unsigned universe_;
    const uint16_t rpcPort_;
    std::unique_ptr<ola::client::StreamingClient> client_;
    std::unique_ptr<ola::DmxBuffer> buffer_;
    std::atomic<bool> open_{false};
    std::atomic<bool> lost_{false};
    std::atomic<uint64_t> handed_{0};
    std::atomic<uint64_t> written_{0};
    std::atomic<uint64_t> settled_{0};
    mutable std::mutex errorMutex_;
    std::string error_;
};

}  // namespace zeridud
