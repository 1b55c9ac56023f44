#pragma once

namespace zeridud {

// Asks RealtimeKit (org.freedesktop.RealtimeKit1 on the system bus) to put the calling thread under
// SCHED_FIFO at `priority` or at the highest priority it grants, as desktop audio programs do where
// the user may not ask the kernel directly. False without RealtimeKit, without a system bus, or in a
// build without sd-bus. Waits at most half a second.
bool MakeThreadRealtimeThroughRtkit(int priority);

}  // namespace zeridud
