#include <cstdio>

#include "cli/commands.h"

namespace zeridud::cli {

namespace {

int Run(const std::vector<std::string>& /*args*/) {
    std::fprintf(stderr, "zeridud-cli blocks: not available in this build\n");
    return 1;
}

}  // namespace

const Command BlocksCommand{"blocks", "Write the 248 transfer blocks and the closing frame", "Usage: zeridud-cli blocks ...\n", Run};

}  // namespace zeridud::cli
