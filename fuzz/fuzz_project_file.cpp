/*
 * Runs each input through the shared round-trip check with the project's binary and JSON readers
 * and writers.
 */
#include "file_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zeridud;
    return fuzz::CheckFileRoundTrip(
        data, size, [](std::span<const uint8_t> b, DecodeError& e) { return DecodeProject(b, e); },
        EncodeProject, ProjectFromJson, ProjectToJson);
}
