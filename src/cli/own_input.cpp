/*
 * Guards a command's write by comparing the identity of files instead of the text of their paths,
 * stopping at the first input that matches.
 */
#include "cli/own_input.h"

#include <sys/stat.h>

#include <string>

#include "cli/messages.h"

namespace zeridud::cli {

bool RefusedAsOwnInput(const char* command, std::string_view output,
                       std::initializer_list<std::string_view> inputs) {
    struct stat written {};
    // Any failure of stat counts as no match, not only a missing file.
    if (::stat(std::string(output).c_str(), &written) != 0) return false;
    for (std::string_view input : inputs) {
        struct stat read {};
        // An input that cannot be reached is the reader's to report.
        if (input.empty() || ::stat(std::string(input).c_str(), &read) != 0) continue;
        // An inode number is unique only within its device, so both must agree.
        if (read.st_dev != written.st_dev || read.st_ino != written.st_ino) continue;
        PrintError(command,
                   AboutFile(output, "cannot write: it is the command's own input " + Printable(input)));
        return true;
    }
    return false;
}

}  // namespace zeridud::cli
