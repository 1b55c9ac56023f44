#pragma once

#include <cstddef>

namespace zeridud::test {

// The largest single request made through operator new since the last reset; the test program
// that links alloc_probe.cpp counts every allocation of the process.
void ResetLargestAllocation();
size_t LargestAllocation();

}  // namespace zeridud::test
