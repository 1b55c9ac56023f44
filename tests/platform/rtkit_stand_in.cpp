// A stand-in for rtkit-daemon on a private system bus, for machines without a desktop session: the
// real daemon asks polkit, which grants real-time scheduling only to a process in an active session.
// Same interface (org.freedesktop.RealtimeKit1), and it checks what the daemon checks before it
// grants: the thread is the caller's, the priority is within the maximum, and the caller's
// RLIMIT_RTTIME is set and no larger than RTTimeUSecMax. Then it puts the thread under SCHED_RR, as
// the daemon does. Runs as root; prints "ready" once it owns its name.
//
//   rtkit_stand_in [--max-realtime-priority N]

#include <sched.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* Name = "org.freedesktop.RealtimeKit1";
constexpr const char* Path = "/org/freedesktop/RealtimeKit1";
constexpr int64_t RtTimeUSecMax = 200000;
constexpr int32_t MinNiceLevel = -15;
int32_t maxRealtimePriority = 20;

// The hard RLIMIT_RTTIME of `pid` in µs, -1 when unlimited or unreadable. From /proc, as prlimit()
// on another user's process needs CAP_SYS_RESOURCE, which a container's root may lack.
int64_t HardRtTimeLimit(pid_t pid) {
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    for (std::string line; std::getline(limits, line);) {
        if (!line.starts_with("Max realtime timeout")) continue;
        std::istringstream fields(line.substr(std::strlen("Max realtime timeout")));
        std::string soft, hard;
        fields >> soft >> hard;
        return hard == "unlimited" ? -1 : std::strtoll(hard.c_str(), nullptr, 10);
    }
    return -1;
}

int Refuse(sd_bus_error* error, const std::string& why) {
    std::fprintf(stderr, "rtkit_stand_in: refused: %s\n", why.c_str());
    return sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, why.c_str());
}

int MakeThreadRealtime(sd_bus_message* message, void*, sd_bus_error* error) {
    uint64_t thread = 0;
    uint32_t priority = 0;
    int r = sd_bus_message_read(message, "tu", &thread, &priority);
    if (r < 0) return r;

    sd_bus_creds* creds = nullptr;
    r = sd_bus_query_sender_creds(message, SD_BUS_CREDS_PID, &creds);
    if (r < 0) return r;
    pid_t pid = 0;
    r = sd_bus_creds_get_pid(creds, &pid);
    sd_bus_creds_unref(creds);
    if (r < 0) return r;

    const std::string task = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(thread);
    if (access(task.c_str(), F_OK) != 0)
        return Refuse(error, "thread " + std::to_string(thread) + " is not the caller's");
    if (priority < 1 || priority > static_cast<uint32_t>(maxRealtimePriority))
        return Refuse(error, "priority " + std::to_string(priority) + " out of range");
    const int64_t rtTime = HardRtTimeLimit(pid);
    if (rtTime < 0 || rtTime > RtTimeUSecMax)
        return Refuse(error, "RLIMIT_RTTIME not set or above RTTimeUSecMax");

    sched_param param{};
    param.sched_priority = static_cast<int>(priority);
    if (sched_setscheduler(static_cast<pid_t>(thread), SCHED_RR | SCHED_RESET_ON_FORK, &param) != 0)
        return Refuse(error, std::string("sched_setscheduler: ") + std::strerror(errno));
    return sd_bus_reply_method_return(message, "");
}

int GetInt32(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply, void*,
             sd_bus_error*) {
    const int32_t value = std::strcmp(property, "MinNiceLevel") == 0 ? MinNiceLevel : maxRealtimePriority;
    return sd_bus_message_append(reply, "i", value);
}

int GetInt64(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd_bus_message_append(reply, "x", RtTimeUSecMax);
}

const sd_bus_vtable Interface[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("MakeThreadRealtime", "tu", "", MakeThreadRealtime, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("MaxRealtimePriority", "i", GetInt32, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("MinNiceLevel", "i", GetInt32, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("RTTimeUSecMax", "x", GetInt64, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_VTABLE_END,
};

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--max-realtime-priority") == 0 && i + 1 < argc) {
            maxRealtimePriority = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--max-realtime-priority N]\n", argv[0]);
            return 2;
        }
    }
    sd_bus* bus = nullptr;
    int r = sd_bus_open_system(&bus);
    if (r >= 0) r = sd_bus_add_object_vtable(bus, nullptr, Path, Name, Interface, nullptr);
    if (r >= 0) r = sd_bus_request_name(bus, Name, 0);
    if (r < 0) {
        std::fprintf(stderr, "rtkit_stand_in: %s\n", std::strerror(-r));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        r = sd_bus_process(bus, nullptr);
        if (r < 0) break;
        if (r > 0) continue;
        if (sd_bus_wait(bus, UINT64_MAX) < 0) break;
    }
    sd_bus_flush_close_unref(bus);
    return 0;
}
