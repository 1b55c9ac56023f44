/*
 * Moves a path to the front of the recent list, matching by exact text, and drops the oldest past
 * eight.
 */
#include "show/recent_projects.h"

#include <algorithm>

namespace zeridud {

std::vector<std::string> WithRecentProject(std::vector<std::string> recent, const std::string& path) {
    if (path.empty()) return recent;
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > RecentProjectCount) recent.resize(RecentProjectCount);
    return recent;
}

}  // namespace zeridud
