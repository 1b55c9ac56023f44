#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/messages.h"

namespace {

using zeridud::cli::Command;

const Command* const kCommands[] = {&zeridud::cli::DumpCommand, &zeridud::cli::BuildCommand,
                                    &zeridud::cli::ImageCommand, &zeridud::cli::BlocksCommand,
                                    &zeridud::cli::ProgramCommand};

void PrintUsage(FILE* out) {
    std::fprintf(out,
                 "Usage: zeridud-cli COMMAND [ARGS...]\n"
                 "       zeridud-cli COMMAND --help\n\n"
                 "Reads and writes zeridud project and program files, builds the controller image and\n"
                 "programs a controller through a USB-DMX converter.\n\nCommands:\n");
    for (const Command* c : kCommands) std::fprintf(out, "  %-9s %s\n", c->name, c->summary);
}

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

int main(int argc, char** argv) {
    // A file size limit makes a write fail with EFBIG, which the commands report, instead of ending
    // the tool in the middle of a file.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    if (IsHelp(args[0]) || args[0] == "help") {
        PrintUsage(stdout);
        return 0;
    }
    for (const Command* c : kCommands) {
        if (args[0] != c->name) continue;
        std::vector<std::string> rest(args.begin() + 1, args.end());
        for (const auto& a : rest) {
            if (IsHelp(a)) {
                std::fputs(c->help, stdout);
                return 0;
            }
        }
        // The last resort: whatever escapes a command ends the tool with one line, never an abort.
        try {
            return c->run(rest);
        } catch (const std::exception& e) {
            zeridud::cli::PrintError(c->name, e.what());
            return 1;
        } catch (...) {
            std::fprintf(stderr, "zeridud-cli %s: unexpected error\n", c->name);
            return 1;
        }
    }
    std::fprintf(stderr, "zeridud-cli: unknown command '%s' (see zeridud-cli --help)\n",
                 zeridud::cli::Printable(args[0]).c_str());
    return 2;
}
