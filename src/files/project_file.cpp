#include "files/project_file.h"

#include "files/file_io.h"

namespace zeridud {

namespace {

constexpr const char* ErrorCaption = "Error";

void ReportDecodeFailure(UiPrompts& prompts, const std::string& path, const DecodeError& error,
                         const char* versionText) {
    if (error.wrongVersion)
        prompts.ShowMessageBox(versionText, ErrorCaption);
    else
        prompts.ShowMessageBox("Plik „" + path + "” jest uszkodzony lub niekompletny.\n" + error.what,
                               ErrorCaption);
}

// Writes a file the user chose and tells the user when that fails: keeping quiet would let them
// believe their work was saved.
SaveResult WriteUserFile(UiPrompts& prompts, const std::string& path, const std::vector<uint8_t>& bytes) {
    int code = 0;
    if (WriteFileAtomically(path, bytes, &code)) return SaveResult::Written;
    prompts.ShowMessageBox("Nie udało się zapisać pliku „" + path + "”.\n" + DescribeWriteError(code),
                           ErrorCaption);
    return SaveResult::Failed;
}

bool IsSlot(int slot) { return slot >= 0 && slot < ProgramSlotCount; }

}  // namespace

namespace {

bool LoadFrom(Project& project, const std::string& path, bool userFile, bool reportUnreadable,
              UiPrompts& prompts, std::string& projectFileName, const std::string& workingFile) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        if (reportUnreadable)
            prompts.ShowMessageBox("Nie można otworzyć pliku „" + path + "”.", ErrorCaption);
        return false;
    }
    DecodeError error;
    auto loaded = DecodeProject(*bytes, error);
    if (!loaded) {
        ReportDecodeFailure(prompts, path, error, "Niezgodność wersji.");
        return false;
    }
    project = std::move(*loaded);
    if (userFile) projectFileName = path;
    SaveProject(project, false, prompts, projectFileName, workingFile);
    return true;
}

}  // namespace

bool LoadProject(Project& project, bool askFile, UiPrompts& prompts, std::string& projectFileName,
                 const std::string& workingFile) {
    std::optional<std::string> chosen;
    if (askFile) chosen = prompts.AskOpenFile(ProjectFilter);
    // A file that cannot be read is passed over in silence.
    return LoadFrom(project, chosen ? *chosen : workingFile, chosen.has_value(), false, prompts,
                    projectFileName, workingFile);
}

bool LoadProjectFile(Project& project, const std::string& path, UiPrompts& prompts,
                     std::string& projectFileName, const std::string& workingFile) {
    return LoadFrom(project, path, true, true, prompts, projectFileName, workingFile);
}

SaveResult SaveProject(const Project& project, bool toUserFile, UiPrompts& prompts,
                       std::string& projectFileName, const std::string& workingFile) {
    if (!toUserFile)  // the working file is a mirror; its failures stay silent
        return WriteFileAtomically(workingFile, EncodeProject(project)) ? SaveResult::Written
                                                                        : SaveResult::Failed;

    std::string path = projectFileName;
    if (path.empty()) {
        auto chosen = prompts.AskSaveFile(ProjectFilter);
        if (!chosen) return SaveResult::Cancelled;
        path = *chosen;
    }
    SaveResult result = WriteUserFile(prompts, path, EncodeProject(project));
    // Only a name that holds the project becomes the project's name; otherwise the next "Zapisz"
    // asks again instead of failing on the same name without a dialog.
    if (result == SaveResult::Written) projectFileName = path;
    return result;
}

SaveResult ExportProgram(const Project& project, int slot, UiPrompts& prompts) {
    if (!IsSlot(slot)) return SaveResult::Failed;
    auto chosen = prompts.AskSaveFile(ProgramFilter);
    if (!chosen) return SaveResult::Cancelled;
    return WriteUserFile(prompts, *chosen, EncodeProgram(project.programs[static_cast<size_t>(slot)]));
}

bool ImportProgram(Project& project, int slot, UiPrompts& prompts) {
    if (!IsSlot(slot)) return false;
    auto chosen = prompts.AskOpenFile(ProgramFilter);
    if (!chosen) return false;
    auto bytes = ReadFileBytes(*chosen);
    if (!bytes) return false;
    DecodeError error;
    auto program = DecodeProgram(*bytes, error);
    if (!program) {
        ReportDecodeFailure(prompts, *chosen, error, "Zła wersja pliku");
        return false;
    }
    project.programs[static_cast<size_t>(slot)] = std::move(*program);
    return true;
}

}  // namespace zeridud
