#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

#include "model/show_model.h"
#include "platform/t_panel.h"

namespace zeridud {

class ProgrammingSession;
class OutputCycle;

// The programming window: scene count against the controller's capacity, the memory bar, Start and
// the progress of the transfer.
class TProgramowanie : public QDialog {
    Q_OBJECT
public:
    // `project` is the main window's; `cycle` may be null when there is no output at all.
    TProgramowanie(ProgrammingSession& session, KyAll& project, OutputCycle* cycle, QWidget* parent = nullptr);
    ~TProgramowanie() override;

    QProgressBar* ProgressBar1;
    QPushButton* Button1;
    QLabel* Label1;
    TPanel* Panel1;
    TPanel* Panel2;

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgrammingSession& session_;
    KyAll& project_;
    OutputCycle* cycle_;
};

}  // namespace zeridud
