#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/own_input.h"
#include "cli/program_pacing.h"
#include "cli/transfer_job.h"
#include "controller/transfer.h"
#include "dmx/dmx_output.h"
#include "model/edit_state.h"
#include "platform/scripted_prompts.h"

namespace zeridud::cli {

namespace {

// The signal that asked the transfer to stop, 0 while none did.
std::atomic<int> stoppedBy{0};

void OnSignal(int signal) {
    int none = 0;
    stoppedBy.compare_exchange_strong(none, signal);
}

// Ctrl-C, a closed terminal, a shutdown and a reader of the progress that went away all end the
// transfer the same way: the converter closed and the user told that the controller is not programmed.
constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

const char* SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "Ctrl-C (SIGINT)";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "a closed terminal (SIGHUP)";
        case SIGPIPE:
            return "a closed pipe (SIGPIPE)";
    }
    return "a signal";
}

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

// Why the transfer failed, in one line.
std::string FailureLine(const TransferProgress& p) {
    switch (p.failure) {
        case TransferFailure::OutputLost:
            if (p.outputKind == DmxOutputKind::Recorder)
                return "the recording " + p.outputTarget +
                       " could not be written: " + (p.error.empty() ? "unknown reason" : p.error);
            return "the converter was lost: " + (p.error.empty() ? "unknown reason" : p.error);
        case TransferFailure::Stalled:
            return "the converter stopped taking data";
        case TransferFailure::Stopped:
        case TransferFailure::None:
            break;
    }
    return "the output was closed";
}

}  // namespace

int RunProgram(const std::vector<std::string>& argsIn, ProgramPacing& pacing) {
    std::vector<std::string> args = argsIn;
    std::string trace;
    if (!TakeDmxTraceOption(args, trace)) {
        std::fprintf(stderr, "zeridud-cli program: --dmx-trace needs a file name\n");
        return 2;
    }
    TransferJob job("program", args, TransferJob::Output::None);
    if (job.Status() != 0) return job.Status();
    if (!trace.empty() && RefusedAsOwnInput("program", trace, {job.ProjectPath(), job.FirmwarePath()}))
        return 1;

    // The live frame stays dark: preview frames before and after the transfer carry zeros.
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(MakeConverterDevice(trace, pacing.Timing()), edit, prompts, pacing.MakeTicker());
    output.StartTimer();
    output.BeginPreview();
    if (!output.OpenAndConfigure()) {
        for (const auto& m : prompts.Messages())
            PrintError("program", WithPrintableNames(English(m), {trace}));
        output.Close();
        return 1;
    }
    // The timer's thread asks for its priority before its first tick.
    for (int wait = 0; wait < 100 && !output.Writer().PriorityKnown(); ++wait)
        pacing.Pass(std::chrono::milliseconds(10));
    if (output.Status().realTimeMissing)
        std::fprintf(stderr,
                     "zeridud-cli program: no real-time priority for the output thread (neither "
                     "SCHED_FIFO nor RealtimeKit); block timing may suffer on a busy machine\n");

    stoppedBy = 0;
    // Kept until the last message is out: after a SIGPIPE it goes nowhere, and must not kill.
    struct SignalsCaught {
        std::vector<void (*)(int)> previous;
        SignalsCaught() {
            for (int signal : StopSignals) previous.push_back(std::signal(signal, OnSignal));
        }
        ~SignalsCaught() {
            for (size_t i = 0; i < previous.size(); ++i) std::signal(StopSignals[i], previous[i]);
        }
    } signalsCaught;

    Transfer transfer(job.Session(), output);
    if (!transfer.Start(job.SceneCount())) {
        for (const auto& m : prompts.Messages())
            PrintError("program", WithPrintableNames(English(m), {trace}));
        output.Close();
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const bool tty = isatty(STDERR_FILENO) != 0;
    int shownBlocks = -1;
    auto lastLine = started;
    for (;;) {
        pacing.Pass(std::chrono::milliseconds(20));
        if (stoppedBy != 0) transfer.Stop();
        output.Poll();
        const TransferProgress& progress = transfer.Poll();
        const int blocks = progress.blocksSent;
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - started).count();
        const bool done = progress.stage == TransferStage::Done;
        if (tty ? blocks != shownBlocks : now - lastLine >= std::chrono::seconds(1) || done) {
            ShowProgress(blocks, elapsed, tty);
            shownBlocks = blocks;
            lastLine = now;
        }
        if (progress.Ended()) break;
    }
    if (tty) std::fputc('\n', stderr);
    const TransferProgress& outcome = transfer.Progress();
    // Let the first preview frame follow the transfer before the converter closes.
    if (outcome.stage == TransferStage::Done) pacing.Pass(std::chrono::milliseconds(60));
    const std::string closeWhy = output.Device().LastError();
    const int closed = output.Close();
    // Closed, the converter has let go of what it held: a block handed over before a stall or a
    // signal was seen may have gone out since, and counts.
    transfer.Settle();

    const int signal = stoppedBy;
    if (outcome.stage != TransferStage::Done) {
        if (outcome.failure != TransferFailure::Stopped || signal == 0)
            PrintError("program", WithPrintableNames(FailureLine(outcome), {trace}));
        else
            std::fprintf(stderr, "zeridud-cli program: stopped by %s\n", SignalName(signal));
        std::fprintf(stderr, "zeridud-cli program: %d of %d blocks sent; the controller is not programmed\n",
                     outcome.blocksSent, TransferBlockCount);
        return signal != 0 ? 128 + signal : 1;
    }
    const std::string why = output.Device().LastError();
    const std::string closeFailure = why.empty() ? (closeWhy.empty() ? "closing failed" : closeWhy) : why;
    if (closed != DmxOk && outcome.outputKind == DmxOutputKind::Recorder) {
        // The recording stands in for the line: without its last lines it is not a whole transfer.
        PrintError("program",
                   WithPrintableNames("the output could not be completed: " + closeFailure, {trace}));
        return 1;
    }
    // On the converter the transfer is complete once the closing frame went out whole; what failed
    // after it (the converter pulled out, a preview frame not taken) does not undo the programming.
    std::printf("programmed %d scenes in %.1f s\n", job.SceneCount(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (closed != DmxOk) {
        std::fflush(stdout);
        PrintError("program", "the converter was lost after the closing frame: " + closeFailure +
                                  "; the controller is programmed");
    }
    return 0;
}

namespace {

int Run(const std::vector<std::string>& args) {
    ProgramPacing realTime;
    return RunProgram(args, realTime);
}

}  // namespace

const Command ProgramCommand{
    "program", "Program a controller through the USB-DMX converter",
    "Usage: zeridud-cli program PROJECT --firmware FILE.upg [--frame-signature HEX] [--dmx-trace TRACE]\n"
    "\n"
    "Opens the USB-DMX converter, sends preview frames, prepares the controller image as the\n"
    "programming window does (firmware file, test program in slot 30, compilation, checksum) and\n"
    "sends the whole transfer: a preamble, 248 blocks and a closing frame, about 11.7 s. A progress\n"
    "bar shows the blocks the converter took and the time left. Exits 0 only once the converter took\n"
    "the preamble, every block and the closing frame whole (with --dmx-trace: once they and the end of\n"
    "the recording are written to TRACE). A converter lost after the closing frame is reported on\n"
    "standard error; the controller is programmed all the same.\n"
    "\n"
    "  --frame-signature HEX  the 16 bytes (32 hex digits) the controller's firmware recognises a\n"
    "                         block by, when it is not the usual one\n"
    "  --dmx-trace TRACE      record every converter call to TRACE instead of using a converter;\n"
    "                         a TRACE that is PROJECT or FILE.upg by any name or link is refused\n"
    "\n"
    "No converter, a project or firmware file that cannot be sent, a converter lost or a write that\n"
    "failed during the transfer, or a recording that could not be completed: the message on standard\n"
    "error with how many blocks went out, exit status 1. Ctrl-C (SIGINT), SIGTERM, SIGHUP (a closed\n"
    "terminal) and SIGPIPE (the reader of the output went away) stop the transfer, close the converter\n"
    "and exit with status 128 + the signal's number (130 for Ctrl-C).\n",
    Run};

}  // namespace zeridud::cli
