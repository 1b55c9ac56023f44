/*
 * Turns three termination signals into callback calls on the Qt event loop. The handler writes the
 * signal number as one byte into a pipe; a socket notifier on the read end runs Deliver, which
 * passes each byte to the callback. The pipe and the saved handlers are shared by the whole file.
 */
#include "app/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace zeridud {

namespace {

int signalPipe[2] = {-1, -1};
constexpr int Caught[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous[3];

void OnSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<char>(signal);
    // A full pipe already carries a signal that will end the editor.
    (void)!::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    // Non-blocking, so the handler cannot hang on a full pipe and Deliver's loop ends once the
    // pipe is empty. On failure notifier_ stays null, which tells the destructor that no handler
    // was installed.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Deliver(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(Caught); ++i) ::sigaction(Caught[i], &action, &previous[i]);
}

StopSignals::~StopSignals() {
    if (!notifier_) return;
    // Handlers go back first, so that none writes to a descriptor closed below.
    for (size_t i = 0; i < std::size(Caught); ++i) ::sigaction(Caught[i], &previous[i], nullptr);
    notifier_.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void StopSignals::Deliver() {
    char byte = 0;
    while (::read(signalPipe[0], &byte, 1) == 1) {
        if (onSignal_) onSignal_(byte);
    }
}

}  // namespace zeridud
