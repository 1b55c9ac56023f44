#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "dmx/transfer_port.h"
#include "dmx/usb_dmx_link.h"
#include "model/edit_state.h"

namespace zeridud {

// The one place DMX frames leave the editor: the 5 ms timer tick drives a phase counter that sends a
// break on phase 0 and a frame on phase 1. Preview mode sends the live frame every 5 ticks; programming
// mode sends 100 ticks of preamble frames, then one transfer block every 9 ticks, and goes back to
// preview by itself once the transfer is done.
//
// The tick runs on the timer's thread. The flags below may be written from other threads; the
// operations of this class that change several of them do so in one step with respect to the tick.
class OutputCycle {
public:
    static constexpr int8_t PreviewLastPhase = 4;
    static constexpr int8_t ProgrammingLastPhase = 8;
    static constexpr int8_t BreakPhase = 0;
    static constexpr int8_t FramePhase = 1;
    static constexpr int8_t EndPhase = 7;  // the only phase at which programming may end
    // Wraps to 0 on the next tick, so the preamble opens with a break.
    static constexpr int8_t StartPhase = 10;
    static constexpr int32_t PreambleTicks = 100;
    static constexpr uint8_t PreviewStartCode = 0x00;
    static constexpr uint8_t PreambleStartCode = 0x55;
    static constexpr uint8_t BlockStartCode = 0x00;
    static constexpr int BlockSlots = 512;

    OutputCycle(UsbDmxLink& link, EditState& edit) : link_(&link), edit_(edit) {}

    // The tick. Must not run on two threads at once.
    void OnOutputTick();

    // The block source of programming mode. Without one, programming mode sends nothing and goes back
    // to preview at its first end phase.
    void SetTransferPort(TransferPort* port) { port_.store(port); }

    // previewMode 1, cyclePhase 0, cycleRunning 1.
    void BeginPreview();
    // While the project is reloaded: preview goes on with the frame of this moment (fixtures that
    // black out without a signal stay lit), a transfer goes on untouched (its blocks do not come from
    // the project). Resume takes up the live frame again, or the preview cycle after a finished
    // transfer; it never cuts a transfer short.
    void Hold();
    void Resume();
    // programmingTicks 0, previewMode 0, cyclePhase 10.
    void StartProgramming();
    // linkOpen 0, wait until a tick under way has returned, then close the converter; after this no
    // tick calls the driver. Not to be called from inside the tick.
    void CloseLink();
    // linkOpen 0, wait until a tick under way has returned, then send through `link` (open and
    // configured, or about to be) from the next tick on; the caller sets linkOpen again. The old link
    // stays as it is. Not to be called from inside the tick.
    void SwitchLink(UsbDmxLink& link);

    std::atomic<uint8_t> previewMode{0};       // 1 preview, 0 programming
    std::atomic<int8_t> cyclePhase{0};         // 0..4 in preview, 0..8 in programming
    std::atomic<int32_t> cycleRunning{0};      // 0 holds the phase
    std::atomic<int32_t> programmingTicks{0};  // ticks since Start, not frames
    std::atomic<uint8_t> linkOpen{0};          // 1 once the converter is open and configured
    // 1 once the open converter was lost (unplugged, or its recording file failed). The ticks then
    // send nothing, as without a converter, and a transfer under way goes no further.
    std::atomic<uint8_t> converterLost{0};

private:
    enum class Sender { None, Preview, Preamble, Block };

    // Moves the phase and the counters for one tick and says which sender runs at which phase.
    Sender Advance(TransferPort* port, int8_t& phase);
    void SendPreviewFrame(int8_t phase);
    void WaitForTick();
    void SendPreambleFrame(TransferPort& port, int8_t phase);
    void SendBlockFrame(TransferPort& port, int8_t phase);

    std::atomic<UsbDmxLink*> link_;
    EditState& edit_;
    std::atomic<TransferPort*> port_{nullptr};
    std::mutex stateMutex_;  // the tick's state step against BeginPreview and StartProgramming
    std::atomic<bool> tickBusy_{false};
    // Guarded by stateMutex_.
    bool held_ = false;
    std::array<uint8_t, ChannelCount> heldFrame_{};
};

}  // namespace zeridud
