/*
 * Turns a project or program in memory into JSON text by appending to one string, with a line for
 * each device or scene. The project writer lays out the devices itself and hands each program slot
 * to the same scene writer that the program file uses. The JSON library serves only the names,
 * which need quoting and escaping; the rest is literal text, and that fixes the key order and the
 * layout.
 */
#include "files/show_json.h"

#include <nlohmann/json.hpp>

namespace zeridud {

namespace {

using nlohmann::json;

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A high unit followed by a low one is stepped over as a pair, and a surrogate met outside a pair
// fails the name: {0xD83D, 0xDE00} passes, {0xDE00, 0xD83D} fails at its first unit.
bool IsValidUtf16(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]))
            ++i;
        else if (IsHigh(text[i]) || IsLow(text[i]))
            return false;
    }
    return true;
}

// Names are JSON strings; a name with a lone surrogate, which neither UTF-8 nor JSON text can carry,
// is written as its code units, so that the file built from a dump is byte for byte the file dumped.
json NameToJson(const std::u16string& name) {
    if (IsValidUtf16(name)) return ToUtf8(name);
    json units = json::array();
    for (char16_t unit : name) units.push_back(static_cast<unsigned>(unit));
    // The nested braces make an object, because the library takes a list of [string, value] pairs
    // for one.
    return json{{"utf16", units}};
}

std::string SceneLine(const Scene& scene) {
    std::string out = "{\"time\": " + std::to_string(scene.time) +
                      ", \"fade\": " + std::to_string(scene.fade) + ", \"channels\": [";
    for (size_t i = 0; i < scene.channels.size(); ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(scene.channels[i]);
    }
    return out + "]}";
}

// `indent` is the indentation of the list's own brackets.
void AppendScenes(std::string& out, const Program& program, const std::string& indent) {
    if (program.scenes.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (size_t i = 0; i < program.scenes.size(); ++i) {
        out += indent + "  " + SceneLine(program.scenes[i]);
        // JSON allows no comma after the last element, so the last scene gets a bare newline.
        out += i + 1 < program.scenes.size() ? ",\n" : "\n";
    }
    out += indent + "]";
}

}  // namespace

std::string ProjectToJson(const Project& project) {
    std::string out = "{\n  \"version\": 1,\n  \"devices\": [";
    for (size_t i = 0; i < project.devices.size(); ++i) {
        const auto& d = project.devices[i];
        out += i == 0 ? "\n    {\"name\": " : ",\n    {\"name\": ";
        // An indent of -1 keeps the name on its device's line, in the "utf16" form too; `strict`
        // throws on ill-formed UTF-8 instead of replacing bytes.
        out += NameToJson(d.name).dump(-1, ' ', false, json::error_handler_t::strict);
        out += ", \"startAddress\": " + std::to_string(d.startAddress) +
               ", \"endAddress\": " + std::to_string(d.endAddress) +
               ", \"deviceType\": " + std::to_string(d.deviceType) +
               ", \"vizIndex\": " + std::to_string(d.vizIndex) + "}";
    }
    out += project.devices.empty() ? "],\n" : "\n  ],\n";
    out += "  \"programs\": [\n";
    for (size_t slot = 0; slot < project.programs.size(); ++slot) {
        out += "    ";
        AppendScenes(out, project.programs[slot], "    ");
        out += slot + 1 < project.programs.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

std::string ProgramToJson(const Program& program) {
    std::string out = "{\n  \"version\": 1,\n  \"scenes\": ";
    AppendScenes(out, program, "  ");
    out += "\n}\n";
    return out;
}

}  // namespace zeridud
