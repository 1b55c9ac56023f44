#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/edit_state.h"
#include "model/show_model.h"

namespace zeridud {

// What an editor had not saved when it last kept a copy: the project, the name and mark of its
// project file, and the program editor's unstored scenes.
struct UnsavedWork {
    int64_t madeAt = 0;       // seconds since 1970, UTC
    std::string workingFile;  // the working file it belongs to, as an absolute path
    std::string projectFileName;
    bool projectModified = false;
    Project project;
    std::optional<ProgramEdits> programEdits;

    bool operator==(const UnsavedWork&) const = default;
};

std::vector<uint8_t> EncodeUnsavedWork(const UnsavedWork& work);
// Nothing for anything that is not a whole copy of this version.
std::optional<UnsavedWork> DecodeUnsavedWork(std::span<const uint8_t> bytes);

// The copy's file for `workingFile` in `folder`: one per working file, named after its absolute
// path, so that editors in different folders keep theirs apart.
std::string UnsavedWorkFileName(const std::string& folder, const std::string& workingFile);
// `path` made absolute, links in its folder followed; the name itself is kept.
std::string AbsoluteWorkingFile(const std::string& path);

}  // namespace zeridud
