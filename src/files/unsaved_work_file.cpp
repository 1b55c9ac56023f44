/*
 * Turns an editor's unsaved work into one self-contained run of bytes and back, and names the file
 * that holds it. Encoding writes the magic text, the version, the time, two texts, the project
 * and, behind a flag byte, the program edits; decoding reads them in that same order, so a change
 * to one side needs the same change in the other. Decoding is all or nothing: a failed check gives
 * nullopt, never a partly filled result.
 */
#include "files/unsaved_work_file.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "files/fnv1a.h"
#include "files/le_bytes.h"
#include "files/posix_file.h"
#include "files/project_file.h"

namespace zeridud {

namespace {

constexpr std::string_view Magic = "zeridud unsaved work\n";
constexpr uint32_t Version = 1;

// Blocks are a 32-bit byte count and then the bytes, so a block must stay below 4 GiB. An empty
// one is just the count 0.
void AppendBlock(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
    AppendU32(out, static_cast<uint32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void AppendText(std::vector<uint8_t>& out, const std::string& text) {
    AppendBlock(out, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

bool ReadBlock(ByteReader& in, std::vector<uint8_t>& out) {
    uint32_t size = 0;
    // The size is checked against what is left before the resize, so a damaged count cannot ask
    // for up to 4 GiB of memory.
    if (!in.ReadU32(size) || size > in.Remaining()) return false;
    out.resize(size);
    return in.ReadBytes(out);
}

bool ReadText(ByteReader& in, std::string& text) {
    std::vector<uint8_t> bytes;
    if (!ReadBlock(in, bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeUnsavedWork(const UnsavedWork& work) {
    std::vector<uint8_t> out(Magic.begin(), Magic.end());
    AppendU32(out, Version);
    // Goes through unsigned so that the shift is plain: -1 becomes two halves of 0xFFFFFFFF, which
    // decoding joins into -1 again.
    const auto madeAt = static_cast<uint64_t>(work.madeAt);
    AppendU32(out, static_cast<uint32_t>(madeAt));
    AppendU32(out, static_cast<uint32_t>(madeAt >> 32));
    AppendText(out, work.workingFile);
    AppendText(out, work.projectFileName);
    out.push_back(work.projectModified ? 1 : 0);
    AppendBlock(out, EncodeProject(work.project));
    out.push_back(work.programEdits ? 1 : 0);
    if (work.programEdits) {
        AppendU32(out, static_cast<uint32_t>(work.programEdits->program));
        AppendU32(out, work.programEdits->sceneIndex);
        AppendBlock(out, EncodeProgram(Program{work.programEdits->scenes}));
    }
    return out;
}

std::optional<UnsavedWork> DecodeUnsavedWork(std::span<const uint8_t> bytes) {
    if (bytes.size() < Magic.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), Magic.size()) != Magic)
        return std::nullopt;
    ByteReader in(bytes.subspan(Magic.size()));
    UnsavedWork work;
    uint32_t version = 0;
    uint32_t low = 0;
    uint32_t high = 0;
    uint8_t modified = 0;
    uint8_t hasEdits = 0;
    std::vector<uint8_t> block;
    if (!in.ReadU32(version) || version != Version || !in.ReadU32(low) || !in.ReadU32(high) ||
        !ReadText(in, work.workingFile) || !ReadText(in, work.projectFileName) || !in.ReadU8(modified) ||
        modified > 1 || !ReadBlock(in, block))
        return std::nullopt;
    work.madeAt = static_cast<int64_t>(uint64_t{high} << 32 | low);
    work.projectModified = modified == 1;
    // Only what this program writes: the project files' readers pass over bytes after the last
    // record, which a copy of ours never holds.
    auto project = DecodeProject(block);
    if (!project || EncodeProject(*project) != block || !in.ReadU8(hasEdits) || hasEdits > 1)
        return std::nullopt;
    work.project = std::move(*project);
    if (hasEdits == 1) {
        ProgramEdits edits;
        uint32_t program = 0;
        // Compared unsigned, before the cast to int32_t: a stored -1 reads as 4294967295 and is
        // refused.
        if (!in.ReadU32(program) || program >= static_cast<uint32_t>(ProgramSlotCount) ||
            !in.ReadU32(edits.sceneIndex) || !ReadBlock(in, block))
            return std::nullopt;
        auto scenes = DecodeProgram(block);
        // The index must name a scene that exists: with 3 scenes, 2 passes and 3 is refused.
        if (!scenes || EncodeProgram(*scenes) != block || scenes->scenes.empty() ||
            edits.sceneIndex >= scenes->scenes.size())
            return std::nullopt;
        edits.program = static_cast<int32_t>(program);
        edits.scenes = std::move(scenes->scenes);
        work.programEdits = std::move(edits);
    }
    if (in.Remaining() != 0) return std::nullopt;
    return work;
}

std::string AbsoluteWorkingFile(const std::string& path) { return posix::CanonicalName(path); }

std::string UnsavedWorkFileName(const std::string& folder, const std::string& workingFile) {
    // A stable name, not a secret.
    const uint64_t hash = Fnv1a(workingFile);
    // The name takes 8 + 16 + 8 = 32 characters and the closing zero, 33 of the 40 bytes.
    char name[40];
    std::snprintf(name, sizeof name, "unsaved-%016llx.zeridud", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace zeridud
