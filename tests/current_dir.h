#pragma once

#include <filesystem>

namespace zeridud::testing {

// Makes `dir` the process's current directory for the life of the object, for code that looks up
// files by relative name ("config.led", "orx-dmx_firmware.upg"); the old one comes back afterwards.
class CurrentDir {
public:
    explicit CurrentDir(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~CurrentDir() {
        std::error_code ignored;
        std::filesystem::current_path(old_, ignored);
    }
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;

private:
    std::filesystem::path old_;
};

}  // namespace zeridud::testing
