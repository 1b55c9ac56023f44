#include "controller/programming_session.h"

#include <optional>
#include <utility>

#include "model/polish_plural.h"

namespace zeridud {

namespace {

constexpr const char* NoMemoryText = "Brak Pamięci";
constexpr const char* ErrorCaption = "Error";

// The cases a transfer cannot be built for, each as one line of the refusal box.
std::vector<std::string> TransferRefusals(const std::optional<FirmwareFile>& file, const TransferInputs& in,
                                          const Project& project, int sceneCount, size_t compiledEnd) {
    std::vector<std::string> lines;
    bool pagesKnown = false;
    if (file) {
        if (file->TooLarge())
            lines.push_back("Plik firmware jest za duży: " + std::to_string(file->fileSize) +
                            " bajtów (najwyżej " + std::to_string(FirmwareBufferSize) + ").");
        const std::string size = std::to_string(file->fileSize);
        if (in.firmwareBlockCount >= TransferBlockCount) {
            lines.push_back("Plik firmware jest nieprawidłowy: liczba bloków firmware (" +
                            std::to_string(in.firmwareBlockCount) + ") musi być mniejsza niż " +
                            std::to_string(TransferBlockCount) + ".");
        } else {
            pagesKnown = true;
            // Missing bytes would go out as zeros with valid CRCs: firmware nobody chose.
            if (file->fileSize > 0 && file->fileSize < FirmwareHeaderSize)
                lines.push_back("Plik firmware „" + file->path + "” jest niekompletny: ma " + size +
                                " bajtów, a sam nagłówek wymaga " + std::to_string(FirmwareHeaderSize) + ".");
            else if (file->fileSize > 0 && file->fileSize < FirmwareBytesNeeded(in.firmwareBlockCount))
                lines.push_back("Plik firmware „" + file->path + "” jest niekompletny: ma " + size +
                                " bajtów, a " + std::to_string(in.firmwareBlockCount) +
                                " bloków firmware z nagłówka wymaga " +
                                std::to_string(FirmwareBytesNeeded(in.firmwareBlockCount)) + ".");
        }
    }
    for (size_t i = 0; i < project.programs.size(); ++i) {
        const size_t count = project.programs[i].scenes.size();
        if (count > static_cast<size_t>(MaxScenesPerProgram))
            lines.push_back("Program " + std::to_string(i + 1) + " ma za dużo scen (" +
                            std::to_string(count) + "); jeden program może mieć najwyżej " +
                            std::to_string(MaxScenesPerProgram) + " scen.");
    }
    // Only with a usable block count is there an image area to measure.
    const size_t room = static_cast<size_t>(in.imagePageCount) * ImagePageSize;
    if (pagesKnown && sceneCount > 0 && compiledEnd + ImageTrailerSize > room)
        lines.push_back("Pokaz nie mieści się w pamięci sterownika przy tym pliku firmware. Liczba scen: " +
                        std::to_string(sceneCount) +
                        ", miejsce na: " + std::to_string(SceneRecordsThatFit(in.imagePageCount)) + ".");
    return lines;
}

// Why Start stays off, in a line that fits beside it; the refusal box has said the rest.
std::string StartRefusalText(const std::optional<FirmwareFile>& file, bool cancelled, bool overCapacity,
                             int scenesNeeded, int sceneCount, const std::vector<std::string>& refusals) {
    if (!file) return cancelled ? "Nie wybrano pliku firmware." : "Nie odczytano pliku firmware.";
    if (overCapacity)
        return "Za dużo scen: " + std::to_string(scenesNeeded) + ", sterownik mieści " +
               std::to_string(ControllerSceneCapacity) + ".";
    if (sceneCount == 0) return "Brak scen do zapisania.";
    std::string text;
    for (const auto& line : refusals) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

std::string SceneSplitText(int userScenes, int testScenes) {
    return CountOf(userScenes, "scena", "sceny", "scen") + " użytkownika + " +
           CountOf(testScenes, "scena", "sceny", "scen") + " programu testowego";
}

std::string ProgrammedMessage(int userScenes, int testScenes) {
    std::string message =
        "Sterownik zaprogramowany: " + CountOf(userScenes + testScenes, "scena", "sceny", "scen");
    if (testScenes > 0) message += " (" + SceneSplitText(userScenes, testScenes) + ")";
    return message + ".";
}

ProgrammingSession::ProgrammingSession(UiPrompts& prompts, std::string defaultFirmware, FirmwareSource source)
    : prompts_(prompts), defaultFirmware_(std::move(defaultFirmware)), firmwareSource_(source) {}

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
    BuildTestProgram(project);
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
    std::vector<std::string> refusals;
    {
        std::lock_guard lock(mutex_);
        if (file) firmware_.Store(file->bytes);
        TransferInputs in;
        in.upgByte273 = firmware_.UpgByte273();
        in.upgByte274 = firmware_.UpgByte274();
        in.upgByte280 = firmware_.UpgByte280();
        in.upgByte281 = firmware_.UpgByte281();
        in.firmwareBlockCount = firmware_.FirmwareBlockCount();
        in.imagePageCount = ImagePageCountFor(in.firmwareBlockCount);

        result.sceneCount = image_.CompileShowImage(project);
        overCapacity = image_.CompiledEnd() > ShowImageCapacityEnd;
        refusals = TransferRefusals(file, in, project, result.sceneCount, image_.CompiledEnd());
        if (!signatureRefusal_.empty()) refusals.push_back(signatureRefusal_);
        image_.ComputeImageChecksum(in.imagePageCount);
        in.imageChecksum = image_.ImageChecksum();
        in.signature = signature_;
        inputs_ = in;

        result.startEnabled =
            file && result.sceneCount > 0 && result.sceneCount <= ControllerSceneCapacity && refusals.empty();
        result.startRefusal =
            result.startEnabled
                ? std::string()
                : StartRefusalText(file, cancelled, overCapacity, scenesNeeded, result.sceneCount, refusals);
        startRefusal_ = result.startRefusal;
        startEnabled_ = result.startEnabled;
    }

    if (overCapacity)
        prompts_.ShowMessageBox(std::string(NoMemoryText) + "\nPokaz ma " + std::to_string(scenesNeeded) +
                                    " scen, sterownik mieści " + std::to_string(ControllerSceneCapacity) +
                                    ".",
                                ErrorCaption);
    if (!refusals.empty()) {
        for (const auto& line : refusals) result.refusal += line + "\n";
        result.refusal += "Programowanie sterownika jest niemożliwe.";
        prompts_.ShowMessageBox(result.refusal, ErrorCaption);
    }
    result.label = "Zapisanych " + std::to_string(result.sceneCount) + " z " +
                   std::to_string(ControllerSceneCapacity) + " scen";
    return result;
}

std::string ProgrammingSession::StartRefusal() const {
    std::lock_guard lock(mutex_);
    return startRefusal_;
}

int ProgrammingSession::MemoryBarWidth(int panelWidth, int sceneCount) {
    return panelWidth * sceneCount / ControllerSceneCapacity;
}

void ProgrammingSession::SetFrameSignature(const FrameSignatureBytes& signature) {
    std::lock_guard lock(mutex_);
    signature_ = signature;
}

void ProgrammingSession::UseFrameSignatureSetting(const std::string& text) {
    FrameSignatureBytes signature = DefaultFrameSignature;
    std::string error;
    const bool ok = text.empty() || ParseFrameSignature(text, signature, error);
    std::lock_guard lock(mutex_);
    signature_ = signature;
    signatureRefusal_ = ok ? std::string()
                           : "Ustawienie frameSignature w pliku ustawień jest nieprawidłowe: „" + text +
                                 "”. Sygnatura bloków to 32 cyfry szesnastkowe (16 bajtów) z opisu firmware "
                                 "sterownika.";
}

FrameSignatureBytes ProgrammingSession::FrameSignature() const {
    std::lock_guard lock(mutex_);
    return signature_;
}

bool ProgrammingSession::LoadTransfer(TransferBlocks& blocks) const {
    std::lock_guard lock(mutex_);
    if (!startEnabled_) return false;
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
    std::vector<uint8_t> area(image_.Data(), image_.Data() + size);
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
