#pragma once

#include <optional>
#include <string>
#include <vector>

#include "auto_prg/programming_session.h"
#include "platform/scripted_prompts.h"

namespace zeridud::cli {

// Arguments shared by `image` and `blocks`: PROJECT --firmware FILE.upg --out OUT.
struct TransferArgs {
    std::string project;
    std::string firmware;
    std::string out;
};

// No value (after a usage line on stderr) when the arguments do not fit.
std::optional<TransferArgs> ParseTransferArgs(const char* command, const std::vector<std::string>& args);

// Loads the project and prepares the transfer exactly as showing the programming window does, with
// the given firmware file in place of the default one and no dialog to fall back on. Returns 0 when
// a transfer may start; otherwise prints why on stderr (the window's own messages included) and
// returns the exit status.
int PrepareTransfer(const char* command, const TransferArgs& args, ScriptedPrompts& prompts,
                    ProgrammingSession& session, int& sceneCount);

// Writes OUT as a whole or not at all; prints the reason and returns false when that fails.
bool WriteOutput(const char* command, const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace zeridud::cli
