// Any firmware file, with projects of any size: the session either refuses or builds a transfer that
// ends with the closing frame, and never reads outside its buffers.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controller/programming_session.h"
#include "controller/transfer_blocks.h"
#include "platform/scripted_prompts.h"

using namespace zeridud;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    static const std::string path = "/tmp/zeridud-fuzz-" + std::to_string(::getpid()) + ".upg";
    static const int removeAtExit = std::atexit([] { std::remove(path.c_str()); });
    (void)removeAtExit;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 3, 1, size - 3, f);
    std::fclose(f);

    // Bytes 0..1: scenes in all; byte 2: how many of them go into one slot (possibly more than 255).
    const int scenes = (data[0] | data[1] << 8) % 1100;
    const int perSlot = 200 + data[2];
    Project project;
    for (int i = 0; i < scenes; ++i) {
        Scene scene;
        scene.time = static_cast<uint32_t>(i) * 977u;
        scene.fade = static_cast<uint8_t>(i);
        project.programs[static_cast<size_t>(i / perSlot % 30)].scenes.push_back(scene);
    }

    // One session for the whole run, as in the editor: stale buffer bytes carry over between inputs.
    static ScriptedPrompts prompts;
    static ProgrammingSession session_(prompts, path);
    ProgrammingSession* session = &session_;
    prompts.shown.clear();
    const auto shown = session->Prepare(project);
    static TransferBlocks blocks;
    if (shown.startEnabled != session->LoadTransfer(blocks)) std::abort();
    if (!shown.startEnabled) return 0;
    for (int b = 0; b < TransferBlockCount; ++b) {
        if (blocks.NextBlock()) std::abort();
        if (b == TransferBlockCount - 1 && blocks.FramePayload[16] != 255) std::abort();
    }
    if (!blocks.NextBlock()) std::abort();
    for (size_t i = 0; i < FramePayloadSize; ++i)
        if (blocks.FramePayload[i] != 0) std::abort();
    if (session->ImageArea().size() !=
        ImagePageCountFor(session->Inputs().firmwareBlockCount) * ImagePageSize)
        std::abort();
    return 0;
}
