#include "controller/firmware_file.h"

#include <algorithm>
#include <fstream>

namespace zeridud {

size_t FirmwareBuffer::Store(std::span<const uint8_t> fileBytes) {
    const size_t n = std::min(fileBytes.size(), bytes_.size());
    std::fill(std::copy_n(fileBytes.begin(), n, bytes_.begin()), bytes_.end(), 0);
    return n;
}

std::optional<FirmwareFile> ReadFirmwareFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || !in) return std::nullopt;  // e.g. a directory
    in.seekg(0, std::ios::beg);

    FirmwareFile file;
    file.path = path;
    file.fileSize = static_cast<uint64_t>(size);
    // An oversized file is refused for transfer later; reading more than the buffer holds is pointless.
    file.bytes.resize(static_cast<size_t>(std::min<uint64_t>(file.fileSize, FirmwareBufferSize)));
    in.read(reinterpret_cast<char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    // A short read would leave stale buffer bytes posing as firmware: treat it as no file at all.
    if (in.gcount() != static_cast<std::streamsize>(file.bytes.size())) return std::nullopt;
    return file;
}

std::optional<FirmwareFile> LoadFirmwareFile(UiPrompts& prompts, const std::string& defaultFile) {
    if (auto file = ReadFirmwareFile(defaultFile)) return file;
    if (auto chosen = prompts.AskOpenFile(FirmwareFilter)) return ReadFirmwareFile(*chosen);
    return std::nullopt;
}

}  // namespace zeridud
