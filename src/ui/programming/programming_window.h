#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "controller/transfer_watch.h"
#include "model/show_model.h"
#include "ui/widgets/panel.h"

namespace zeridud {

class ProgrammingSession;
class OutputCycle;

// The programming window: scene count against the controller's capacity, the memory bar, Start and
// the progress of the transfer.
class ProgrammingWindow : public QDialog {
    Q_OBJECT
public:
    // `project` is the main window's; `cycle` may be null when there is no output at all.
    ProgrammingWindow(ProgrammingSession& session, Project& project, OutputCycle* cycle,
                      QWidget* parent = nullptr);
    ~ProgrammingWindow() override;

    QProgressBar* progressBar;
    QPushButton* startButton;
    QLabel* sceneCountLabel;
    QLabel* flickerWarning;
    QLabel* progressLabel;
    Panel* memoryBar;
    Panel* memoryUsedBar;

    // Whether the output can carry a transfer now, and why not; without it Start only needs the session.
    struct Readiness {
        bool ready = true;
        std::string reason;
    };
    void SetOutputReadiness(std::function<Readiness()> check) { outputReadiness_ = std::move(check); }
    // Run at Start before anything is sent: false stops the Start (it has told the user why).
    void SetOutputPreparation(std::function<bool()> prepare) { outputPreparation_ = std::move(prepare); }

    void PrepareTransfer();
    void StartTransfer();
    // Follows a transfer the user started until it ends, then says how it ended.
    void WatchTransfer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ProgrammingSession& session_;
    Project& project_;
    OutputCycle* cycle_;
    TransferWatch watch_;
    QTimer watchTimer_;
    int sceneCount_ = 0;

    void Report(TransferWatch::Event event);
    // Start follows the session, the output and a running transfer.
    void ShowStartState();
    std::function<Readiness()> outputReadiness_;
    std::function<bool()> outputPreparation_;
    QTimer readinessTimer_;
    bool sessionReady_ = false;
};

}  // namespace zeridud
