#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zeridud {

// The project files opened or saved last, newest first, each once.
inline constexpr size_t RecentProjectCount = 8;

// `recent` with `path` put first; an empty path changes nothing.
std::vector<std::string> WithRecentProject(std::vector<std::string> recent, const std::string& path);

}  // namespace zeridud
