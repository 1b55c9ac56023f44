#include "dmx/output_status.h"

namespace zeridud {

const char* const NoRealTimeText =
    "bez priorytetu czasu rzeczywistego (ani SCHED_FIFO, ani RealtimeKit): przy obciążonym komputerze "
    "odstępy ramek DMX mogą się wahać";

namespace {

std::string OlaName(const OutputStatus& s) { return "OLA, universe " + s.target; }

std::string OpenFailureReason(const OutputStatus& s) {
    switch (s.kind) {
        case DmxOutputKind::Recorder:
            return "Nie można utworzyć pliku zapisu: " + (s.error.empty() ? s.target : s.error);
        case DmxOutputKind::Ola:
            return "olad nie działa albo nie przyjmuje połączeń; podgląd ruszy sam, gdy olad wystartuje.";
        case DmxOutputKind::Converter:
            break;
    }
    switch (s.failure) {
        case OpenFailure::NotFound:
            return "Nie znaleziono konwertera: podłącz go do portu USB.";
        case OpenFailure::NotPermitted:
            return "Konwerter jest podłączony, ale brak uprawnień do jego otwarcia: zainstaluj regułę udev "
                   "z udev/60-zeridud-ftdi.rules i podłącz konwerter ponownie.";
        case OpenFailure::None:
        case OpenFailure::Unavailable:
            break;
    }
    return "Nie udało się otworzyć konwertera" + (s.error.empty() ? std::string(".") : ": " + s.error);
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
        default:
            return OpenFailure::Unavailable;
    }
}

std::string NoOutputMessage(const OutputStatus& status) {
    std::string first = status.kind == DmxOutputKind::Ola ? "Brak połączenia z OLA (" + OlaName(status) + ")"
                                                          : "Brak połączenia z konwerterem USB->DMX";
    return first + "\n" + OpenFailureReason(status);
}

std::string LostOutputMessage(const OutputStatus& status) {
    switch (status.kind) {
        case DmxOutputKind::Recorder:
            return "Zapis wyjścia DMX do pliku " + status.target + " został przerwany" +
                   (status.error.empty() ? std::string(".") : ": " + status.error);
        case DmxOutputKind::Ola:
            return "Utracono połączenie z olad (" + OlaName(status) +
                   ").\nEdytor działa dalej bez wyjścia i połączy się ponownie, gdy olad wróci.";
        case DmxOutputKind::Converter:
            break;
    }
    return "Utracono połączenie z konwerterem USB->DMX.\nEdytor działa dalej bez wyjścia i otworzy "
           "konwerter sam, gdy zostanie znów podłączony.";
}

std::string OutputStatusText(const OutputStatus& s) {
    std::string text;
    const bool ola = s.kind == DmxOutputKind::Ola;
    const bool recorder = s.kind == DmxOutputKind::Recorder;
    switch (s.state) {
        case OutputState::Present:
            text = ola        ? OlaName(s) + ": olad działa"
                   : recorder ? "Zapis do pliku " + s.target
                              : "Konwerter USB->DMX podłączony";
            break;
        case OutputState::Absent:
            if (ola)
                text = OlaName(s) + ": olad nie działa, czekam";
            else if (recorder)
                text = "Nie można zapisywać do pliku " + s.target;
            else if (s.failure == OpenFailure::NotPermitted)
                text = "Konwerter USB->DMX bez uprawnień (reguła udev)";
            else if (s.failure == OpenFailure::NotFound)
                text = "Brak konwertera USB->DMX";
            else
                text = "Konwertera USB->DMX nie da się otworzyć";
            break;
        case OutputState::Lost:
            text = ola        ? OlaName(s) + ": utracono olad, czekam"
                   : recorder ? "Zapis do pliku przerwany"
                              : "Konwerter USB->DMX utracony, czekam";
            break;
        case OutputState::Closed:
            text = "Brak wyjścia DMX";
            break;
    }
    if (s.realTimeMissing && s.state != OutputState::Closed) text += "\nbez priorytetu czasu rzeczywistego";
    return text;
}

}  // namespace zeridud
