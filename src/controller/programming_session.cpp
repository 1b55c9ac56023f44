/*
 * Turns a project and a firmware file into one consistent set of transfer data, and decides
 * whether it may be sent. Prepare does the work: it reads the file, adds the test program to a
 * copy of the project, compiles the image, collects the refusals and stores the outcome.
 * LoadTransfer, ImageArea and Inputs then hand out copies of what the last Prepare left, so
 * Prepare has to run before them. The mutex guards the buffers, inputs, signature and refusal
 * texts, and it is not held while a dialog or message box is open.
 */
#include "controller/programming_session.h"

#include <optional>
#include <utility>

namespace zeridud {

namespace {

// The cases a transfer cannot be built for, each as one line of the refusal box.
std::vector<Report> TransferRefusals(const std::optional<FirmwareFile>& file, const TransferInputs& in,
                                     const Project& project, int sceneCount, size_t compiledEnd) {
    // Each check adds its own line, so one box can name several problems; an empty list means that
    // none was found here.
    std::vector<Report> lines;
    // Stays false without a file or with a block count of 248 or more, where the page count would
    // wrap: 250 blocks would give 254 pages.
    bool pagesKnown = false;
    if (file) {
        const Report size = SayCount(Said::Bytes, static_cast<int64_t>(file->fileSize));
        if (file->TooLarge()) lines.push_back(Say(Said::FirmwareTooLarge, {size, FirmwareBufferSize}));
        if (in.firmwareBlockCount >= TransferBlockCount) {
            lines.push_back(
                Say(Said::FirmwareBlockCountInvalid, {in.firmwareBlockCount, TransferBlockCount}));
        } else {
            // An empty file passes both length checks below: it leaves the buffer zeroed, which
            // means no firmware blocks and 248 image pages. Otherwise the length must cover the
            // declared records: 2 blocks need 514 + 386 + 384 = 1284 bytes.
            pagesKnown = true;
            // Missing bytes would go out as zeros with valid CRCs: firmware nobody chose.
            if (file->fileSize > 0 && file->fileSize < FirmwareHeaderSize)
                lines.push_back(Say(Said::FirmwareShortOfHeader, {file->path, size, FirmwareHeaderSize}));
            else if (file->fileSize > 0 && file->fileSize < FirmwareBytesNeeded(in.firmwareBlockCount))
                lines.push_back(Say(
                    Said::FirmwareShortOfBlocks,
                    {file->path, size, in.firmwareBlockCount, FirmwareBytesNeeded(in.firmwareBlockCount)}));
        }
    }
    for (size_t i = 0; i < project.programs.size(); ++i) {
        // The image directory holds each count in a single byte, so an overlong program is refused
        // here rather than sent with a wrapped count.
        const size_t count = project.programs[i].scenes.size();
        if (count > static_cast<size_t>(MaxScenesPerProgram))
            lines.push_back(Say(Said::ProgramHasTooManyScenes, {i + 1, count, MaxScenesPerProgram}));
    }
    // Only with a usable block count is there an image area to measure.
    const size_t room = static_cast<size_t>(in.imagePageCount) * ImagePageSize;
    // With 10 pages the room is 2560 bytes: 48 scenes end at 2528 and fit with the 8 trailer
    // bytes, while 49 end at 2580 and do not. A scene count of 0, from an empty or an overflowing
    // show, is reported elsewhere.
    if (pagesKnown && sceneCount > 0 && compiledEnd + ImageTrailerSize > room)
        lines.push_back(
            Say(Said::ShowDoesNotFitFirmware, {sceneCount, SceneRecordsThatFit(in.imagePageCount)}));
    return lines;
}

// Why Start stays off, in a line that fits beside it; the refusal box has said the rest.
Report StartRefusalText(const std::optional<FirmwareFile>& file, bool cancelled, bool overCapacity,
                        int scenesNeeded, int sceneCount, const std::vector<Report>& refusals) {
    if (!file) return Say(cancelled ? Said::NoFirmwareChosen : Said::FirmwareNotRead);
    // Tested before the zero count, because an overflowing compilation also returns 0 scenes and
    // would otherwise be reported as an empty show.
    if (overCapacity) return Say(Said::TooManyScenesForController, {scenesNeeded, ControllerSceneCapacity});
    if (sceneCount == 0) return Say(Said::NoScenesToWrite);
    return SayLines(refusals);
}

}  // namespace

Report SceneSplitText(int userScenes, int testScenes) {
    return Say(Said::SceneSplit,
               {SayCount(Said::UserScenes, userScenes), SayCount(Said::TestScenes, testScenes)});
}

Report ProgrammedMessage(int userScenes, int testScenes) {
    if (testScenes == 0) return SayCount(Said::Programmed, userScenes);
    return SayCount(Said::ProgrammedWithSplit, userScenes + testScenes,
                    {SceneSplitText(userScenes, testScenes)});
}

// The prompts are kept by reference and must outlive the session.
ProgrammingSession::ProgrammingSession(UiPrompts& prompts, std::string defaultFirmware, FirmwareSource source)
    : prompts_(prompts), defaultFirmware_(std::move(defaultFirmware)), firmwareSource_(source) {}

// Works in three parts: reading the file and building the project without the lock, replacing the
// shared state under it, and showing the boxes once it is released.
ProgrammingSession::ShowResult ProgrammingSession::Prepare(const Project& userProject) {
    // The file (and its dialog) outside the lock: the writer must not wait for the user.
    ShowResult result;
    bool cancelled = false;
    const std::optional<FirmwareFile> file =
        firmwareSource_ == FirmwareSource::DefaultOnly
            ? ReadFirmwareFile(defaultFirmware_, &result.firmwareError)
            : LoadFirmwareFile(prompts_, defaultFirmware_, firmwareMemory_, &result.firmwareError,
                               &cancelled);
    // Programming sends the test program but changes nothing the user would have to save.
    Project project = userProject;
    // Replaces whatever the copy had in slot 30, so the user's scene count below covers the other
    // slots only.
    BuildTestProgram(project);
    // Counted from the project itself, because CompileShowImage returns 0 on overflow and the
    // messages need the real number.
    int scenesNeeded = 0;
    for (const auto& program : project.programs) scenesNeeded += static_cast<int>(program.scenes.size());
    result.testScenes = static_cast<int>(project.programs[TestProgramSlot].scenes.size());
    result.userScenes = scenesNeeded - result.testScenes;
    result.sceneSplit = SceneSplitText(result.userScenes, result.testScenes);
    preparedTestScenes_ = result.testScenes;

    result.firmwareRead = file.has_value();
    if (file) {
        result.firmwarePath = AbsoluteFirmwarePath(file->path);
        result.firmwareSize = file->fileSize;
    }
    bool overCapacity = false;
    std::vector<Report> refusals;
    {
        std::lock_guard lock(mutex_);
        // Without a file the buffer keeps its former content, and the inputs below are derived
        // from that; the missing file alone keeps Start off.
        if (file) firmware_.Store(file->bytes);
        TransferInputs in;
        in.upgByte273 = firmware_.UpgByte273();
        in.upgByte274 = firmware_.UpgByte274();
        in.upgByte280 = firmware_.UpgByte280();
        in.upgByte281 = firmware_.UpgByte281();
        in.firmwareBlockCount = firmware_.FirmwareBlockCount();
        in.imagePageCount = ImagePageCountFor(in.firmwareBlockCount);

        // Compiling has to come before the capacity test, the refusals and the checksum, which all
        // depend on what it wrote.
        result.sceneCount = image_.CompileShowImage(project);
        overCapacity = image_.CompiledEnd() > ShowImageCapacityEnd;
        refusals = TransferRefusals(file, in, project, result.sceneCount, image_.CompiledEnd());
        // A rejected signature setting counts as a refusal like the others, so it both keeps Start
        // off and appears in the box.
        if (!signatureRefusal_.Empty()) refusals.push_back(signatureRefusal_);
        image_.ComputeImageChecksum(in.imagePageCount);
        in.imageChecksum = image_.ImageChecksum();
        in.signature = signature_;
        inputs_ = in;

        // The count is also 0 after an overflow, so a show that is too large fails this test even
        // with no refusal listed.
        result.startEnabled =
            file && result.sceneCount > 0 && result.sceneCount <= ControllerSceneCapacity && refusals.empty();
        result.startRefusal =
            result.startEnabled
                ? Report()
                : StartRefusalText(file, cancelled, overCapacity, scenesNeeded, result.sceneCount, refusals);
        startRefusal_ = result.startRefusal;
        startEnabled_ = result.startEnabled;
    }

    // Overflow gets a box of its own because TransferRefusals does not list it; both boxes can
    // appear in one call.
    if (overCapacity)
        prompts_.ShowMessageBox(SayLines({Say(Said::NoMemory), SayCount(Said::ShowTooLarge, scenesNeeded,
                                                                        {ControllerSceneCapacity})}),
                                Say(Said::ErrorCaption));
    if (!refusals.empty()) {
        // Added after the start refusal was composed, so this closing line appears in the box but
        // not beside Start.
        refusals.push_back(Say(Said::ProgrammingImpossible));
        result.refusal = SayLines(std::move(refusals));
        prompts_.ShowMessageBox(result.refusal, Say(Said::ErrorCaption));
    }
    result.label = Say(Said::ScenesWritten, {result.sceneCount, ControllerSceneCapacity});
    return result;
}

Report ProgrammingSession::StartRefusal() const {
    std::lock_guard lock(mutex_);
    return startRefusal_;
}

int ProgrammingSession::MemoryBarWidth(int panelWidth, int sceneCount) {
    // Multiplies before dividing to keep the fraction: 393 of 786 scenes on a 300-pixel panel give
    // 150, where dividing first would give 0.
    return panelWidth * sceneCount / ControllerSceneCapacity;
}

void ProgrammingSession::SetFrameSignature(const FrameSignatureBytes& signature) {
    std::lock_guard lock(mutex_);
    signature_ = signature;
}

void ProgrammingSession::UseFrameSignatureSetting(const std::string& text) {
    FrameSignatureBytes signature = DefaultFrameSignature;
    std::string error;
    // A failed parse leaves the default in `signature`; it is stored, but the refusal set with it
    // keeps the next Prepare from enabling Start.
    const bool ok = text.empty() || ParseFrameSignature(text, signature, error);
    std::lock_guard lock(mutex_);
    signature_ = signature;
    signatureRefusal_ = ok ? Report() : Say(Said::FrameSignatureSettingInvalid, {text});
}

FrameSignatureBytes ProgrammingSession::FrameSignature() const {
    std::lock_guard lock(mutex_);
    return signature_;
}

bool ProgrammingSession::LoadTransfer(TransferBlocks& blocks) const {
    std::lock_guard lock(mutex_);
    if (!startEnabled_) return false;
    // All three copies are made under one lock, so firmware, image and inputs stem from the same
    // Prepare.
    blocks.firmware = firmware_;
    blocks.image = image_;
    blocks.inputs = inputs_;
    blocks.Restart();
    return true;
}

std::vector<uint8_t> ProgrammingSession::ImageArea() const {
    std::lock_guard lock(mutex_);
    const TransferInputs& in = inputs_;
    const size_t size = static_cast<size_t>(in.imagePageCount) * ImagePageSize;
    // The page count is a byte, so at most 255 * 256 = 65280 bytes are read, well inside the
    // 102400-byte store.
    std::vector<uint8_t> area(image_.Data(), image_.Data() + size);
    // With 0 pages the area is empty and there is no place for a trailer; stepping back 8 bytes
    // from its end would leave the vector.
    if (size >= ImageTrailerSize) {
        const auto trailer = ImageTrailer(in.upgByte280, in.upgByte281, in.firmwareBlockCount,
                                          in.imageChecksum, in.imagePageCount);
        std::copy(trailer.begin(), trailer.end(), area.end() - ImageTrailerSize);
    }
    return area;
}

TransferInputs ProgrammingSession::Inputs() const {
    std::lock_guard lock(mutex_);
    return inputs_;
}

}  // namespace zeridud
