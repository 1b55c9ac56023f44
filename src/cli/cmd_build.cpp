#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "files/file_io.h"
#include "files/project_file.h"
#include "files/show_json.h"

namespace zeridud::cli {

namespace {

int Fail(const std::string& file, const std::string& message) {
    std::fprintf(stderr, "zeridud-cli build: %s: %s\n", file.c_str(), message.c_str());
    return 1;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "Usage: zeridud-cli build JSON OUT (see zeridud-cli build --help)\n");
        return 2;
    }
    const std::string& jsonPath = args[0];
    const std::string& outPath = args[1];
    ShowFileKind kind = ShowFileKindOf(outPath);
    if (kind == ShowFileKind::Unknown)
        return Fail(outPath, "unknown kind of file (expected .prj, .led or .seq)");

    std::string why;
    auto text = ReadFileBytes(jsonPath, &why);
    if (!text) return Fail(jsonPath, "cannot read: " + why);
    std::string_view json(reinterpret_cast<const char*>(text->data()), text->size());

    std::vector<uint8_t> bytes;
    if (kind == ShowFileKind::Project) {
        auto project = ProjectFromJson(json, &why);
        if (!project) return Fail(jsonPath, why);
        bytes = EncodeProject(*project);
    } else {
        auto program = ProgramFromJson(json, &why);
        if (!program) return Fail(jsonPath, why);
        bytes = EncodeProgram(*program);
    }
    int code = 0;
    std::optional<SaveRecovery> recovered;
    WriteOptions options;
    options.recovered = &recovered;
    const bool written = WriteFileAtomically(outPath, bytes, &code, options);
    if (recovered) std::fprintf(stderr, "zeridud-cli build: %s\n", RecoveryReason(*recovered).c_str());
    if (!written)
        return Fail(outPath, "cannot write: " + WriteErrorReason(code));
    return 0;
}

}  // namespace

const Command BuildCommand{
    "build", "Write a project or program file from JSON",
    "Usage: zeridud-cli build JSON OUT\n"
    "\n"
    "Reads JSON in the form that zeridud-cli dump prints and writes the file that OUT's extension\n"
    "names: a project for .prj and .led, a program for .seq. Every key is required and no other key\n"
    "is allowed; a project has exactly 31 program slots and a scene exactly 48 channels; numbers are\n"
    "whole and within their field (time 0..4294967295, fade and channels 0..255). A name may carry\n"
    "any UTF-16 code unit as \\uXXXX.\n"
    "\n"
    "The file is written under a temporary name and renamed over OUT when complete, so bad JSON or a\n"
    "failed write leaves OUT as it was. Errors: one line on standard error and exit status 1.\n",
    Run};

}  // namespace zeridud::cli
