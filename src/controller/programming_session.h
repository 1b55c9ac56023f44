#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "controller/firmware_file.h"
#include "controller/show_image.h"
#include "controller/transfer_blocks.h"
#include "model/show_model.h"
#include "platform/ui_prompts.h"

namespace zeridud {

// The logic of the programming window: loads the firmware file, compiles the show image and decides
// whether a transfer may start. A transfer takes a copy of what it sends (LoadTransfer), so the output
// thread never waits for a rebuild, and a rebuild never changes a transfer under way.
//
// The session owns the firmware buffer and the image store; the application keeps one session for
// its whole run, so both keep their stale bytes from one showing to the next. Its mutex lets a test
// or the command line read the image from another thread; the window and transfers use it on the
// user-interface thread only.
// The scenes of the user's programs and of the test program that every transfer adds.
Report SceneSplitText(int userScenes, int testScenes);
// A transfer's success: the scenes in all, and how they split when the test program has any.
Report ProgrammedMessage(int userScenes, int testScenes);

class ProgrammingSession {
public:
    // Where the firmware file comes from when the default one cannot be read.
    enum class FirmwareSource {
        DefaultOrDialog,  // the window: says why, then asks for another file
        DefaultOnly,      // the command line: the file it was given, and nothing else
    };
    explicit ProgrammingSession(UiPrompts& prompts, std::string defaultFirmware = DefaultFirmwareFileName,
                                FirmwareSource source = FirmwareSource::DefaultOrDialog);

    struct ShowResult {
        int sceneCount = 0;  // 0 when the show does not fit the controller's memory
        bool startEnabled = false;
        Report label;                 // n of the 786 scenes written
        int userScenes = 0;           // of programs 1 to 30
        int testScenes = 0;           // of the test program put into slot 30
        Report sceneSplit;            // the user's scenes + the test program's
        Report startRefusal;          // why Start stays off, empty when it may start
        bool firmwareRead = false;    // false: no file read (any reason already told) or the dialog cancelled
        FileReadError firmwareError;  // when not read, why the last file tried was not
        Report refusal;               // the refusal box shown, empty when none
        std::string firmwarePath;     // absolute; empty when no file was read
        uint64_t firmwareSize = 0;    // of the whole file on disk
    };

    // Everything the window does when it is shown. The image is compiled from a copy of `project` with
    // the test program in slot 30; the project itself is left as the user made it.
    ShowResult Prepare(const Project& project);
    // Width of the used part of the memory bar.
    static int MemoryBarWidth(int panelWidth, int sceneCount);
    bool StartEnabled() const { return startEnabled_.load(); }
    // Of the scenes the last Prepare counted, those of the test program.
    int PreparedTestScenes() const { return preparedTestScenes_; }
    // Why the last Prepare left Start off; empty when it did not.
    Report StartRefusal() const;
    UiPrompts& Prompts() { return prompts_; }
    // Where the file picked for a folder without a default file is kept; none by default.
    void SetFirmwareFileMemory(FirmwareFileMemory* memory) { firmwareMemory_ = memory; }

    // The image area a transfer sends: ImagePageCount * 256 bytes, the trailer in the last 8.
    std::vector<uint8_t> ImageArea() const;
    TransferInputs Inputs() const;
    // The frame signature every block carries from the next Prepare on.
    void SetFrameSignature(const FrameSignatureBytes& signature);
    // The signature as the installer wrote it in the settings: empty keeps the usual one; anything but
    // 32 hex digits refuses every transfer, each Prepare saying why, rather than sending blocks the
    // firmware may not recognise.
    void UseFrameSignatureSetting(const std::string& text);
    FrameSignatureBytes FrameSignature() const;

    // Copies what a transfer sends into `blocks` and makes block 0 the next; false, nothing copied,
    // when no transfer may start.
    bool LoadTransfer(TransferBlocks& blocks) const;

private:
    UiPrompts& prompts_;
    const std::string defaultFirmware_;
    const FirmwareSource firmwareSource_;
    FirmwareFileMemory* firmwareMemory_ = nullptr;

    mutable std::mutex mutex_;
    FirmwareBuffer firmware_;
    ShowImage image_;
    TransferInputs inputs_;
    FrameSignatureBytes signature_ = DefaultFrameSignature;
    Report signatureRefusal_;  // why the setting was refused; empty when it was not
    Report startRefusal_;
    std::atomic<bool> startEnabled_{false};
    int preparedTestScenes_ = 0;
};

}  // namespace zeridud
