#pragma once

#include <initializer_list>
#include <string_view>

namespace zeridud::cli {

// True when `output` is the same file as one of `inputs` (device and inode, links followed), so
// that writing it would destroy what the command reads, whatever name or hard link reaches it; the
// refusal is then printed as the command's other write errors are. A missing output is no input.
bool RefusedAsOwnInput(const char* command, std::string_view output,
                       std::initializer_list<std::string_view> inputs);

}  // namespace zeridud::cli
