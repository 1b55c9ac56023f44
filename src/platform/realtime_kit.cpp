#include "platform/realtime_kit.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

namespace zeridud {

namespace {
constexpr int RealTimePriority = 10;
}  // namespace

bool RaiseToRealTime() {
    // Without real-time scheduling the kernel pads sleeps by 50 µs; ask for the least padding.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    sched_param param{};
    param.sched_priority = RealTimePriority;
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0) return true;
    // Refused to an ordinary user without an rtprio limit; RealtimeKit may still grant it.
    return MakeThreadRealtimeThroughRtkit(RealTimePriority);
}

}  // namespace zeridud

#ifdef ZERIDUD_HAVE_RTKIT

#include <sys/resource.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace zeridud {

namespace {

constexpr const char* Service = "org.freedesktop.RealtimeKit1";
constexpr const char* Path = "/org/freedesktop/RealtimeKit1";
constexpr uint64_t CallTimeoutUs = 500000;

}  // namespace

bool MakeThreadRealtimeThroughRtkit(int priority) {
    sd_bus* bus = nullptr;
    if (sd_bus_open_system(&bus) < 0) return false;
    sd_bus_set_method_call_timeout(bus, CallTimeoutUs);
    sd_bus_error error = SD_BUS_ERROR_NULL;

    int32_t maxPriority = 0;
    if (sd_bus_get_property_trivial(bus, Service, Path, Service, "MaxRealtimePriority", &error, 'i',
                                    &maxPriority) >= 0)
        priority = std::min(priority, static_cast<int>(maxPriority));
    sd_bus_error_free(&error);

    // RealtimeKit grants only to processes whose real-time CPU time is capped, so that a runaway
    // real-time thread is stopped by the kernel.
    int64_t maxRtTime = 0;
    if (sd_bus_get_property_trivial(bus, Service, Path, Service, "RTTimeUSecMax", &error, 'x', &maxRtTime) >=
            0 &&
        maxRtTime > 0) {
        rlimit limit{};
        if (getrlimit(RLIMIT_RTTIME, &limit) == 0 &&
            (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > static_cast<rlim_t>(maxRtTime))) {
            limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(maxRtTime);
            setrlimit(RLIMIT_RTTIME, &limit);
        }
    }
    sd_bus_error_free(&error);

    sd_bus_message* reply = nullptr;
    int rc =
        sd_bus_call_method(bus, Service, Path, Service, "MakeThreadRealtime", &error, &reply, "tu",
                           static_cast<uint64_t>(gettid()), static_cast<uint32_t>(std::max(priority, 1)));
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    sd_bus_flush_close_unref(bus);
    return rc >= 0;
}

}  // namespace zeridud

#else

namespace zeridud {

bool MakeThreadRealtimeThroughRtkit(int) { return false; }

}  // namespace zeridud

#endif
