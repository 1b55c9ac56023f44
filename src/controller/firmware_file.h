#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/file_io.h"
#include "platform/ui_prompts.h"

namespace zeridud {

inline constexpr size_t FirmwareBufferSize = 204800;
inline constexpr const char* DefaultFirmwareFileName = "orx-dmx_firmware.upg";
inline const Report FirmwareFilter = Say(Said::FirmwareFilter);
inline const Report FirmwareDialogTitle = Say(Said::FirmwareDialogTitle);

// Where the header bytes and the firmware records sit in a firmware file.
inline constexpr size_t UpgByte273Offset = 273;
inline constexpr size_t UpgByte274Offset = 274;
inline constexpr size_t UpgByte280Offset = 280;
inline constexpr size_t UpgByte281Offset = 281;
inline constexpr size_t FirmwareBlockCountOffset = 282;
inline constexpr size_t FirmwareRecordsOffset = 514;
inline constexpr size_t FirmwareRecordDataSize = 384;
inline constexpr size_t FirmwareRecordStride = 386;  // 384 data bytes and 2 tail bytes nobody checks

// A transfer is always 248 blocks: the firmware records, then the show-image pages.
inline constexpr int TransferBlockCount = 248;

// Bytes a firmware file must have for its header (through the block count) and for the data of the
// `blockCount` records it declares; the last record's two tail bytes are never sent.
inline constexpr size_t FirmwareHeaderSize = FirmwareBlockCountOffset + 1;
inline constexpr size_t FirmwareBytesNeeded(uint8_t blockCount) {
    return blockCount == 0
               ? FirmwareHeaderSize
               : FirmwareRecordsOffset + (blockCount - 1u) * FirmwareRecordStride + FirmwareRecordDataSize;
}

// The loaded firmware file. Every load starts from zeros, so no byte of an earlier file can reach a
// transfer: an empty file means no firmware blocks, as in a fresh run.
class FirmwareBuffer {
public:
    FirmwareBuffer() : bytes_(FirmwareBufferSize, 0) {}

    // Copies at most FirmwareBufferSize bytes; returns how many were copied.
    size_t Store(std::span<const uint8_t> fileBytes);

    uint8_t operator[](size_t offset) const { return bytes_[offset]; }
    const uint8_t* Data() const { return bytes_.data(); }

    uint8_t UpgByte273() const { return bytes_[UpgByte273Offset]; }
    uint8_t UpgByte274() const { return bytes_[UpgByte274Offset]; }
    uint8_t UpgByte280() const { return bytes_[UpgByte280Offset]; }
    uint8_t UpgByte281() const { return bytes_[UpgByte281Offset]; }
    uint8_t FirmwareBlockCount() const { return bytes_[FirmwareBlockCountOffset]; }

private:
    std::vector<uint8_t> bytes_;
};

// Show-image pages that follow the firmware blocks: (248 - firmwareBlockCount) mod 256. A count of
// 248 or more gives 0 or a number beyond the 248 blocks; such a file cannot be sent.
inline uint8_t ImagePageCountFor(uint8_t firmwareBlockCount) {
    return static_cast<uint8_t>(TransferBlockCount - firmwareBlockCount);
}

struct FirmwareFile {
    std::string path;
    uint64_t fileSize = 0;       // the whole file on disk
    std::vector<uint8_t> bytes;  // its first FirmwareBufferSize bytes at most
    bool TooLarge() const { return fileSize > FirmwareBufferSize; }
};

// Reads the first FirmwareBufferSize bytes of one firmware file and notes its whole size, without
// reading the rest. No value when the file cannot be opened, is not a regular file (a FIFO is never
// waited for) or ends early; `error` then says why.
std::optional<FirmwareFile> ReadFirmwareFile(const std::string& path, FileReadError* error = nullptr);

// The firmware file last picked in the dialog for a folder without a default file, kept from one run
// of the editor to the next: a venue whose file has another name is not asked for it every time.
class FirmwareFileMemory {
public:
    virtual ~FirmwareFileMemory() = default;
    // Empty when nothing is known for `folder` (an absolute path).
    virtual std::string Recall(const std::string& folder) = 0;
    virtual void Remember(const std::string& folder, const std::string& file) = 0;
};

// Reads the default firmware file; when there is none, the file `memory` knows for its folder if that
// still reads; otherwise the one picked in the open dialog, which `memory` then keeps for the folder.
// The dialog never comes unexplained: a missing default file is named with the folder it was looked
// for in, one that is there but cannot be read (a folder, a FIFO, a link loop, no permission) with the
// reason, and so is a picked file that cannot be read. No value when nothing was read; `error` then
// says why the last file tried was not, and `cancelled` whether the user closed the dialog without a
// file. The caller stores the bytes into its FirmwareBuffer; this part may show a dialog, so it never
// runs under a lock that the writer takes.
std::optional<FirmwareFile> LoadFirmwareFile(UiPrompts& prompts, const std::string& defaultFile,
                                             FirmwareFileMemory* memory = nullptr,
                                             FileReadError* error = nullptr, bool* cancelled = nullptr);

// The absolute, normalised form of `path`, for messages and for the firmware memory's keys.
std::string AbsoluteFirmwarePath(const std::string& path);

}  // namespace zeridud
