#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace zeridud::test {

// Runs zeridud-cli (at `cli`) through the shell with `args`; its output goes to out.txt and
// err.txt in `dir`. Returns the exit status, -1 when it did not exit.
inline int RunCliCommand(const char* cli, const std::string& args, const TempDir& dir) {
    std::string command = std::string(cli) + " " + args + " >" + (dir / "out.txt").string() + " 2>" +
                          (dir / "err.txt").string();
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

inline std::string Text(const std::filesystem::path& path) {
    auto bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace zeridud::test
