#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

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
    Panel* memoryBar;
    Panel* memoryUsedBar;

    void PrepareTransfer();
    void StartTransfer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgrammingSession& session_;
    Project& project_;
    OutputCycle* cycle_;
};

}  // namespace zeridud
