/*
 * Builds the converter device over an FTDI chip or a recording one, and takes the option that
 * chooses between them out of the command line. An empty trace path selects the FTDI chip.
 * TakeDmxTraceOption fills in that path, so it has to run before the device is made.
 */
#include "dmx/converter_chip.h"

#include "dmx/converter_device.h"
#include "dmx/ftdi_chip.h"
#include "dmx/trace_chip.h"

namespace zeridud {

std::unique_ptr<DmxDevice> MakeConverterDevice(const std::string& tracePath) {
    return MakeConverterDevice(tracePath, ConverterDevice::LineTiming::Real);
}

std::unique_ptr<DmxDevice> MakeConverterDevice(const std::string& tracePath,
                                               ConverterDevice::LineTiming timing) {
    if (tracePath.empty()) return std::make_unique<ConverterDevice>(std::make_unique<FtdiChip>(), timing);
    return std::make_unique<ConverterDevice>(std::make_unique<TraceChip>(tracePath), timing);
}

// False means the option came without a path; when it is absent, the result is true and tracePath
// keeps its value. Only the first occurrence is taken out.
bool TakeDmxTraceOption(std::vector<std::string>& args, std::string& tracePath) {
    static const std::string Option = "--dmx-trace";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == Option) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            tracePath = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return true;
        }
        if (args[i].rfind(Option + "=", 0) == 0) {
            tracePath = args[i].substr(Option.size() + 1);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            return !tracePath.empty();
        }
    }
    return true;
}

}  // namespace zeridud
