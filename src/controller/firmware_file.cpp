/*
 * Finds a readable firmware file and holds its head in a fixed-size buffer. LoadFirmwareFile works
 * through the default path, the path remembered for its folder and the user's pick, in that order,
 * and each attempt goes through ReadFirmwareFile. The result is a value of its own; the caller
 * passes its bytes to Store, which makes the buffer's content independent of what it held before.
 */
#include "controller/firmware_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "files/file_io.h"

namespace zeridud {

size_t FirmwareBuffer::Store(std::span<const uint8_t> fileBytes) {
    const size_t n = std::min(fileBytes.size(), bytes_.size());
    // copy_n returns the end of the copied part and fill zeroes from there: after 300 input bytes,
    // offsets 300 to 204799 are zero.
    std::fill(std::copy_n(fileBytes.begin(), n, bytes_.begin()), bytes_.end(), 0);
    return n;
}

std::optional<FirmwareFile> ReadFirmwareFile(const std::string& path, FileReadError* error) {
    FirmwareFile file;
    file.path = path;
    // An oversized file is refused for transfer later; reading more than the buffer holds is
    // pointless. A short read would leave stale buffer bytes posing as firmware: no file at all then.
    auto bytes = ReadFileHead(path, FirmwareBufferSize, file.fileSize, error);
    if (!bytes) return std::nullopt;
    file.bytes = std::move(*bytes);
    return file;
}

std::string AbsoluteFirmwarePath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // On failure the path comes back as given, so callers still have a name to show. Normalising
    // is purely textual and follows no links.
    return ec ? path : absolute.lexically_normal().string();
}

std::optional<FirmwareFile> LoadFirmwareFile(UiPrompts& prompts, const std::string& defaultFile,
                                             FirmwareFileMemory* memory, FileReadError* error,
                                             bool* cancelled) {
    if (cancelled) *cancelled = false;
    FileReadError why;
    // The local `why` is needed even when the caller passes no `error`, because the next steps
    // depend on it.
    if (auto file = ReadFirmwareFile(defaultFile, &why)) return file;
    const std::filesystem::path lookedFor(AbsoluteFirmwarePath(defaultFile));
    const std::string folder = lookedFor.parent_path().string();
    const bool missing = why.kind == FileReadError::CannotOpen && why.code == ENOENT;
    if (missing && memory) {
        // Failing to read the remembered file is silent and leaves `why` describing the default
        // file, which the message box is about to explain.
        const std::string remembered = memory->Recall(folder);
        if (!remembered.empty())
            if (auto file = ReadFirmwareFile(remembered)) return file;
    }
    // Captures `why` by reference, so the second use reports the picked file's failure, not the
    // default file's.
    auto cannotRead = [&](const std::string& path) {
        return SayLines({Say(Said::CannotReadFirmware, {path}), DescribeReadError(why)});
    };
    // The dialog alone would not say which file was looked for, nor where.
    Report before = missing ? Say(Said::FirmwareNotFound, {lookedFor.filename().string(), folder})
                            : cannotRead(defaultFile);
    prompts.ShowMessageBox(SayLines({std::move(before), Say(Said::PickFirmwareNext)}),
                           Say(Said::ErrorCaption));
    // Set before the dialog, so that a cancelled dialog still leaves the default file's reason
    // with the caller.
    if (error) *error = why;
    auto chosen = prompts.AskOpenFile(FirmwareFilter, FirmwareDialogTitle);
    if (!chosen) {
        if (cancelled) *cancelled = true;
        return std::nullopt;
    }
    auto file = ReadFirmwareFile(*chosen, &why);
    if (!file)
        prompts.ShowMessageBox(cannotRead(*chosen), Say(Said::ErrorCaption));
    else if (memory)
        memory->Remember(folder, AbsoluteFirmwarePath(*chosen));
    if (error) *error = why;
    return file;
}

}  // namespace zeridud
