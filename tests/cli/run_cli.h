/*
 * Runs the command-line tool as a separate process and hands back its exit status and captured
 * output. RunCli forks, the child points descriptors 1 and 2 at two files in the scratch directory
 * before it execs, and the parent waits, reads both files through ReadText and removes them. The
 * file names are fixed, so two runs must not share a scratch directory at the same time.
 */
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace zeridud::test {

struct CliResult {
    // Stays -1 when fork or waitpid fails; 126 can mean that the redirection failed and 127 that
    // execv did. A tool killed by signal 9 gives 137.
    int status = -1;  // exit status, or 128 + signal when the tool was killed
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the real zeridud-cli with `args`, its output caught in files of `scratch`. With
// `addressSpaceLimit` the tool runs under that limit on its address space.
inline CliResult RunCli(const std::vector<std::string>& args, const TempDir& scratch,
                        rlim_t addressSpaceLimit = 0) {
    std::string outPath = scratch.Path("cli.stdout"), errPath = scratch.Path("cli.stderr");
    std::vector<std::string> all{ZERIDUD_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must stay unchanged until execv.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid == 0) {
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        if (addressSpaceLimit) {
            rlimit limit{addressSpaceLimit, addressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    CliResult result;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadText(outPath);
    result.err = ReadText(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return result;
}

}  // namespace zeridud::test
