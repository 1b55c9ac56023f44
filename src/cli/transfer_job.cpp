/*
 * Takes a command from its arguments to a prepared programming session. The constructor does the
 * steps in a fixed order and returns at the first one that leaves nothing to go on with:
 * arguments, signature, check against the inputs, stamp of OUT, project, session. status_ stays 0
 * unless a step fails, 2 standing for bad arguments and 1 for the rest. After such an early return
 * session_ is empty, so Session() needs a look at Status() first. WriteOutput later uses the path
 * and stamp kept here.
 */
#include "cli/transfer_job.h"

#include <cstdio>

#include "cli/messages.h"
#include "cli/own_input.h"
#include "files/file_io.h"
#include "files/project_file.h"

namespace zeridud::cli {

namespace {

// False when the arguments are not PROJECT --firmware FILE --out FILE [--frame-signature HEX] in some
// order.
bool ParseArgs(const std::vector<std::string>& args, bool needsOut, bool takesSignature, std::string& project,
               std::string& firmware, std::string& out, std::string& signature) {
    // An option takes the next argument as its value whatever it looks like. An option that comes
    // last has no value, matches no branch and ends in the refusal below.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (takesSignature && a == "--frame-signature" && i + 1 < args.size()) {
            if (!signature.empty()) return false;
            signature = args[++i];
        } else if ((a == "--firmware" || (needsOut && a == "--out")) && i + 1 < args.size()) {
            std::string& target = a == "--firmware" ? firmware : out;
            // A second --firmware or --out is refused instead of replacing the first.
            if (!target.empty()) return false;
            target = args[++i];
        } else if (!a.empty() && a[0] != '-' && project.empty()) {
            project = a;
        } else {
            return false;
        }
    }
    // An empty value counts as a missing one.
    return !project.empty() && !firmware.empty() && (!needsOut || !out.empty());
}

}  // namespace

TransferJob::TransferJob(const char* command, const std::vector<std::string>& args, Output output,
                         Signature signature)
    : command_(command) {
    const bool needsOut = output == Output::File;
    const bool takesSignature = signature == Signature::Option;
    std::string signatureText;
    if (!ParseArgs(args, needsOut, takesSignature, project_, firmware_, out_, signatureText)) {
        std::fprintf(stderr,
                     "Usage: zeridud-cli %s PROJECT --firmware FILE.upg%s%s (see zeridud-cli %s --help)\n",
                     command, takesSignature ? " [--frame-signature HEX]" : "",
                     needsOut ? " --out OUT" : " [--dmx-trace TRACE]", command);
        status_ = 2;
        return;
    }
    // Stays in force when no signature was given.
    FrameSignatureBytes frameSignature = DefaultFrameSignature;
    std::string signatureError;
    if (!signatureText.empty() && !ParseFrameSignature(signatureText, frameSignature, signatureError)) {
        PrintError(command, "--frame-signature: " + signatureError);
        status_ = 2;
        return;
    }
    if (needsOut && RefusedAsOwnInput(command, out_, {project_, firmware_})) {
        status_ = 1;
        return;
    }
    // Taken before the project is read, so that a change to OUT during the rest of the command
    // falls after the stamp that WriteOutput hands on.
    if (!out_.empty()) outBefore_ = CurrentStamp(out_);
    FileReadError readError;
    auto bytes = ReadFileBytes(project_, MaxProjectFileSize, &readError);
    if (!bytes) {
        Fail(
            AboutFile(project_, readError.kind == FileReadError::TooLarge
                                    ? English(DescribeTooLargeFile(ShowFileKind::Project, readError.fileSize))
                                    : "cannot read: " + readError.Reason()));
        return;
    }
    Report why;
    auto project = DecodeProject(*bytes, &why);
    if (!project) {
        Fail(AboutFile(project_, English(why)));
        return;
    }

    session_.emplace(prompts_, firmware_, ProgrammingSession::FirmwareSource::DefaultOnly);
    session_->SetFrameSignature(frameSignature);
    const auto shown = session_->Prepare(*project);
    sceneCount_ = shown.sceneCount;
    // No return here: messages gathered during Prepare are still to be printed.
    if (!shown.firmwareRead)
        Fail(AboutFile(firmware_, "cannot read the firmware file: " + shown.firmwareError.Reason()));
    // Fail sets the status, so a single message is enough to make it 1, even with the start
    // enabled.
    for (const auto& message : prompts_.Messages())
        Fail(WithPrintableNames(English(message), {project_, firmware_}));
    // Covers a start that was refused without any message.
    if (!shown.startEnabled) status_ = 1;
}

bool TransferJob::WriteOutput(const std::vector<uint8_t>& bytes) {
    int code = 0;
    WriteOptions options;
    // Without a stamp, as when there was no OUT to take one of, the option is passed on empty.
    options.unchangedSince = outBefore_;
    if (WriteFileAtomically(out_, bytes, &code, options)) return true;
    Fail(AboutFile(out_, "cannot write: " + WriteErrorReason(code)));
    return false;
}

int TransferJob::Fail(const std::string& what) {
    // A message of the window may run over several lines; each gets the command's prefix.
    PrintError(command_, what);
    status_ = 1;
    return 1;
}

}  // namespace zeridud::cli
