/*
 * Runs a transfer through the session, the transfer object and the DMX output, then judges it by
 * the trace file left behind. The inner block prepares, starts and polls the transfer, and closes
 * the output before the trace is read. The recorded frames are then cut down to their payloads,
 * decoded, and compared with a copy of the project taken at the start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "controller/controller_decoder.h"
#include "controller/frame_signature.h"
#include "controller/programming_fixtures.h"
#include "controller/programming_session.h"
#include "controller/transfer.h"
#include "dmx/dmx_output.h"
#include "platform/scripted_prompts.h"
#include "wire_trace.h"
#include "worded.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

// A whole transfer on the real 5 ms timer and the recording converter with the line's timing, while
// this thread (the user-interface thread) shows the window again and again, rebuilding the image.
// Under ThreadSanitizer this is the run that must report nothing; the trace must carry exactly what
// was started.
TEST(ProgrammingOnTheOutputTimer, AWholeTransferWhileTheWindowIsShownAgain) {
    TempDir dir;
    const std::string firmwarePath = (dir / "orx-dmx_firmware.upg").string();
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 4));
    ScriptedPrompts prompts;
    ProgrammingSession session(prompts, firmwarePath);
    EditState edit;
    Project project = MakeProject(100, 3);
    const Project sent = project;
    Project other = MakeProject(7, 9);
    {
        DmxOutput output(MakeConverterDevice((dir / "trace.txt").string()), edit, prompts);
        Transfer transfer(session, output);
        output.StartTimer();
        output.BeginPreview();
        ASSERT_TRUE(output.OpenAndConfigure());
        const auto shown = session.Prepare(project);
        ASSERT_TRUE(shown.startEnabled);
        ASSERT_TRUE(transfer.Start(shown.sceneCount));
        // A stalled transfer ends the loop here instead of hanging the test; the stage check after
        // it then fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int showing = 0; !transfer.Poll().Ended() && std::chrono::steady_clock::now() < deadline;
             ++showing) {
            // Passes 0, 20 and 40 prepare the original project, passes 10 and 30 the other one, so
            // the session's image really changes while blocks are going out.
            if (showing % 10 == 0) {
                EXPECT_TRUE(session.Prepare(showing % 20 ? other : project).startEnabled);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(transfer.Progress().stage, TransferStage::Done) << transfer.OutcomeMessage();
        EXPECT_EQ(transfer.Progress().blocksSent, 248);
        EXPECT_EQ(output.Close(), DmxOk);
    }

    const WireTrace wire = ReadWireTrace(dir / "trace.txt");
    ASSERT_EQ(wire.error, "");
    std::vector<std::vector<uint8_t>> programming;
    for (const auto& f : wire.frames)
        if (f.size() == 513) programming.push_back(f);
    // Eleven preamble frames come first, then 248 blocks and one closing frame.
    ASSERT_EQ(programming.size(), 11u + 249u);
    std::vector<uint8_t> payloads;
    // Skips the preamble and drops the leading byte of each 513-byte frame, which leaves 249
    // payloads of 512 bytes for the decoder.
    for (size_t f = 11; f < programming.size(); ++f)
        payloads.insert(payloads.end(), programming[f].begin() + 1, programming[f].end());
    DecodedTransfer decoded;
    std::string error;
    ASSERT_TRUE(DecodeTransfer(payloads, DefaultFrameSignature, decoded, error)) << error;
    Project withTestProgram = sent;
    withTestProgram.programs[30].scenes = ExpectedTestProgram();
    EXPECT_EQ(CompareImageWithProject(decoded.imageArea, withTestProgram), "");
}

}  // namespace
}  // namespace zeridud
