#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace zeridud {

// SIGTERM, SIGINT and SIGHUP (a shutdown, Ctrl-C, a closed terminal or session) come into the event
// loop through a pipe, so that the editor keeps its unsaved work and closes the converter before it
// ends, instead of dying in the middle of whatever it was doing. SIGPIPE and SIGXFSZ are ignored: a
// reader that went away or a file size limit is a failed write, told as such, never the end of the
// editor. One instance at a time.
class StopSignals : public QObject {
public:
    // `onSignal` runs on the user-interface thread with the signal's number.
    explicit StopSignals(std::function<void(int)> onSignal, QObject* parent = nullptr);
    ~StopSignals() override;

private:
    void Deliver();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zeridud
