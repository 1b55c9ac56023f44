#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "cli/commands.h"
#include "cli/transfer_job.h"
#include "controller/transfer_blocks.h"
#include "dmx/dmx_output.h"
#include "model/edit_state.h"
#include "platform/scripted_prompts.h"

namespace zeridud::cli {

namespace {

std::atomic<bool> interrupted{false};

void OnSignal(int) { interrupted = true; }

// Preamble of 100 ticks, then one block frame every 9 ticks; 5 ms a tick.
constexpr double PreambleSeconds = 100 * 0.005;
constexpr double BlockSeconds = 9 * 0.005;

void ShowProgress(int blocks, double elapsed, bool tty) {
    double left = blocks == 0 ? PreambleSeconds + TransferBlockCount * BlockSeconds - elapsed
                              : (TransferBlockCount - blocks) * BlockSeconds;
    if (left < 0) left = 0;
    if (tty) {
        constexpr int Width = 40;
        int filled = blocks * Width / TransferBlockCount;
        std::fprintf(stderr, "\r[%.*s%*s] %3d/%d  %4.1f s left ", filled,
                     "########################################", Width - filled, "", blocks,
                     TransferBlockCount, left);
    } else {
        std::fprintf(stderr, "%d/%d blocks, %.1f s left\n", blocks, TransferBlockCount, left);
    }
    std::fflush(stderr);
}

int Run(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string trace;
    if (!TakeDmxTraceOption(args, trace)) {
        std::fprintf(stderr, "zeridud-cli program: --dmx-trace needs a file name\n");
        return 2;
    }
    TransferJob job("program", args, false);
    if (job.Status() != 0) return job.Status();
    ProgrammingSession& session = job.Session();

    // The live frame stays dark: preview frames before and after the transfer carry zeros.
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(MakeDmxDriver(trace), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    if (!output.OpenAndConfigure()) {
        for (const auto& m : prompts.Messages()) std::fprintf(stderr, "zeridud-cli program: %s\n", m.c_str());
        output.Close();
        return 1;
    }
    OutputCycle& cycle = output.Cycle();
    cycle.SetTransferPort(&session);
    // The timer's thread asks for its priority before its first tick.
    for (int wait = 0; wait < 100 && !output.Timer().PriorityKnown(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (output.Status().realTimeMissing)
        std::fprintf(stderr, "zeridud-cli program: no real-time priority for the output thread (neither "
                             "SCHED_FIFO nor RealtimeKit); block timing may suffer on a busy machine\n");

    interrupted = false;
    auto previousInt = std::signal(SIGINT, OnSignal);
    auto previousTerm = std::signal(SIGTERM, OnSignal);

    if (!session.Start(cycle.previewMode.load() == 1)) {
        output.Close();
        return 1;
    }
    cycle.StartProgramming();
    const auto started = std::chrono::steady_clock::now();
    const bool tty = isatty(STDERR_FILENO) != 0;
    int shownBlocks = -1;
    int blocks = 0;
    auto lastLine = started;
    bool lost = false;
    while (!interrupted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        bool finished = session.TransferStateValue() == TransferFinished && cycle.previewMode.load() == 1;
        int position = session.ProgressPosition();
        // The position drops to 0 after the closing frame; the bar then shows every block done.
        blocks = finished || (blocks > 0 && position == 0) ? TransferBlockCount : std::max(blocks, position);
        auto now = std::chrono::steady_clock::now();
        double elapsed = std::chrono::duration<double>(now - started).count();
        if (tty ? blocks != shownBlocks : now - lastLine >= std::chrono::seconds(1) || finished) {
            ShowProgress(blocks, elapsed, tty);
            shownBlocks = blocks;
            lastLine = now;
        }
        if (finished) break;
        if (cycle.converterLost.load() == 1) {
            lost = true;
            break;
        }
    }
    if (tty) std::fputc('\n', stderr);
    // Let the first preview frame follow the transfer before the link closes.
    if (!interrupted && !lost) std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const std::string lostWhy = output.Driver().LastError();
    output.Close();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    if (lost) {
        // The block being written when the converter went may not have reached the line.
        std::fprintf(stderr,
                     "zeridud-cli program: the converter was lost: %s\n"
                     "zeridud-cli program: %d of %d blocks sent; the controller is not programmed\n",
                     lostWhy.empty() ? "unknown reason" : lostWhy.c_str(), std::max(blocks - 1, 0),
                     TransferBlockCount);
        return 1;
    }
    if (interrupted) {
        std::fprintf(stderr, "zeridud-cli program: interrupted; the controller was not fully programmed\n");
        return 130;
    }
    std::printf("programmed %d scenes in %.1f s\n", job.SceneCount(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return 0;
}

}  // namespace

const Command ProgramCommand{
    "program", "Program a controller through the USB-DMX converter",
    "Usage: zeridud-cli program PROJECT --firmware FILE.upg [--dmx-trace TRACE]\n"
    "\n"
    "Opens the USB-DMX converter, sends preview frames, prepares the controller image as the\n"
    "programming window does (firmware file, test program in slot 30, compilation, checksum) and\n"
    "sends the whole transfer: a preamble, 248 blocks and a closing frame, about 11.7 s. A progress\n"
    "bar shows the blocks sent and the time left. Exits 0 once the closing frame has gone out and the\n"
    "output is back in preview mode.\n"
    "\n"
    "  --dmx-trace TRACE   record every converter call to TRACE instead of using a converter\n"
    "\n"
    "No converter, a project or firmware file that cannot be sent, or a converter (or trace file)\n"
    "lost during the transfer: the message on standard error, exit status 1. Ctrl-C stops the transfer, closes the converter and exits with status 130.\n",
    Run};

}  // namespace zeridud::cli
