#include <cstdio>

#include "cli/commands.h"

namespace zeridud::cli {

namespace {

int Run(const std::vector<std::string>& /*args*/) {
    std::fprintf(stderr, "zeridud-cli program: not available in this build\n");
    return 1;
}

}  // namespace

const Command ProgramCommand{"program", "Program a controller through the USB-DMX converter", "Usage: zeridud-cli program ...\n", Run};

}  // namespace zeridud::cli
