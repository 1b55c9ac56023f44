#include <cstdio>

#include "cli/commands.h"

namespace zeridud::cli {

namespace {

int Run(const std::vector<std::string>& /*args*/) {
    std::fprintf(stderr, "zeridud-cli build: not available in this build\n");
    return 1;
}

}  // namespace

const Command BuildCommand{"build", "Write a project or program file from JSON", "Usage: zeridud-cli build ...\n", Run};

}  // namespace zeridud::cli
