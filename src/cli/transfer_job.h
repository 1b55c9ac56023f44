#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controller/programming_session.h"
#include "files/file_io.h"
#include "platform/scripted_prompts.h"

namespace zeridud::cli {

// What `image`, `blocks` and `program` share: the arguments PROJECT --firmware FILE.upg --out OUT,
// the project and a transfer prepared exactly as showing the programming window prepares it, with
// FILE.upg in place of the default firmware file and no dialog to fall back on.
class TransferJob {
public:
    enum class Output : uint8_t { File, None };
    enum class Signature : uint8_t { Fixed, Option };

    // Does all of it; prints on stderr why it failed (the window's own messages included). OUT that is
    // the project or the firmware file is refused before anything is read. With
    // Output::None there is no --out; with Signature::Option, --frame-signature HEX may set the
    // blocks' signature.
    TransferJob(const char* command, const std::vector<std::string>& args, Output output = Output::File,
                Signature signature = Signature::Fixed);

    // 0 when a transfer may start, otherwise the exit status.
    int Status() const { return status_; }
    int SceneCount() const { return sceneCount_; }
    const std::string& ProjectPath() const { return project_; }
    const std::string& FirmwarePath() const { return firmware_; }
    ProgrammingSession& Session() { return *session_; }

    // Writes OUT as a whole or not at all; prints the reason and returns false when that fails.
    bool WriteOutput(const std::vector<uint8_t>& bytes);

private:
    int Fail(const std::string& what);

    const char* command_;
    std::string project_;
    std::string firmware_;
    std::string out_;
    std::optional<FileStamp> outBefore_;  // OUT as the command found it: only that is replaced
    ScriptedPrompts prompts_;
    std::optional<ProgrammingSession> session_;
    int sceneCount_ = 0;
    int status_ = 0;
};

}  // namespace zeridud::cli
