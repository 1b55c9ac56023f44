#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "model/change_feed.h"
#include "model/show_model.h"
#include "ui/widgets/panel.h"

namespace zeridud {

class ProgrammingSession;
class Transfer;

// The programming window: scene count against the controller's capacity, the memory bar, Start and
// the progress of the transfer. Its widgets are its own; tests find them by object name.
class ProgrammingWindow : public QDialog {
    Q_OBJECT
public:
    // `project` is the main window's; `transfer` may be null when there is no output at all. The
    // window follows what `feed` says of the output and the transfer.
    ProgrammingWindow(ProgrammingSession& session, Transfer* transfer, const Project& project,
                      ChangeFeed& feed, QWidget* parent = nullptr);
    ~ProgrammingWindow() override;

    void PrepareTransfer();
    void StartTransfer();
    // Shows how far the transfer got; once it ended, says how it ended.
    void WatchTransfer();
    // The application is closing: no more following, and no message.
    void StopWatching();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QProgressBar* progressBar_;
    QPushButton* startButton_;
    QLabel* sceneCountLabel_;
    QLabel* flickerWarning_;
    QLabel* progressLabel_;
    QLabel* signatureLabel_;  // shown only when the blocks carry another frame signature than the usual
    QLabel* firmwareLabel_;   // the firmware file read at this showing: name, size, folder
    Panel* memoryBar_;
    Panel* memoryUsedBar_;

    ProgrammingSession& session_;
    Transfer* transfer_;
    const Project& project_;
    ChangeFeed& feed_;
    size_t changesObserver_ = 0;
    // While a transfer runs: when the device has settled nothing for this long, the transfer is
    // looked at once more, for it may have stalled.
    QTimer stallTimer_;
    // After a failed transfer, while the converter still holds a block it was handed: the message
    // waits for the feed to tell that it went out, for this long at most.
    QTimer settleTimer_;
    bool settling_ = false;
    static constexpr int SettleWaitMs = 500;  // a USB write times out sooner
    int sceneCount_ = 0;

    void Report();
    void ShowProgressText(const QString& text);
    void ShowFirmwareFile(const std::string& path, uint64_t size);
    // Start follows the session, the output and a running transfer.
    void ShowStartState();
    bool Running() const;
    void ShowChanges(const Changes& changes);
    bool stopped_ = false;
    QString outcome_;  // "Gotowe." after a transfer that was done
};

}  // namespace zeridud
