#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/report.h"

namespace zeridud {

inline constexpr int ChannelCount = 48;
inline constexpr int ProgramSlotCount = 31;
inline constexpr int MaxScenesPerProgram = 255;
// Most scenes, summed over all slots and the test program included, that the controller holds.
inline constexpr int ControllerSceneCapacity = 786;
// Scene time in 50 ms units: a new scene lasts 1 s, the editor allows up to 10 min 55 s.
inline constexpr uint32_t DefaultSceneTime = 20;
inline constexpr uint32_t MaxSceneTime = 13100;
inline constexpr uint8_t FadeOn = 255;

// Codes as stored in files; a file may hold other codes, which are kept as they are.
enum DeviceType : int32_t { RGB = 0, RGBW = 1, Dimmer = 2 };

// Channels a fixture of this type occupies; 0 for a code outside the table.
int DeviceChannelCount(int32_t deviceType);
// RGB, RGBW, the single-channel dimmer, or the code as a decimal number.
Report DeviceTypeName(int32_t deviceType);

struct Scene {
    uint32_t time = 0;
    uint8_t fade = 0;
    std::array<uint8_t, ChannelCount> channels{};

    bool operator==(const Scene&) const = default;
};

struct Program {
    std::vector<Scene> scenes;

    bool operator==(const Program&) const = default;
};

struct Fixture {
    std::u16string name;  // UTF-16 code units as stored, lone surrogates included
    uint32_t startAddress = 0;
    uint32_t endAddress = 0;
    int32_t deviceType = RGB;
    uint32_t vizIndex = 0;
    int32_t vizPanel = 0;  // set by the visualiser, never stored

    bool operator==(const Fixture&) const = default;
};

struct Project {
    std::array<Program, ProgramSlotCount> programs;
    std::vector<Fixture> devices;

    bool operator==(const Project&) const = default;
};

// UTF-8 <-> UTF-16 for names shown in windows and typed by the user. Invalid input never throws:
// a lone surrogate becomes U+FFFD in UTF-8, a broken UTF-8 sequence becomes U+FFFD in UTF-16.
std::string ToUtf8(const std::u16string& text);
std::u16string ToUtf16(const std::string& text);

}  // namespace zeridud
