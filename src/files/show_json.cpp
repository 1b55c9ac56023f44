#include "files/show_json.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace zeridud {

namespace {

using nlohmann::json;

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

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
        out += i + 1 < program.scenes.size() ? ",\n" : "\n";
    }
    out += indent + "]";
}

// A refusal with the place in the document where it was found.
struct Refusal {
    std::string message;
};

// The parser keeps the last of two equal keys; a show file with one is refused instead.
class DuplicateKeyCheck {
public:
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                keys_.emplace_back();
                break;
            case json::parse_event_t::object_end:
                keys_.pop_back();
                break;
            case json::parse_event_t::key:
                if (!keys_.back().insert(parsed.get<std::string>()).second)
                    throw Refusal{"key \"" + parsed.get<std::string>() + "\" appears twice"};
                break;
            default:
                break;
        }
        return true;
    }

private:
    std::vector<std::set<std::string>> keys_;
};

// Walks a parsed document into the show model, keeping the path of the value it is at.
class ShowReader {
public:
    void ReadProject(const json& doc, Project& project) {
        Object(doc, {"version", "devices", "programs"});
        Version(doc.at("version"));
        const json& devices = At(doc, "devices");
        List(devices);
        for (size_t i = 0; i < devices.size(); ++i) {
            Enter("[" + std::to_string(i) + "]");
            project.devices.push_back(Device(devices[i]));
            Leave();
        }
        Leave();
        const json& programs = At(doc, "programs");
        List(programs, project.programs.size());
        for (size_t i = 0; i < programs.size(); ++i) {
            Enter("[" + std::to_string(i) + "]");
            Scenes(programs[i], project.programs[i]);
            Leave();
        }
        Leave();
    }

    void ReadProgram(const json& doc, Program& program) {
        Object(doc, {"version", "scenes"});
        Version(doc.at("version"));
        Scenes(At(doc, "scenes"), program);
        Leave();
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        std::string where;
        for (const auto& part : path_) where += part;
        throw Refusal{(where.empty() ? "top level" : where) + ": " + message};
    }

    void Enter(const std::string& part) {
        path_.push_back(path_.empty() || part[0] == '[' ? part : "." + part);
    }
    void Leave() { path_.pop_back(); }

    const json& At(const json& object, const char* key) {
        Enter(key);
        return object.at(key);
    }

    // Every key required, none other allowed.
    void Object(const json& value, std::initializer_list<const char*> keys) {
        if (!value.is_object()) Fail("expected an object");
        for (const auto& [key, member] : value.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) Fail("unknown key \"" + key + "\"");
        }
        for (const char* k : keys)
            if (!value.contains(k)) Fail(std::string("missing key \"") + k + "\"");
    }

    void List(const json& value, std::optional<size_t> exactCount = std::nullopt) {
        if (!value.is_array()) Fail("expected a list");
        if (exactCount && value.size() != *exactCount)
            Fail("expected " + std::to_string(*exactCount) + " elements, found " +
                 std::to_string(value.size()));
    }

    // A whole number within the range of the field it is stored in.
    template <typename T>
    T Number(const json& value) {
        constexpr int64_t min = std::numeric_limits<T>::min();
        constexpr int64_t max = std::numeric_limits<T>::max();
        auto outside = [&](const std::string& shown) {
            Fail(shown + " is outside " + std::to_string(min) + ".." + std::to_string(max));
        };
        if (value.is_number_unsigned()) {
            auto v = value.get<uint64_t>();
            if (v > static_cast<uint64_t>(max)) outside(std::to_string(v));
            return static_cast<T>(v);
        }
        if (value.is_number_integer()) {
            auto v = value.get<int64_t>();
            if (v < min || v > max) outside(std::to_string(v));
            return static_cast<T>(v);
        }
        if (value.is_number_float()) {
            // Digits beyond 64 bits come back from the parser as a float.
            double v = value.get<double>();
            if (v >= 0x1p63 || v < -0x1p63) outside(value.dump());
            Fail("expected a whole number");
        }
        Fail("expected a number");
    }

    void Version(const json& value) {
        Enter("version");
        auto version = Number<uint32_t>(value);
        if (version != 1) Fail("version " + std::to_string(version) + " is not supported (only 1)");
        Leave();
    }

    std::u16string Name(const json& value) {
        if (value.is_string()) return ToUtf16(value.get<std::string>());
        if (!value.is_object()) Fail("expected a string");
        Object(value, {"utf16"});
        const json& units = At(value, "utf16");
        List(units);
        std::u16string name;
        for (size_t i = 0; i < units.size(); ++i) {
            Enter("[" + std::to_string(i) + "]");
            name += static_cast<char16_t>(Number<uint16_t>(units[i]));
            Leave();
        }
        Leave();
        return name;
    }

    Fixture Device(const json& value) {
        Object(value, {"name", "startAddress", "endAddress", "deviceType", "vizIndex"});
        Fixture device;
        device.name = Name(At(value, "name"));
        Leave();
        device.startAddress = Number<uint32_t>(At(value, "startAddress"));
        Leave();
        device.endAddress = Number<uint32_t>(At(value, "endAddress"));
        Leave();
        device.deviceType = Number<int32_t>(At(value, "deviceType"));
        Leave();
        device.vizIndex = Number<uint32_t>(At(value, "vizIndex"));
        Leave();
        return device;
    }

    void Scenes(const json& value, Program& program) {
        List(value);
        for (size_t i = 0; i < value.size(); ++i) {
            Enter("[" + std::to_string(i) + "]");
            program.scenes.push_back(ReadScene(value[i]));
            Leave();
        }
    }

    Scene ReadScene(const json& value) {
        Object(value, {"time", "fade", "channels"});
        Scene scene;
        scene.time = Number<uint32_t>(At(value, "time"));
        Leave();
        scene.fade = Number<uint8_t>(At(value, "fade"));
        Leave();
        const json& channels = At(value, "channels");
        List(channels, scene.channels.size());
        for (size_t i = 0; i < scene.channels.size(); ++i) {
            Enter("[" + std::to_string(i) + "]");
            scene.channels[i] = Number<uint8_t>(channels[i]);
            Leave();
        }
        Leave();
        return scene;
    }

    std::vector<std::string> path_;
};

template <typename T, typename ReadFn>
std::optional<T> Read(std::string_view text, std::string* error, ReadFn read) {
    try {
        json doc = json::parse(text.begin(), text.end(), DuplicateKeyCheck());
        T value;
        ShowReader reader;
        (reader.*read)(doc, value);
        return value;
    } catch (const Refusal& refusal) {
        if (error) *error = refusal.message;
    } catch (const json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..."
        std::string what = e.what();
        auto at = what.find("at line ");
        if (error) *error = at == std::string::npos ? what : what.substr(at + 3);
    } catch (const json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

}  // namespace

std::string ProjectToJson(const Project& project) {
    std::string out = "{\n  \"version\": 1,\n  \"devices\": [";
    for (size_t i = 0; i < project.devices.size(); ++i) {
        const auto& d = project.devices[i];
        out += i == 0 ? "\n    {\"name\": " : ",\n    {\"name\": ";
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

std::optional<Project> ProjectFromJson(std::string_view text, std::string* error) {
    return Read<Project>(text, error, &ShowReader::ReadProject);
}

std::optional<Program> ProgramFromJson(std::string_view text, std::string* error) {
    return Read<Program>(text, error, &ShowReader::ReadProgram);
}

}  // namespace zeridud
