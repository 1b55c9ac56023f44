/*
 * Implements a command that prints a binary project or program file as JSON on standard output.
 * The extension picks the kind; the file is read whole within that kind's size limit, decoded, and
 * converted to one JSON string. The decoded show is also encoded again, just to learn how many
 * bytes of the file it accounts for. Printing comes last, so a file that fails to decode produces
 * no JSON at all.
 */
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/messages.h"
#include "files/file_io.h"
#include "files/project_file.h"
#include "files/show_json.h"

namespace zeridud::cli {

namespace {

int Fail(const std::string& file, const std::string& message) {
    PrintError("dump", AboutFile(file, message));
    return 1;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "Usage: zeridud-cli dump FILE (see zeridud-cli dump --help)\n");
        return 2;
    }
    const std::string& path = args[0];
    ShowFileKind kind = ShowFileKindOf(path);
    if (kind == ShowFileKind::Unknown)
        return Fail(path, "unknown kind of file (expected .prj, .led or .seq)");

    FileReadError readError;
    auto bytes = ReadFileBytes(path, MaxFileSize(kind), &readError);
    // Told apart from other read failures because its message is built from the kind and the
    // file's size.
    if (!bytes && readError.kind == FileReadError::TooLarge)
        return Fail(path, English(DescribeTooLargeFile(kind, readError.fileSize)));
    if (!bytes) return Fail(path, "cannot read: " + readError.Reason());

    DecodeError error;
    std::string json;
    // Size of the decoded show when encoded again. A file of 1000 bytes whose show encodes to 990
    // has 10 bytes left over, which the warning below reports.
    size_t used = 0;
    if (kind == ShowFileKind::Project) {
        auto project = DecodeProject(*bytes, error);
        if (!project) return Fail(path, English(error.what));
        json = ProjectToJson(*project);
        used = EncodeProject(*project).size();
    } else {
        auto program = DecodeProgram(*bytes, error);
        if (!program) return Fail(path, English(error.what));
        json = ProgramToJson(*program);
        used = EncodeProgram(*program).size();
    }
    // The editor ignores them too, but `build` will not bring them back.
    if (used < bytes->size())
        PrintError("dump", AboutFile(path, "warning: " + std::to_string(bytes->size() - used) +
                                               " bytes after the last record are ignored"));

    // Standard output is buffered, so a full disk may show only at the flush. Without both checks
    // a cut-off JSON text could end with status 0.
    if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() || std::fflush(stdout) != 0)
        return Fail(path, "cannot write the JSON to standard output");
    return 0;
}

}  // namespace

const Command DumpCommand{
    "dump", "Print a project (.prj, .led) or program (.seq) file as JSON",
    "Usage: zeridud-cli dump FILE\n"
    "\n"
    "Prints a project file (.prj, .led) or a program file (.seq), chosen by the extension, as JSON on\n"
    "standard output, one fixture or scene per line:\n"
    "\n"
    "  project: {\"version\": 1,\n"
    "            \"devices\": [{\"name\": \"Lewa\", \"startAddress\": 1, \"endAddress\": 3,\n"
    "                         \"deviceType\": 0, \"vizIndex\": 1}, ...],\n"
    "            \"programs\": [31 lists of scenes, slot 0 first]}\n"
    "  program: {\"version\": 1, \"scenes\": [scenes]}\n"
    "  scene:   {\"time\": 20, \"fade\": 0, \"channels\": [48 values 0..255]}\n"
    "\n"
    "time is in 50 ms units; deviceType 0 is RGB, 1 RGBW, 2 a one-channel slider. Names are UTF-8 strings; a "
    "name\n"
    "holding a lone UTF-16 surrogate, which no string can carry, comes out as its code units,\n"
    "{\"utf16\":[55296,65]}. zeridud-cli build turns the output back into the same file, byte for\n"
    "byte. A damaged file gives one line on standard error and exit status 1.\n",
    Run};

}  // namespace zeridud::cli
