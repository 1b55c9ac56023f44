#include <cstdio>

#include "cli/commands.h"

namespace zeridud::cli {

namespace {

int Run(const std::vector<std::string>& /*args*/) {
    std::fprintf(stderr, "zeridud-cli dump: not available in this build\n");
    return 1;
}

}  // namespace

const Command DumpCommand{"dump", "Print a project (.prj, .led) or program (.seq) file as JSON", "Usage: zeridud-cli dump ...\n", Run};

}  // namespace zeridud::cli
