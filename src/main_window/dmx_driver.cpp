/*
 * Chooses the DMX driver by the path alone: empty gives FtdiDmxDriver, anything else
 * TraceDmxDriver; the caller owns it.
 */
#include "main_window/dmx_driver.h"

#include "main_window/ftdi_dmx_driver.h"
#include "main_window/trace_dmx_driver.h"

namespace zeridud {

std::unique_ptr<DmxDriver> MakeDmxDriver(const std::string& tracePath) {
    if (tracePath.empty()) return std::make_unique<FtdiDmxDriver>();
    return std::make_unique<TraceDmxDriver>(tracePath);
}

}  // namespace zeridud
