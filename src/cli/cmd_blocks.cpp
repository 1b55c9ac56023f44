#include <cstdio>

#include "cli/commands.h"
#include "cli/transfer_job.h"

namespace zeridud::cli {

namespace {

int Run(const std::vector<std::string>& args) {
    TransferJob job("blocks", args);
    if (job.Status() != 0) return job.Status();
    ProgrammingSession& session = job.Session();

    // As the output cycle drives a transfer after its preamble: one NextBlock per frame, 248 blocks
    // and the closing frame.
    if (!session.Start(true)) return 1;
    std::vector<uint8_t> frames;
    frames.reserve(static_cast<size_t>(TransferBlockCount + 1) * FramePayloadSize);
    for (int i = 0; i <= TransferBlockCount; ++i) {
        session.NextBlock();
        frames.insert(frames.end(), session.Payload(), session.Payload() + FramePayloadSize);
    }
    if (session.TransferStateValue() != TransferFinished) {
        std::fprintf(stderr, "zeridud-cli blocks: the transfer did not finish\n");
        return 1;
    }
    return job.WriteOutput(frames) ? 0 : 1;
}

}  // namespace

const Command BlocksCommand{
    "blocks", "Write the 248 transfer blocks and the closing frame",
    "Usage: zeridud-cli blocks PROJECT --firmware FILE.upg --out BLOCKS.bin\n"
    "\n"
    "Prepares the controller image as zeridud-cli image does, then runs a transfer as the output\n"
    "cycle drives it after the preamble: 249 calls of NextBlock, writing the 512-byte frame payload\n"
    "after each. BLOCKS.bin holds 127488 bytes: the firmware blocks, the show-image pages (the last\n"
    "one ending with the image trailer) and the closing frame of zeros. On the DMX line each payload\n"
    "follows the start code 0x00.\n"
    "\n"
    "Refusals as for zeridud-cli image: the message on standard error, exit status 1 and nothing\n"
    "written.\n",
    Run};

}  // namespace zeridud::cli
