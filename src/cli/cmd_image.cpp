/*
 * Implements a command that saves the controller image of a project: TransferJob parses the
 * arguments and prepares the session, and Run writes the session's image area and prints the scene
 * count.
 */
#include <cstdio>

#include "cli/commands.h"
#include "cli/transfer_job.h"

namespace zeridud::cli {

namespace {

int Run(const std::vector<std::string>& args) {
    TransferJob job("image", args);
    // A status other than 0 means the job has nothing to go on with; it becomes the exit status as
    // it is.
    if (job.Status() != 0) return job.Status();
    // Written before the count is printed, so a scene count on standard output means that the
    // image was written.
    if (!job.WriteOutput(job.Session().ImageArea())) return 1;
    std::printf("scenes: %d\n", job.SceneCount());
    return 0;
}

}  // namespace

const Command ImageCommand{
    "image", "Write the controller show image of a project",
    "Usage: zeridud-cli image PROJECT --firmware FILE.upg --out IMAGE.bin\n"
    "\n"
    "Prepares the controller image as the programming window does: reads the firmware file, puts\n"
    "the four-scene test program into program slot 30, compiles all 31 slots and computes the image\n"
    "checksum. Writes the image area that a transfer sends, (248 - firmware blocks) pages of 256\n"
    "bytes with the 8-byte trailer in its last 8, and prints the scene count.\n"
    "\n"
    "A project the controller cannot take (more than 786 scenes, a program of more than 255 scenes,\n"
    "an image that does not fit in front of the trailer) or a firmware file that cannot be sent (248\n"
    "or more firmware blocks, more than 204800 bytes) is refused: the message on standard error,\n"
    "exit status 1 and nothing written. So is an OUT that is PROJECT or FILE.upg by any name or\n"
    "link. OUT is written under a temporary name and renamed when complete.\n",
    Run};

}  // namespace zeridud::cli
