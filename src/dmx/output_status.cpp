/*
 * Chooses the messages that tell the user about the output: why it did not open, that it was lost,
 * or how it stands now. Each function picks first by the kind of output and then, where it
 * matters, by the failure or error text. ClassifyOpenFailure reduces a device's status code to the
 * few causes that have wording of their own. The functions keep no state; everything comes from
 * the status passed in.
 */
#include "dmx/output_status.h"

namespace zeridud {

namespace {

// Recorder and OLA return from the first switch, so the failure code counts only for the
// converter. For OLA the error text is not used either.
Report OpenFailureReason(const OutputStatus& s) {
    switch (s.kind) {
        case DmxOutputKind::Recorder:
            // With no error text, the target stands in as the detail, so the message always gets
            // an argument.
            return Say(Said::CannotCreateRecording, {s.error.empty() ? s.target : s.error});
        case DmxOutputKind::Ola:
            return Say(Said::OladNotRunning);
        case DmxOutputKind::Converter:
            break;
    }
    switch (s.failure) {
        case OpenFailure::NotFound:
            return Say(Said::ConverterNotFound);
        case OpenFailure::NotPermitted:
            return Say(Said::ConverterNotPermitted, {"udev/60-zeridud-ftdi.rules"});
        case OpenFailure::None:
        // Neither value names a cause, so the device's own error text is used below if there is
        // any.
        case OpenFailure::Unavailable:
            break;
    }
    if (s.error.empty()) return Say(Said::ConverterWouldNotOpen);
    return Say(Said::ConverterWouldNotOpenBecause, {s.error});
}

}  // namespace

OpenFailure ClassifyOpenFailure(int status) {
    switch (status) {
        case DmxOk:
            return OpenFailure::None;
        case DmxDeviceNotFound:
            return OpenFailure::NotFound;
        case DmxNotPermitted:
            return OpenFailure::NotPermitted;
        // Any other status, including ones added later, becomes Unavailable, which leads to the
        // general wording.
        default:
            return OpenFailure::Unavailable;
    }
}

Report NoOutputMessage(const OutputStatus& status) {
    Report first = status.kind == DmxOutputKind::Ola ? Say(Said::NoOlaConnection, {status.target})
                                                     : Say(Said::NoConverterConnection);
    // Two parts: the headline for the kind of output, then the reason. A converter with failure
    // NotPermitted gives NoConverterConnection followed by ConverterNotPermitted with the rules
    // file.
    return SayLines({std::move(first), OpenFailureReason(status)});
}

Report LostOutputMessage(const OutputStatus& status) {
    switch (status.kind) {
        case DmxOutputKind::Recorder:
            if (status.error.empty()) return Say(Said::RecordingCutOff, {status.target});
            return Say(Said::RecordingCutOffBecause, {status.target, status.error});
        case DmxOutputKind::Ola:
            return Say(Said::OlaLost, {status.target});
        case DmxOutputKind::Converter:
            break;
    }
    return Say(Said::ConverterLost);
}

Report OutputStatusText(const OutputStatus& s) {
    const bool ola = s.kind == DmxOutputKind::Ola;
    const bool recorder = s.kind == DmxOutputKind::Recorder;
    Report text;
    switch (s.state) {
        case OutputState::Present:
            text = ola        ? Say(Said::OlaRunning, {s.target})
                   : recorder ? Say(Said::RecordingTo, {s.target})
                              : Say(Said::ConverterPresent);
            break;
        case OutputState::Absent:
            // Kind is tested before failure: an OLA output whose failure is NotFound still reads
            // OlaWaiting, not ConverterAbsent.
            if (ola)
                text = Say(Said::OlaWaiting, {s.target});
            else if (recorder)
                text = Say(Said::CannotRecordTo, {s.target});
            else if (s.failure == OpenFailure::NotPermitted)
                text = Say(Said::ConverterNoPermission);
            else if (s.failure == OpenFailure::NotFound)
                text = Say(Said::ConverterAbsent);
            else
                text = Say(Said::ConverterUnavailable);
            break;
        case OutputState::Lost:
            text = ola        ? Say(Said::OlaLostWaiting, {s.target})
                   : recorder ? Say(Said::RecordingStopped)
                              : Say(Said::ConverterLostWaiting);
            break;
        case OutputState::Closed:
            text = Say(Said::NoOutput);
            break;
    }
    // The real-time notice is added to whichever state text was chosen, except for Closed, which
    // stays just NoOutput.
    if (s.realTimeMissing && s.state != OutputState::Closed)
        return SayLines({std::move(text), Say(Said::NoRealTimeShort)});
    return text;
}

}  // namespace zeridud
