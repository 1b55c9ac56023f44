#pragma once

#include <string>
#include <vector>

namespace zeridud::cli {

// One sub-command of zeridud-cli. `run` gets the arguments after the command's name and returns the
// exit status; it prints its own errors (one line on stderr naming the file).
struct Command {
    const char* name;
    const char* summary;  // one line for the tool's help
    const char* help;     // full help of the command
    int (*run)(const std::vector<std::string>& args);
};

extern const Command DumpCommand;
extern const Command BuildCommand;
extern const Command ImageCommand;
extern const Command BlocksCommand;
extern const Command ProgramCommand;

}  // namespace zeridud::cli
