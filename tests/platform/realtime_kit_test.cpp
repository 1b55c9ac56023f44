// Run by with_private_rtkit.sh as an ordinary user (no CAP_SYS_NICE, no rtprio limit) against a
// private system bus; ZERIDUD_RTKIT_EXPECTED says whether RealtimeKit is there to grant.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "dmx/dmx_output.h"
#include "dmx/fake_chip.h"
#include "platform/scripted_prompts.h"
#include "wait_for.h"
#include "worded.h"

namespace zeridud::test {
namespace {

// The scheduling policy of this process's thread called `name`, or -1 when there is none.
int PolicyOfThread(const std::string& name) {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    int policy = -1;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string comName;
        if (std::getline(comm, comName) && comName == name)
            policy = sched_getscheduler(std::atoi(entry->d_name)) & ~SCHED_RESET_ON_FORK;
    }
    closedir(tasks);
    return policy;
}

TEST(RealtimeKit, TheOutputThreadIsRealTimeExactlyWhenItGrants) {
    const char* expected = std::getenv("ZERIDUD_RTKIT_EXPECTED");
    ASSERT_NE(expected, nullptr) << "run through with_private_rtkit.sh";
    const bool granted = std::string(expected) == "granted";

    // The kernel itself refuses this user, so whatever the thread gets comes from RealtimeKit.
    sched_param param{};
    param.sched_priority = 1;
    ASSERT_NE(sched_setscheduler(0, SCHED_FIFO, &param), 0);

    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(std::make_unique<FakeDevice>(), edit, prompts);
    output.StartTimer();
    ASSERT_TRUE(output.OpenAndConfigure());
    ASSERT_TRUE(WaitFor([&] { return output.Writer().PriorityKnown(); }));

    const int policy = PolicyOfThread("zeridud-writer");
    EXPECT_EQ(output.Writer().RealTime(), granted);
    if (granted) {
        EXPECT_TRUE(policy == SCHED_FIFO || policy == SCHED_RR) << policy;
    } else {
        EXPECT_EQ(policy, SCHED_OTHER);
    }
    // What the status line says.
    EXPECT_EQ(output.Status().realTimeMissing, !granted);
    EXPECT_EQ(Polish(OutputStatusText(output.Status())).find("bez priorytetu czasu rzeczywistego") !=
                  std::string::npos,
              !granted);
    output.Close();
}

}  // namespace
}  // namespace zeridud::test
