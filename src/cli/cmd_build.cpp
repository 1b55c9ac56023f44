/*
 * Implements a command that turns JSON into a binary project or program file. The output's
 * extension picks the kind, and the kind picks the size limit, the parser and the encoder.
 * FileJsonInput feeds the parser from the open file in pieces; the parsed show is encoded into one
 * byte vector, which replaces the output file in a single atomic write. Argument errors return 2,
 * other failures 1, and nothing is written until parsing and encoding have succeeded.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/own_input.h"
#include "files/file_io.h"
#include "files/project_file.h"
#include "files/show_json.h"

namespace zeridud::cli {

namespace {

// The numbers the help states.
static_assert(MaxScenesInFile == 65535 && MaxProjectFileSize == 108722713);
// Each JSON limit is 16 times the limit of the binary file: 108722713 * 16 = 1739563408 for a
// project. A change to either constant stops the build here until the help text is brought into
// line.
static_assert(MaxProjectJsonSize == 1739563408 && MaxProgramJsonSize == 55573808);

int Fail(const std::string& file, const std::string& message) {
    PrintError("build", AboutFile(file, message));
    return 1;
}

// The JSON file a piece at a time, so that the reader holds the show, not the text.
class FileJsonInput : public JsonInput {
public:
    // Keeps a reference, so the reader must outlive this object. A piece is at most 65536 bytes,
    // the size of the buffer.
    explicit FileJsonInput(FileReader& file) : file_(file), buffer_(1 << 16) {}

    // The piece points into buffer_, so it holds good only until the next call overwrites it. A
    // read of zero bytes gives an empty piece and true; false means that the read failed, with the
    // reason in error.
    bool Next(std::string_view& piece, std::string& error) override {
        FileReadError why;
        auto n = file_.Read(buffer_, &why);
        if (!n) {
            error = why.Reason();
            return false;
        }
        piece = std::string_view(reinterpret_cast<const char*>(buffer_.data()), *n);
        return true;
    }

private:
    FileReader& file_;
    std::vector<uint8_t> buffer_;
};

int Run(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "Usage: zeridud-cli build JSON OUT (see zeridud-cli build --help)\n");
        return 2;
    }
    const std::string& jsonPath = args[0];
    const std::string& outPath = args[1];
    // Taken from the output path, since the JSON path says nothing about which of the two forms
    // the text has.
    ShowFileKind kind = ShowFileKindOf(outPath);
    if (kind == ShowFileKind::Unknown)
        return Fail(outPath, "unknown kind of file (expected .prj, .led or .seq)");
    if (RefusedAsOwnInput("build", outPath, {jsonPath})) return 1;

    // What is there now is what the write may replace: another program's save meanwhile is kept.
    const auto before = CurrentStamp(outPath);
    FileReader file;
    FileReadError readError;
    const bool opened = file.Open(jsonPath, &readError);
    if (!opened) return Fail(jsonPath, "cannot read: " + readError.Reason());
    // Refused before a byte is read; one that grows meanwhile is refused by the reader.
    if (file.Size() > MaxJsonSize(kind)) return Fail(jsonPath, DescribeTooLargeJson(kind, file.Size()));

    FileJsonInput json(file);
    std::string why;
    std::vector<uint8_t> bytes;
    if (kind == ShowFileKind::Project) {
        auto project = ProjectFromJsonInput(json, &why);
        if (!project) return Fail(jsonPath, why);
        bytes = EncodeProject(*project);
    } else {
        auto program = ProgramFromJsonInput(json, &why);
        if (!program) return Fail(jsonPath, why);
        bytes = EncodeProgram(*program);
    }
    int code = 0;
    WriteOptions options;
    // The stamp dates from before the JSON was opened, so a change to the output during the whole
    // of reading and parsing counts, not just one during the write.
    options.unchangedSince = before;
    const bool written = WriteFileAtomically(outPath, bytes, &code, options);
    if (!written) return Fail(outPath, "cannot write: " + WriteErrorReason(code));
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
    "whole and within their field (time 0..4294967295, fade and channels 0..255). A name is a JSON\n"
    "string, or {\"utf16\": [code units 0..65535]} for a name holding a lone UTF-16 surrogate, which\n"
    "no string can carry (a \\uD800 escape without its pair is refused).\n"
    "\n"
    "What the editor and zeridud-cli would not read back is refused: a program of more than 65535\n"
    "scenes, a project file of more than 108722713 bytes. JSON of more than 16 bytes for each byte of\n"
    "the largest file of its kind is refused before it is read: 1739563408 bytes for a project,\n"
    "55573808 for a program (dump's layout takes at most 6.2, jq's at most 15.5).\n"
    "\n"
    "The file is written under a temporary name and renamed over OUT when complete, so bad JSON or a\n"
    "failed write leaves OUT as it was; an OUT that is JSON by any name or link is refused.\n"
    "Errors: one line on standard error and exit status 1; a file name in it shows control\n"
    "characters and bytes that are not UTF-8 as \\xNN.\n",
    Run};

}  // namespace zeridud::cli
