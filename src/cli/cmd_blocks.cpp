/*
 * Implements a command that writes the frame payloads of a transfer to a file. TransferJob takes
 * the arguments, the preparation and the output; TransferBlocks gives one payload for each
 * NextBlock call, and Run joins them in memory for a single write at the end.
 */
#include <cstdio>
#include <memory>

#include "cli/commands.h"
#include "cli/transfer_job.h"

namespace zeridud::cli {

namespace {

int Run(const std::vector<std::string>& args) {
    TransferJob job("blocks", args, TransferJob::Output::File, TransferJob::Signature::Option);
    if (job.Status() != 0) return job.Status();

    // As the writer takes a transfer's blocks after its preamble: 248 blocks and the closing
    // frame, one payload each.
    auto blocks = std::make_unique<TransferBlocks>();
    if (!job.Session().LoadTransfer(*blocks)) return 1;
    std::vector<uint8_t> frames;
    // Room for 249 payloads of 512 bytes, 127488 in all, so the inserts below need no
    // reallocation.
    frames.reserve(static_cast<size_t>(TransferBlockCount + 1) * FramePayloadSize);
    bool closing = false;
    for (int i = 0; i <= TransferBlockCount; ++i) {
        // The payload is copied out after each call, before the next one moves on. Only the last
        // result stays in closing, so the check after the loop asks whether the 249th call
        // reported the closing frame.
        closing = blocks->NextBlock();
        frames.insert(frames.end(), blocks->FramePayload.begin(), blocks->FramePayload.end());
    }
    // WriteOutput has not been called yet, so an unfinished sequence is not saved.
    if (!closing) {
        std::fprintf(stderr, "zeridud-cli blocks: the transfer did not finish\n");
        return 1;
    }
    return job.WriteOutput(frames) ? 0 : 1;
}

}  // namespace

const Command BlocksCommand{
    "blocks", "Write the 248 transfer blocks and the closing frame",
    "Usage: zeridud-cli blocks PROJECT --firmware FILE.upg [--frame-signature HEX] --out BLOCKS.bin\n"
    "\n"
    "Prepares the controller image as zeridud-cli image does, then builds the transfer's frames as\n"
    "the output sends them after the preamble, writing the 512-byte frame payload of each. BLOCKS.bin "
    "holds 127488 bytes: the firmware blocks, the show-image pages (the last\n"
    "one ending with the image trailer) and the closing frame of zeros. On the DMX line each payload\n"
    "follows the start code 0x00. Each block begins with the 16-byte frame signature by which the\n"
    "controller's firmware recognises it: --frame-signature HEX (32 hex digits) sets another one\n"
    "than the usual.\n"
    "\n"
    "Refusals as for zeridud-cli image: the message on standard error, exit status 1 and nothing\n"
    "written.\n",
    Run};

}  // namespace zeridud::cli
