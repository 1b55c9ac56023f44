#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "main_window/dmx_output.h"
#include "model/edit_state.h"
#include "platform/scripted_prompts.h"
#include "usb_emulation/emulated_ft232r.h"

namespace zeridud {
namespace {

using test::EmulatedFt232r;
using test::UsbEvent;

TEST(EmulatedConverter, Smoke) {
    EmulatedFt232r chip;
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(MakeDmxDriver(""), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    ASSERT_TRUE(output.OpenAndConfigure()) << output.Driver().LastError() << " " << chip.UnknownRequests();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    output.Close();
    for (const auto& e : chip.Events()) {
        if (e.kind == UsbEvent::Control)
            std::printf("%.4f ctl %02x %02x %04x %04x\n", e.seconds, e.requestType, e.request, e.value, e.index);
        else
            std::printf("%.4f bulk %zu baud %u props %04x line %.4f-%.4f\n", e.seconds, e.bytes.size(), e.baudValue,
                        e.lineProps, e.lineStart, e.lineEnd);
    }
    std::printf("unknown: %s\n", chip.UnknownRequests().c_str());
}

}  // namespace
}  // namespace zeridud
