/*
 * Turns projects and single programs into little-endian bytes and back, and tells show files apart
 * by extension and size limit. The encoders add up the size first, then append field by field; the
 * decoders read the same fields in the same order through one ByteReader, so both sides must
 * change together. Each count or name length is checked against the bytes left, less the least
 * that later records need, before memory is sized by it. Failures travel in a DecodeError, of
 * which the Report overloads pass on only the text.
 */
#include <algorithm>
#include <cctype>

#include "files/le_bytes.h"
#include "files/project_file.h"

namespace zeridud {

namespace {

// These sizes are 64-bit so that a 32-bit count from a file, multiplied by one of them, is
// computed in 64 bits and does not wrap past the checks below.
constexpr uint64_t SceneRecordSize = 4 + 1 + ChannelCount;
constexpr uint64_t FixtureFixedSize = 4 + 4 * 4;  // name length and the four numbers
constexpr uint64_t ProgramCountSize = 4;

Report Bytes(uint64_t n) { return SayCount(Said::Bytes, static_cast<int64_t>(n)); }

void AppendScenes(std::vector<uint8_t>& out, const Program& program) {
    AppendU32(out, static_cast<uint32_t>(program.scenes.size()));
    for (const auto& scene : program.scenes) {
        AppendU32(out, scene.time);
        out.push_back(scene.fade);
        out.insert(out.end(), scene.channels.begin(), scene.channels.end());
    }
}

size_t ProgramRecordSize(const Program& program) { return 4 + program.scenes.size() * SceneRecordSize; }

// Reads the version and fills `error` when it is missing or not ours.
bool ReadVersion(ByteReader& in, DecodeError& error, Said versionText) {
    uint32_t version = 0;
    if (!in.ReadU32(version)) {
        // A failed read leaves the position alone, so this reports the 0 to 3 bytes that were
        // there.
        error.what = Say(Said::FileHasNoVersion, {Bytes(in.Remaining())});
        return false;
    }
    if (version != FileFormatVersion) {
        error.wrongVersion = true;
        error.what = Say(Said::VersionInFile, {Say(versionText), version, FileFormatVersion});
        return false;
    }
    return true;
}

// Reads one program record. `reserveAfter` bytes must stay for the records that follow, so that a
// count is refused before anything is reserved for it.
bool ReadScenes(ByteReader& in, Program& program, uint64_t reserveAfter, const Report& where,
                DecodeError& error) {
    uint32_t count = 0;
    if (!in.ReadU32(count)) {
        error.what = Say(Said::EndsBeforeSceneCount, {where});
        return false;
    }
    // Held at zero because the unsigned difference would otherwise wrap to a huge room when fewer
    // bytes are left than reserved.
    uint64_t room = in.Remaining() > reserveAfter ? in.Remaining() - reserveAfter : 0;
    if (count * SceneRecordSize > room) {
        error.what = Say(Said::TooManyScenes, {where, count, Bytes(in.Remaining())});
        return false;
    }
    program.scenes.resize(count);
    // The check above has counted the bytes of all records, so these reads are not tested one by
    // one.
    for (auto& scene : program.scenes) {
        in.ReadU32(scene.time);
        in.ReadU8(scene.fade);
        in.ReadBytes(scene.channels);
    }
    return true;
}

bool ReadFixture(ByteReader& in, Fixture& device, uint64_t reserveAfter, const Report& where,
                 DecodeError& error) {
    uint32_t length = 0;
    if (!in.ReadU32(length)) {
        error.what = Say(Said::EndsBeforeNameLength, {where});
        return false;
    }
    // The length field is already read, hence the 4 taken off: a name of 5 units needs 10 + 20 - 4
    // = 26 bytes, plus the reserve.
    uint64_t needed = 2ull * length + FixtureFixedSize - 4 + reserveAfter;
    if (needed > in.Remaining()) {
        error.what = Say(Said::NameTooLongForFile, {where, length, Bytes(in.Remaining())});
        return false;
    }
    device.name.resize(length);
    for (auto& unit : device.name) {
        uint16_t value = 0;
        in.ReadU16(value);
        unit = static_cast<char16_t>(value);
    }
    uint32_t type = 0;
    in.ReadU32(device.startAddress);
    in.ReadU32(device.endAddress);
    in.ReadU32(type);
    in.ReadU32(device.vizIndex);
    // Stored as its unsigned bit pattern: -1 is written as 0xFFFFFFFF and comes back as -1.
    device.deviceType = static_cast<int32_t>(type);
    return true;
}

Report ProgramName(size_t slot) { return Say(Said::ProgramNumber, {slot + 1}); }

// `error` must stay a reference: the callers run the decoder inside the argument list, and it
// fills the same object before this body reads it. A copy could be taken before the decoder ran.
// On success `text` is left untouched.
template <typename T>
std::optional<T> WithReportError(std::optional<T> result, const DecodeError& error, Report* text) {
    if (!result && text) *text = error.what;
    return result;
}

}  // namespace

std::vector<uint8_t> EncodeProject(const Project& project) {
    // Starts with the version and the fixture count, 4 bytes each.
    size_t size = 8;
    for (const auto& device : project.devices) size += FixtureFixedSize + 2 * device.name.size();
    for (const auto& program : project.programs) size += ProgramRecordSize(program);

    std::vector<uint8_t> out;
    out.reserve(size);
    AppendU32(out, FileFormatVersion);
    AppendU32(out, static_cast<uint32_t>(project.devices.size()));
    for (const auto& device : project.devices) {
        AppendU32(out, static_cast<uint32_t>(device.name.size()));
        for (char16_t unit : device.name) AppendU16(out, static_cast<uint16_t>(unit));
        AppendU32(out, device.startAddress);
        AppendU32(out, device.endAddress);
        AppendU32(out, static_cast<uint32_t>(device.deviceType));
        AppendU32(out, device.vizIndex);
    }
    for (const auto& program : project.programs) AppendScenes(out, program);
    return out;
}

std::vector<uint8_t> EncodeProgram(const Program& program) {
    std::vector<uint8_t> out;
    out.reserve(4 + ProgramRecordSize(program));
    AppendU32(out, FileFormatVersion);
    AppendScenes(out, program);
    return out;
}

std::optional<Project> DecodeProject(std::span<const uint8_t> bytes, DecodeError& error) {
    error = {};
    ByteReader in(bytes);
    if (!ReadVersion(in, error, Said::ProjectVersionMismatch)) return std::nullopt;

    // A program without scenes still takes its count, so this is the least the programs can
    // occupy.
    constexpr uint64_t programsMinimum = ProgramSlotCount * ProgramCountSize;
    uint32_t fixtureCount = 0;
    if (!in.ReadU32(fixtureCount)) {
        error.what = Say(Said::EndsBeforeFixtureCount);
        return std::nullopt;
    }
    // The next check would refuse such a file too, but would blame the fixture count.
    if (in.Remaining() < programsMinimum) {
        error.what = Say(Said::TooFewBytesForPrograms, {Bytes(in.Remaining()), ProgramSlotCount});
        return std::nullopt;
    }
    if (fixtureCount * FixtureFixedSize + programsMinimum > in.Remaining()) {
        error.what = Say(Said::TooManyFixtures, {fixtureCount, Bytes(in.Remaining())});
        return std::nullopt;
    }

    Project project;
    project.devices.resize(fixtureCount);
    for (size_t i = 0; i < fixtureCount; ++i) {
        // Keeps room for the later fixtures with empty names and for the program counts. With 3
        // fixtures, the first must leave 2 * 20 bytes plus programsMinimum, so an overlong name is
        // reported at the fixture that has it.
        uint64_t after = (fixtureCount - i - 1) * FixtureFixedSize + programsMinimum;
        if (!ReadFixture(in, project.devices[i], after, Say(Said::FixtureNumber, {i + 1}), error))
            return std::nullopt;
    }
    for (size_t slot = 0; slot < project.programs.size(); ++slot) {
        uint64_t after = (ProgramSlotCount - slot - 1) * ProgramCountSize;
        if (!ReadScenes(in, project.programs[slot], after, ProgramName(slot), error)) return std::nullopt;
    }
    return project;
}

std::optional<Program> DecodeProgram(std::span<const uint8_t> bytes, DecodeError& error) {
    error = {};
    ByteReader in(bytes);
    if (!ReadVersion(in, error, Said::ProgramVersionMismatch)) return std::nullopt;
    Program program;
    if (!ReadScenes(in, program, 0, Say(Said::ProgramOfFile), error)) return std::nullopt;
    return program;
}

std::optional<Project> DecodeProject(std::span<const uint8_t> bytes, Report* error) {
    DecodeError details;
    return WithReportError(DecodeProject(bytes, details), details, error);
}

std::optional<Program> DecodeProgram(std::span<const uint8_t> bytes, Report* error) {
    DecodeError details;
    return WithReportError(DecodeProgram(bytes, details), details, error);
}

ShowFileKind ShowFileKindOf(const std::string& path) {
    // Searching for either character finds a dot only when no slash follows it: "show.prj/demo"
    // stops at the slash and is Unknown, while "dir/Demo.PRJ" gives "prj" after lowering.
    auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return ShowFileKind::Unknown;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "prj" || ext == "led") return ShowFileKind::Project;
    if (ext == "seq") return ShowFileKind::Program;
    return ShowFileKind::Unknown;
}

// Unknown files get the project limit, and DescribeTooLargeFile words them as projects to match.
uint64_t MaxFileSize(ShowFileKind kind) {
    return kind == ShowFileKind::Program ? MaxProgramFileSize : MaxProjectFileSize;
}

Report DescribeTooLargeFile(ShowFileKind kind, uint64_t size) {
    return Say(kind == ShowFileKind::Program ? Said::ProgramFileTooLarge : Said::ProjectFileTooLarge,
               {Bytes(size), Bytes(MaxFileSize(kind))});
}

}  // namespace zeridud
