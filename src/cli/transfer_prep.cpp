/*
 * Splits the preparation of a transfer into three steps for a command to call in turn.
 * ParseTransferArgs yields the paths, PrepareTransfer loads the project and shows it to the
 * caller's session, and WriteOutput stores the result. Failures are printed through Fail, whose
 * return value doubles as the exit status.
 */
#include "cli/transfer_prep.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "config/file_io.h"
#include "config/project_file.h"

namespace zeridud::cli {

namespace {

int Fail(const char* command, const std::string& what) {
    // A message of the window may run over several lines; each gets the command's prefix.
    std::istringstream lines(what);
    // An empty text has no lines and prints nothing, though the caller still gets 1.
    for (std::string line; std::getline(lines, line);) std::fprintf(stderr, "zeridud-cli %s: %s\n", command, line.c_str());
    return 1;
}

}  // namespace

std::optional<TransferArgs> ParseTransferArgs(const char* command, const std::vector<std::string>& args) {
    TransferArgs parsed;
    bool ok = true;
    for (size_t i = 0; i < args.size() && ok; ++i) {
        const std::string& a = args[i];
        if ((a == "--firmware" || a == "--out") && i + 1 < args.size()) {
            std::string& target = a == "--firmware" ? parsed.firmware : parsed.out;
            // A repeated option is refused: the new value is stored, but ok ends the loop and the
            // parsed arguments are dropped.
            ok = target.empty();
            target = args[++i];
        } else if (!a.empty() && a[0] != '-' && parsed.project.empty()) {
            parsed.project = a;
        } else {
            ok = false;
        }
    }
    if (ok && !parsed.project.empty() && !parsed.firmware.empty() && !parsed.out.empty()) return parsed;
    std::fprintf(stderr, "Usage: zeridud-cli %s PROJECT --firmware FILE.upg --out OUT (see zeridud-cli %s --help)\n",
                 command, command);
    return std::nullopt;
}

// `prompts` must be the object the session puts its messages in, as they are read back from it
// here. `sceneCount` is set only once the project has been decoded.
int PrepareTransfer(const char* command, const TransferArgs& args, ScriptedPrompts& prompts,
                    ProgrammingSession& session, int& sceneCount) {
    std::string why;
    auto bytes = ReadFileBytes(args.project, &why);
    if (!bytes) return Fail(command, args.project + ": cannot read: " + why);
    auto project = DecodeProject(*bytes, &why);
    if (!project) return Fail(command, args.project + ": " + why);

    const auto shown = session.FormShow(*project);
    sceneCount = shown.sceneCount;
    // Reported without returning, so that the window's messages follow; the status depends on
    // startEnabled alone.
    if (!shown.firmwareRead) Fail(command, args.firmware + ": cannot read the firmware file");
    for (const auto& message : prompts.Messages()) Fail(command, message);
    if (!shown.startEnabled) return 1;
    return 0;
}

bool WriteOutput(const char* command, const std::string& path, const std::vector<uint8_t>& bytes) {
    int code = 0;
    if (WriteFileAtomically(path, bytes, &code)) return true;
    Fail(command, path + ": cannot write: " + std::strerror(code));
    return false;
}

}  // namespace zeridud::cli
