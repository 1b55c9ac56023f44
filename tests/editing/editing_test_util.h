#pragma once

#include <string>
#include <vector>

#include "model/show_model.h"

namespace zeridud {

// Scenes told apart by channel 1 (their id); channel 2 carries an edit mark.
inline constexpr uint8_t EditMark = 99;

inline Scene MakeScene(uint8_t id, uint32_t time = DefaultSceneTime, uint8_t fade = 0) {
    Scene scene;
    scene.time = time;
    scene.fade = fade;
    scene.channels[0] = id;
    return scene;
}

inline std::vector<Scene> MakeProgram(int count) {
    std::vector<Scene> scenes;
    for (int i = 1; i <= count; ++i) scenes.push_back(MakeScene(static_cast<uint8_t>(i)));
    return scenes;
}

// "3" or "3*" when the scene carries the edit mark.
inline std::string Describe(const Scene& scene) {
    return std::to_string(scene.channels[0]) + (scene.channels[1] == EditMark ? "*" : "");
}

inline std::string Describe(const std::vector<Scene>& scenes) {
    std::string out;
    for (const auto& scene : scenes) out += (out.empty() ? "" : " ") + Describe(scene);
    return out;
}

}  // namespace zeridud
