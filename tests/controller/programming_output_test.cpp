#include <gtest/gtest.h>

#include <atomic>

#include "controller/controller_decoder.h"
#include "controller/frame_signature.h"
#include "controller/programming_fixtures.h"
#include "controller/programming_session.h"
#include "dmx/dmx_output.h"
#include "platform/scripted_prompts.h"
#include "wait_for.h"
#include "wire_trace.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;
using zeridud::test::WaitFor;

// The session on the real output cycle and its 5 ms timer thread, joined as the main window joins
// them, while the window is shown again and Start pressed again during the transfer. Under
// ThreadSanitizer this is the run that must report nothing.
TEST(ProgrammingOnTheOutputTimer, ShowingAgainAndStartDuringATransfer) {
    TempDir dir;
    const std::string firmwarePath = (dir / "orx-dmx_firmware.upg").string();
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 4));
    ScriptedPrompts prompts;
    ProgrammingSession session(prompts, firmwarePath);
    std::atomic<int> lastProgress{-1};
    session.SetProgressCallback([&](int position) { lastProgress = position; });
    EditState edit;
    Project project = MakeProject(100, 3);
    {
        DmxOutput output(MakeDmxDriver((dir / "trace.txt").string()), edit, prompts);
        OutputCycle& cycle = output.Cycle();
        cycle.SetTransferPort(&session);
        output.StartTimer();
        output.BeginPreview();
        ASSERT_TRUE(output.OpenAndConfigure());

        auto start = [&] {
            ASSERT_TRUE(session.Start(cycle.previewMode == 1));
            cycle.StartProgramming();
        };
        ASSERT_TRUE(session.Prepare(project).startEnabled);
        start();
        // Alternately Start (a new preamble, then on) and a showing (from block 0 at once); the last is
        // a showing, so the transfer that ends is whole.
        for (int i = 0; i < 6; ++i) {
            lastProgress = -1;
            ASSERT_TRUE(WaitFor([&] { return lastProgress >= 3; }));
            if (i % 2 == 0)
                start();
            else
                ASSERT_TRUE(session.Prepare(project).startEnabled);
        }
        ASSERT_TRUE(WaitFor(
            [&] { return session.TransferStateValue() == TransferFinished && cycle.previewMode == 1; }));
        EXPECT_EQ(lastProgress, 0);
        output.Close();
    }

    const WireTrace wire = ReadWireTrace(dir / "trace.txt");
    ASSERT_EQ(wire.error, "");
    std::vector<std::vector<uint8_t>> programming;
    for (const auto& f : wire.frames)
        if (f.size() == 513) programming.push_back(f);
    ASSERT_GE(programming.size(), 249u);
    std::vector<uint8_t> payloads;
    for (size_t f = programming.size() - 249; f < programming.size(); ++f)
        payloads.insert(payloads.end(), programming[f].begin() + 1, programming[f].end());
    DecodedTransfer decoded;
    std::string error;
    ASSERT_TRUE(DecodeTransfer(payloads, FrameSignature, decoded, error)) << error;
    EXPECT_EQ(CompareImageWithProject(decoded.imageArea, project), "");
}

}  // namespace
}  // namespace zeridud
