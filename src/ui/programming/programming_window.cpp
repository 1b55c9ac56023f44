#include "ui/programming/programming_window.h"

#include <QLocale>
#include <QPointer>
#include <QShowEvent>
#include <algorithm>
#include <climits>
#include <filesystem>

#include "controller/programming_session.h"
#include "controller/transfer.h"
#include "show/visualiser.h"
#include "ui/widgets/interface_font.h"
#include "ui/widgets/shortcuts.h"
#include "ui/words/words.h"

namespace zeridud {

ProgrammingWindow::ProgrammingWindow(ProgrammingSession& session, Transfer* transfer, const Project& project,
                                     ChangeFeed& feed, QWidget* parent)
    : QDialog(parent), session_(session), transfer_(transfer), project_(project), feed_(feed) {
    setWindowTitle(tr("Programowanie"));
    // Taller than the 261 of old: the count and the firmware file have their own lines under the
    // memory bar.
    setFixedSize(266, 336);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(InterfaceFont(11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Panel::ToQColor(clDarkBackground));
    setPalette(pal);

    progressBar_ = new QProgressBar(this);
    progressBar_->setGeometry(8, 218, 250, 10);
    progressBar_->setRange(0, 248);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);

    startButton_ = new QPushButton(tr("Start"), this);
    startButton_->setGeometry(74, 55, 126, 129);
    connect(startButton_, &QPushButton::clicked, this, &ProgrammingWindow::StartTransfer);
    ButtonCommand(this, "startAction", startButton_);

    // Empty until the scene count is put here, each time the window shows. Light on the window's dark
    // grey like the other texts, under the memory bar rather than over it.
    sceneCountLabel_ = new QLabel(this);
    sceneCountLabel_->setGeometry(8, 252, 250, 44);
    sceneCountLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sceneCountLabel_->setWordWrap(true);
    sceneCountLabel_->setStyleSheet("color: #e3e3e3;");

    // Blocks go out with start code 0, so lamps on the same line take them for light levels.
    flickerWarning_ = new QLabel(tr("Lampy podłączone do tej samej linii DMX będą migać "
                                    "podczas programowania: odłącz je przed Start."),
                                 this);
    flickerWarning_->setGeometry(8, 6, 250, 44);
    flickerWarning_->setWordWrap(true);
    flickerWarning_->setAlignment(Qt::AlignCenter);
    flickerWarning_->setStyleSheet("color: #e3e3e3;");

    progressLabel_ = new QLabel(this);
    progressLabel_->setGeometry(8, 196, 250, 16);
    progressLabel_->setAlignment(Qt::AlignCenter);
    progressLabel_->setStyleSheet("color: #e3e3e3;");

    signatureLabel_ = new QLabel(this);
    signatureLabel_->setGeometry(8, 184, 250, 12);
    signatureLabel_->setAlignment(Qt::AlignCenter);
    signatureLabel_->setFont(InterfaceFont(9));
    signatureLabel_->setStyleSheet("color: #ffd27f;");
    signatureLabel_->hide();

    // Which file goes to the controller, so that a technician sees a wrong one before Start.
    firmwareLabel_ = new QLabel(this);
    firmwareLabel_->setGeometry(8, 298, 250, 32);
    firmwareLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    firmwareLabel_->setFont(InterfaceFont(9));
    firmwareLabel_->setStyleSheet("color: #e3e3e3;");
    firmwareLabel_->setAccessibleName(tr("Plik firmware"));

    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Transfer::StallLimit).count() + 250));
    connect(&stallTimer_, &QTimer::timeout, this, &ProgrammingWindow::WatchTransfer);
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(SettleWaitMs);
    connect(&settleTimer_, &QTimer::timeout, this, &ProgrammingWindow::Report);
    changesObserver_ = feed_.Observe([this](const Changes& changes) { ShowChanges(changes); });

    memoryBar_ = new Panel(this);
    memoryBar_->setGeometry(8, 239, 250, 10);
    memoryBar_->SetColour(clSilver);
    memoryUsedBar_ = new Panel(this);
    memoryUsedBar_->setGeometry(8, 239, 250, 10);
    memoryUsedBar_->SetColour(RgbColour(0, 128, 128));  // teal

    SetTip(startButton_, tr("Wysyła firmware i wszystkie programy do sterownika (około 12 s)"));
    SetTip(progressBar_, tr("Postęp programowania sterownika"));
    SetTip(sceneCountLabel_,
           tr("Liczba scen zapisywanych w sterowniku, z 786 mieszczących się w pamięci: sceny programów "
              "użytkownika i dodawanego do nich programu testowego"));
    for (Panel* bar : {memoryBar_, memoryUsedBar_}) SetTip(bar, tr("Zajęta pamięć scen sterownika"));

    const std::pair<QWidget*, const char*> named[] = {
        {progressBar_, "progressBar"},         {startButton_, "startButton"},
        {sceneCountLabel_, "sceneCountLabel"}, {flickerWarning_, "flickerWarning"},
        {progressLabel_, "progressLabel"},     {signatureLabel_, "signatureLabel"},
        {firmwareLabel_, "firmwareLabel"},     {memoryBar_, "memoryBar"},
        {memoryUsedBar_, "memoryUsedBar"}};
    for (const auto& [widget, name] : named) widget->setObjectName(QString::fromLatin1(name));
}

ProgrammingWindow::~ProgrammingWindow() { feed_.StopObserving(changesObserver_); }

void ProgrammingWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) PrepareTransfer();
}

void ProgrammingWindow::ShowChanges(const Changes& changes) {
    if (stopped_) return;
    if (changes.Has(Changes::Transfer)) WatchTransfer();
    // A converter plugged in or pulled out while the window is open shows at once.
    if (changes.Has(Changes::Output) && isVisible()) ShowStartState();
}

bool ProgrammingWindow::Running() const { return transfer_ && transfer_->Progress().Running(); }

void ProgrammingWindow::ShowStartState() {
    const Transfer::Readiness ready =
        transfer_ ? transfer_->CanStart()
                  : Transfer::Readiness{
                        false, session_.StartEnabled() ? Say(Said::NoOutput) : session_.StartRefusal()};
    startButton_->setEnabled(ready.ready);
    // The last outcome stays in view until there is a reason to show instead.
    if (!Running()) ShowProgressText(ready.reason.Empty() ? outcome_ : WordText(ready.reason));
}

void ProgrammingWindow::PrepareTransfer() {
    auto result = session_.Prepare(project_);
    // The user's scenes and the test program's on lines of their own: together they are wider than
    // the window.
    QString split = WordText(result.sceneSplit);
    split.replace(QStringLiteral(" + "), QStringLiteral("\n+ "));
    sceneCountLabel_->setText(WordText(result.label) + "\n" + split);
    int width = ProgrammingSession::MemoryBarWidth(memoryBar_->width(), result.sceneCount);
    memoryUsedBar_->setGeometry(memoryBar_->x(), memoryBar_->y(), width, memoryBar_->height());
    memoryUsedBar_->setVisible(width > 0);
    sceneCount_ = result.sceneCount;
    ShowFirmwareFile(result.firmwarePath, result.firmwareSize);
    const FrameSignatureBytes signature = session_.FrameSignature();
    signatureLabel_->setVisible(signature != DefaultFrameSignature);
    signatureLabel_->setText(tr("Sygnatura bloków: ") + QString::fromStdString(FrameSignatureHex(signature)));
    // A transfer under way goes on with what it was started with; it is followed as before.
    ShowStartState();
    WatchTransfer();
}

void ProgrammingWindow::StartTransfer() {
    if (!transfer_ || !transfer_->CanStart().ready) return;
    if (settling_) Report();  // the last transfer's message first, with the count it has
    if (!transfer_->Start(sceneCount_)) {
        ShowStartState();
        return;
    }
    startButton_->setEnabled(false);
    outcome_.clear();
    progressBar_->setValue(0);
    ShowProgressText(WordText(transfer_->ProgressText()));
    stallTimer_.start();
}

void ProgrammingWindow::WatchTransfer() {
    if (stopped_ || transfer_ == nullptr) return;
    if (settling_) {
        // The converter let go of a block it held when the transfer failed.
        transfer_->Settle();
        if (transfer_->Settled()) Report();
        return;
    }
    // Until the Poll that finds it ended, a transfer runs; afterwards there is nothing to follow.
    if (!Running()) return;
    const TransferProgress& progress = transfer_->Poll();
    progressBar_->setValue(progress.blocksSent);
    if (!progress.Ended()) {
        ShowProgressText(WordText(transfer_->ProgressText()));
        stallTimer_.start();
        return;
    }
    if (!transfer_->Settled()) {
        // The message counts the block the converter still holds once it is on the line, which the
        // feed tells; a converter that never lets go is not waited for longer than the timer.
        settling_ = true;
        settleTimer_.start();
        return;
    }
    Report();
}

void ProgrammingWindow::ShowProgressText(const QString& text) {
    // One line fits under the button; a longer reason (a file name, a second sentence) is shortened
    // there and read whole in the tooltip.
    const QString firstLine = text.section('\n', 0, 0);
    const QString shown =
        progressLabel_->fontMetrics().elidedText(firstLine, Qt::ElideRight, progressLabel_->width());
    progressLabel_->setText(shown);
    progressLabel_->setToolTip(shown == text ? QString() : text);
}

void ProgrammingWindow::ShowFirmwareFile(const std::string& path, uint64_t size) {
    if (path.empty()) {
        const QString none = tr("Firmware: nie wczytano pliku");
        firmwareLabel_->setText(none);
        firmwareLabel_->setToolTip(QString());
        firmwareLabel_->setAccessibleDescription(none);
        return;
    }
    const std::filesystem::path file(path);
    const QString name = QString::fromStdString(file.filename().string());
    const QString folder = QString::fromStdString(file.parent_path().string());
    // A firmware file is a few kilobytes; one past int is refused long before it is shown.
    const QString bytes = tr("%Ln bajtów", nullptr, static_cast<int>(std::min<uint64_t>(size, INT_MAX)));
    const QString whole = tr("Firmware: %1 (%2) w %3").arg(name, bytes, folder);
    // A deep folder is shortened in its middle, where it says least; the tooltip has it whole.
    const QFontMetrics metrics = firmwareLabel_->fontMetrics();
    const int width = firmwareLabel_->width();
    firmwareLabel_->setText(
        metrics.elidedText(tr("Firmware: %1 (%2)").arg(name, bytes), Qt::ElideMiddle, width) + "\n" +
        metrics.elidedText(tr("w %1").arg(folder), Qt::ElideMiddle, width));
    firmwareLabel_->setToolTip(whole);
    firmwareLabel_->setAccessibleDescription(whole);
}

void ProgrammingWindow::StopWatching() {
    stallTimer_.stop();
    settleTimer_.stop();
    stopped_ = true;
}

void ProgrammingWindow::Report() {
    stallTimer_.stop();
    settleTimer_.stop();
    settling_ = false;
    if (stopped_) return;
    const bool done = transfer_->Progress().stage == TransferStage::Done;
    // The bar empties after a finished transfer, as it always has.
    progressBar_->setValue(done ? 0 : transfer_->Settle().blocksSent);
    outcome_ = done ? tr("Gotowe.") : QString();
    ShowStartState();
    session_.Prompts().ShowMessageBox(transfer_->OutcomeMessage(),
                                      Say(done ? Said::ProgrammingCaption : Said::ErrorCaption));
}

}  // namespace zeridud
