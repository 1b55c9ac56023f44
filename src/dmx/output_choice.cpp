/*
 * Turns the --output option into an OutputChoice and the choice into a device. TakeOutputOption
 * cuts the option out of the arguments and passes its value to ParseOutputChoice, whose result
 * MakeOutputDevice later acts on. OutputChoiceText writes a choice back in a form the parser
 * accepts.
 */
#include "dmx/output_choice.h"

#include <charconv>

#ifdef ZERIDUD_HAVE_OLA
#include "dmx/ola_device.h"
#endif

namespace zeridud {

bool OlaAvailable() {
#ifdef ZERIDUD_HAVE_OLA
    return true;
#else
    return false;
#endif
}

bool ParseOutputChoice(const std::string& value, OutputChoice& choice, std::string& error) {
    if (value == "usb") {
        choice.ola = false;
        return true;
    }
    if (value != "ola" && value.rfind("ola:", 0) != 0) {
        error = "--output takes usb, ola or ola:UNIVERSE, not '" + value + "'";
        return false;
    }
    unsigned universe = 1;
    // Both "ola" and a bare "ola:" are at most 4 characters long, so they keep universe 1.
    if (value.size() > 4) {
        const char* first = value.data() + 4;
        const char* last = value.data() + value.size();
        auto [end, ec] = std::from_chars(first, last, universe);
        // The whole rest must be a number: "ola:7x" stops at the x, so end differs from last, and
        // "ola:-1" fails because from_chars takes no minus sign for an unsigned.
        if (ec != std::errc() || end != last || universe == 0) {
            error = "--output ola:UNIVERSE needs a universe number from 1, not '" + value.substr(4) + "'";
            return false;
        }
    }
    if (!OlaAvailable()) {
        error = "this build has no OLA output (built without libola-dev)";
        return false;
    }
    // Written only after every check has passed, so a refused value leaves the earlier choice
    // whole.
    choice.ola = true;
    choice.universe = universe;
    return true;
}

std::string OutputChoiceText(const OutputChoice& choice) {
    return choice.ola ? "ola:" + std::to_string(choice.universe) : "usb";
}

bool TakeOutputOption(std::vector<std::string>& args, OutputChoice& choice, std::string& error) {
    static const std::string Option = "--output";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == Option) {
            if (i + 1 >= args.size()) {
                error = "--output needs usb, ola or ola:UNIVERSE";
                return false;
            }
            // Copied before the erase, which moves or destroys the strings in args. The option is
            // gone even if its value is then refused, and a second --output stays in args.
            const std::string value = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return ParseOutputChoice(value, choice, error);
        }
        if (args[i].rfind(Option + "=", 0) == 0) {
            const std::string value = args[i].substr(Option.size() + 1);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            return ParseOutputChoice(value, choice, error);
        }
    }
    return true;
}

std::unique_ptr<DmxDevice> MakeOutputDevice(const OutputChoice& choice) {
#ifdef ZERIDUD_HAVE_OLA
    if (choice.ola) return std::make_unique<OlaDevice>(choice.universe, choice.olaRpcPort);
#endif
    return MakeConverterDevice(choice.tracePath);
}

}  // namespace zeridud
