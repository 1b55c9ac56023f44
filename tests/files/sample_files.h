#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_bytes.h"
#include "model/show_model.h"

namespace zeridud::test {

// A file assembled by hand together with the values it must read as.
struct ProjectSample {
    std::string label;
    std::vector<uint8_t> bytes;
    Project project;
};
struct ProgramSample {
    std::string label;
    std::vector<uint8_t> bytes;
    Program program;
};

inline Scene MakeScene(uint32_t time, uint8_t fade, uint8_t first) {
    Scene scene;
    scene.time = time;
    scene.fade = fade;
    for (int i = 0; i < ChannelCount; ++i) scene.channels[size_t(i)] = uint8_t(first + i);
    return scene;
}

// Appends `count` scenes of a varied pattern (time 0 and fade 1 included) to both forms.
inline void AddScenes(FileBytes& file, Program& program, uint32_t count, uint8_t seed) {
    static constexpr uint8_t fades[] = {0, 255, 1};
    file.U32(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t time = i * 37 % 14000;
        uint8_t fade = fades[i % 3];
        uint8_t first = uint8_t(seed + i);
        file.SceneRecord(time, fade, first);
        program.scenes.push_back(MakeScene(time, fade, first));
    }
}

inline Fixture MakeDevice(std::u16string name, uint32_t start, uint32_t end, int32_t type, uint32_t viz) {
    Fixture d;
    d.name = std::move(name);
    d.startAddress = start;
    d.endAddress = end;
    d.deviceType = type;
    d.vizIndex = viz;
    return d;
}

// Fixtures with Polish, empty and odd names (lone surrogates unless `validUtf16`), addresses past 48,
// unknown type codes; `scenes[s]` scenes in slot s (the rest empty).
inline ProjectSample MakeProjectSample(std::string label, const std::vector<uint32_t>& scenes,
                                       bool validUtf16 = false) {
    ProjectSample s{std::move(label), {}, {}};
    const Fixture devices[] = {
        MakeDevice(u"Żółta ściana ąę", 1, 4, 1, 1),
        MakeDevice(u"", 49, 300, 7, 0),
        MakeDevice(validUtf16
                       ? std::u16string{u'"', u'\\', u'\n', u'\xD83D', u'\xDCA1'}
                       : std::u16string{u'\xD800', u'"', u'\\', u'\n', u'\xDFFF', u'\xD83D', u'\xDCA1'},
                   0xFFFFFFFF, 0, -1, 0xFFFFFFFF),
        MakeDevice(u"Suwak 4", 48, 48, 2, 2),
    };
    FileBytes file;
    file.U32(1).U32(4);
    for (const auto& d : devices) {
        file.FixtureRecord(d.name, d.startAddress, d.endAddress, uint32_t(d.deviceType), d.vizIndex);
        s.project.devices.push_back(d);
    }
    for (size_t slot = 0; slot < 31; ++slot)
        AddScenes(file, s.project.programs[slot], slot < scenes.size() ? scenes[slot] : 0,
                  uint8_t(slot * 11));
    s.bytes = std::move(file.bytes);
    return s;
}

// 01 00 00 00, a zero fixture count and 31 zero scene counts.
inline std::vector<uint8_t> EmptyProjectBytes() {
    std::vector<uint8_t> bytes(132, 0);
    bytes[0] = 1;
    return bytes;
}

inline ProgramSample MakeProgramSample(std::string label, uint32_t scenes) {
    ProgramSample s{std::move(label), {}, {}};
    FileBytes file;
    file.U32(1);
    AddScenes(file, s.program, scenes, 5);
    s.bytes = std::move(file.bytes);
    return s;
}

}  // namespace zeridud::test
