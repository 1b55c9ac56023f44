#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace zeridud::test {

// A copy of the built program or library at `path` that every user can run: a test that runs it as
// another user cannot reach the build tree when a folder on the way is private (a clone in a home
// folder of mode 0700). The copy lives in a folder of mode 0755 under the temporary folder, made
// once for each path, and is removed when the test program ends.
inline std::string ReachableCopy(const std::string& path) {
    struct Copies {
        std::mutex mutex;
        std::filesystem::path folder;
        std::map<std::string, std::string> made;
        ~Copies() {
            std::error_code ignored;
            if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
        }
    };
    static Copies copies;
    std::lock_guard lock(copies.mutex);
    if (auto found = copies.made.find(path); found != copies.made.end()) return found->second;
    if (copies.folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeridud-run-XXXXXX").string();
        if (!::mkdtemp(pattern.data()) || ::chmod(pattern.c_str(), 0755) != 0)
            throw std::runtime_error("cannot make a folder for copies of the programs");
        copies.folder = pattern;
    }
    // Numbered, so that two files of the same name do not meet.
    const auto copy =
        copies.folder / std::to_string(copies.made.size()) / std::filesystem::path(path).filename();
    std::filesystem::create_directory(copy.parent_path());
    ::chmod(copy.parent_path().c_str(), 0755);
    std::filesystem::copy_file(path, copy);
    if (::chmod(copy.c_str(), 0755) != 0)
        throw std::runtime_error("cannot make " + copy.string() + " runnable");
    return copies.made[path] = copy.string();
}

}  // namespace zeridud::test
