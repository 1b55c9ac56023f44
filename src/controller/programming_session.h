#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "controller/firmware_file.h"
#include "controller/show_image.h"
#include "controller/transfer_blocks.h"
#include "dmx/transfer_port.h"
#include "model/show_model.h"
#include "platform/ui_prompts.h"

namespace zeridud {

// The logic of the programming window: loads the firmware file, compiles the show image, decides
// whether a transfer may start and builds its blocks for the output cycle.
//
// Prepare and Start run on the user-interface thread, the TransferPort calls on the output tick's
// thread. One mutex covers the firmware buffer, the image store and the transfer state; the rebuild
// holds it only while it copies and compiles, never while a dialog or message box is open, and
// NextBlock holds it while it builds one block.
//
// The session owns the firmware buffer and the image store; the application keeps one session for
// its whole run, so both keep their stale bytes from one showing to the next.
class ProgrammingSession : public TransferPort {
public:
    explicit ProgrammingSession(UiPrompts& prompts, std::string defaultFirmware = DefaultFirmwareFileName);

    struct ShowResult {
        int sceneCount = 0;  // 0 after "Brak Pamięci"
        bool startEnabled = false;
        std::string label;          // "Zapisanych n z 786 scen"
        bool firmwareRead = false;  // false: no file found and the dialog cancelled (no message)
        std::string refusal;        // text of the refusal box shown, empty when none
    };

    // Everything the window does when it is shown, on `project` (slot 30 becomes the test program).
    // A running transfer starts again from block 0 on the rebuilt image.
    ShowResult Prepare(Project& project);
    // Width of the used part of the memory bar.
    static int MemoryBarWidth(int panelWidth, int sceneCount);
    bool StartEnabled() const { return startEnabled_.load(); }
    UiPrompts& Prompts() { return prompts_; }

    // Start's own part: a new transfer from block 0 when the output cycle was in preview mode,
    // otherwise the running one goes on. Returns false, changing nothing, when no transfer may start;
    // on true the caller switches the output cycle to programming mode.
    bool Start(bool previewModeWasOn);

    // Called on the tick thread with each new progress position (1..247, then 0); must not block.
    void SetProgressCallback(std::function<void(int)> callback);
    int ProgressPosition() const { return progress_.load(); }

    // The image area a transfer sends: ImagePageCount * 256 bytes, the trailer in the last 8.
    std::vector<uint8_t> ImageArea() const;
    TransferInputs Inputs() const;
    uint8_t SeenTransferStateValue() const { return blocks_.SeenTransferState.load(); }

    // TransferPort, called on the output tick's thread. Payload() is read on that thread only.
    void ClearPayload() override;
    void NextBlock() override;
    const uint8_t* Payload() const override { return blocks_.FramePayload.data(); }
    uint8_t TransferStateValue() const override { return blocks_.TransferState.load(); }

private:
    UiPrompts& prompts_;
    const std::string defaultFirmware_;

    mutable std::mutex mutex_;
    FirmwareBuffer firmware_;
    ShowImage image_;
    TransferBlocks blocks_;
    std::atomic<bool> startEnabled_{false};
    ShowResult lastResult_;  // user-interface thread only
    std::atomic<int> progress_{0};

    // Kept apart from mutex_ so that the callback never runs under the lock the rebuild takes.
    std::mutex callbackMutex_;
    std::function<void(int)> progressCallback_;
};

}  // namespace zeridud
