#pragma once

namespace zeridud {

// Asks RealtimeKit (org.freedesktop.RealtimeKit1 on the system bus) to put the calling thread under
// SCHED_FIFO at `priority` or at the highest priority it grants, as desktop audio programs do where
// the user may not ask the kernel directly. False without RealtimeKit, without a system bus, or in a
// build without sd-bus. Waits at most half a second.
bool MakeThreadRealtimeThroughRtkit(int priority);

// Puts the calling thread under SCHED_FIFO above every ordinary thread (well below the kernel's own
// real-time threads), from the kernel where the user may ask it, else through RealtimeKit, and asks
// for the least timer slack. False when neither grants it; the thread then runs as it was.
bool RaiseToRealTime();

}  // namespace zeridud
