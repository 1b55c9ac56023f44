#include <cstdio>

#include "cli/commands.h"

namespace zeridud::cli {

namespace {

int Run(const std::vector<std::string>& /*args*/) {
    std::fprintf(stderr, "zeridud-cli image: not available in this build\n");
    return 1;
}

}  // namespace

const Command ImageCommand{"image", "Write the controller show image of a project", "Usage: zeridud-cli image ...\n", Run};

}  // namespace zeridud::cli
