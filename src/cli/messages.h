#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/report.h"

namespace zeridud {}

namespace zeridud::cli {

// `text` with what a terminal would act on instead of showing written as \xNN: control characters
// (C0, DEL and C1, the escape that starts a terminal sequence among them) and bytes that are not
// UTF-8. Everything else, UTF-8 letters included, stays as it is.
std::string Printable(std::string_view text);

// "zeridud-cli COMMAND: MESSAGE" on standard error, one such line for each line of `message`, each
// Printable. A file name in a message is Printable before it is put in, so that its own line breaks
// stay in its line.
void PrintError(const char* command, std::string_view message);

// "FILE: MESSAGE" with the name Printable.
std::string AboutFile(std::string_view file, std::string_view message);

// What the core reports, in English.
std::string English(const Report& report);

// A message of the windows names files as they are; this shows each of `files` in it Printable.
std::string WithPrintableNames(std::string message, std::initializer_list<std::string_view> files);

}  // namespace zeridud::cli
