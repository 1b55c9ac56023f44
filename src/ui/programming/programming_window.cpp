#include "ui/programming/programming_window.h"

#include <QPointer>
#include <QShowEvent>

#include "controller/programming_session.h"
#include "dmx/output_cycle.h"
#include "show/visualiser.h"
#include "ui/widgets/interface_font.h"
#include "ui/widgets/shortcuts.h"

namespace zeridud {

ProgrammingWindow::ProgrammingWindow(ProgrammingSession& session, Project& project, OutputCycle* cycle,
                                     QWidget* parent)
    : QDialog(parent), session_(session), project_(project), cycle_(cycle) {
    setWindowTitle("Programowanie");
    setFixedSize(266, 261);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(InterfaceFont(11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Panel::ToQColor(clDarkBackground));
    setPalette(pal);

    progressBar = new QProgressBar(this);
    progressBar->setGeometry(8, 218, 250, 10);
    progressBar->setRange(0, 248);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);

    startButton = new QPushButton("Start", this);
    startButton->setGeometry(74, 55, 126, 129);
    connect(startButton, &QPushButton::clicked, this, &ProgrammingWindow::StartTransfer);

    // The window's own initial caption; the scene count replaces it each time the window shows.
    sceneCountLabel = new QLabel("Label1", this);
    sceneCountLabel->setGeometry(70, 226, 180, 13);
    sceneCountLabel->setStyleSheet("background-color: #ffffff; color: #c8c8c8;");

    // Blocks go out with start code 0, so lamps on the same line take them for light levels.
    flickerWarning = new QLabel(QString::fromUtf8("Lampy podłączone do tej samej linii DMX będą migać "
                                                  "podczas programowania: odłącz je przed Start."),
                                this);
    flickerWarning->setGeometry(8, 6, 250, 44);
    flickerWarning->setWordWrap(true);
    flickerWarning->setAlignment(Qt::AlignCenter);
    flickerWarning->setStyleSheet("color: #e3e3e3;");

    progressLabel = new QLabel(this);
    progressLabel->setGeometry(8, 196, 250, 16);
    progressLabel->setAlignment(Qt::AlignCenter);
    progressLabel->setStyleSheet("color: #e3e3e3;");

    // A converter plugged in or pulled out while the window is open shows at once.
    readinessTimer_.setInterval(500);
    connect(&readinessTimer_, &QTimer::timeout, this, &ProgrammingWindow::ShowStartState);

    watchTimer_.setInterval(100);
    connect(&watchTimer_, &QTimer::timeout, this, &ProgrammingWindow::WatchTransfer);

    memoryBar = new Panel(this);
    memoryBar->setGeometry(8, 239, 250, 10);
    memoryBar->SetColour(clSilver);
    memoryUsedBar = new Panel(this);
    memoryUsedBar->setGeometry(8, 239, 250, 10);
    memoryUsedBar->SetColour(RgbColour(0, 128, 128));  // teal

    SetTip(startButton, "Wysyła firmware i wszystkie programy do sterownika (około 12 s)");
    SetTip(progressBar, "Postęp programowania sterownika");
    SetTip(sceneCountLabel, "Liczba scen zapisywanych w sterowniku, z 786 mieszczących się w pamięci");
    for (Panel* bar : {memoryBar, memoryUsedBar}) SetTip(bar, "Zajęta pamięć scen sterownika");

    // Progress comes from the output tick's thread; the bar is moved on ours.
    QPointer<QProgressBar> bar = progressBar;
    session_.SetProgressCallback([bar](int position) {
        QMetaObject::invokeMethod(
            bar,
            [bar, position] {
                if (bar) bar->setValue(position);
            },
            Qt::QueuedConnection);
    });
}

ProgrammingWindow::~ProgrammingWindow() { session_.SetProgressCallback(nullptr); }

void ProgrammingWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) PrepareTransfer();
    readinessTimer_.start();
}

void ProgrammingWindow::hideEvent(QHideEvent* event) {
    readinessTimer_.stop();
    QDialog::hideEvent(event);
}

void ProgrammingWindow::ShowStartState() {
    const Readiness output = outputReadiness_ ? outputReadiness_() : Readiness{};
    startButton->setEnabled(sessionReady_ && output.ready && !watch_.Running());
    if (!watch_.Running())
        progressLabel->setText(output.ready ? QString() : QString::fromStdString(output.reason));
}

void ProgrammingWindow::PrepareTransfer() {
    auto result = session_.Prepare(project_);
    sceneCountLabel->setText(QString::fromStdString(result.label));
    // As wide as its text, so the white shows behind the text only.
    sceneCountLabel->resize(sceneCountLabel->sizeHint().width(), sceneCountLabel->height());
    int width = ProgrammingSession::MemoryBarWidth(memoryBar->width(), result.sceneCount);
    memoryUsedBar->setGeometry(memoryBar->x(), memoryBar->y(), width, memoryBar->height());
    memoryUsedBar->setVisible(width > 0);
    sceneCount_ = result.sceneCount;
    if (watch_.Running() && !result.startEnabled) Report(watch_.Refused());
    // One transfer at a time: Start comes back once this one has ended.
    sessionReady_ = result.startEnabled;
    ShowStartState();
}

void ProgrammingWindow::StartTransfer() {
    if (!cycle_ || watch_.Running()) return;
    if (outputReadiness_ && !outputReadiness_().ready) return;
    if (outputPreparation_ && !outputPreparation_()) return;
    if (!session_.Start(cycle_->previewMode.load() == 1)) return;
    cycle_->StartProgramming();
    watch_.Started(sceneCount_);
    startButton->setEnabled(false);
    progressLabel->setText(QString::fromStdString(watch_.ProgressText()));
    watchTimer_.start();
}

void ProgrammingWindow::WatchTransfer() {
    const auto event = watch_.Poll(session_.ProgressPosition(), cycle_->previewMode.load() == 1,
                                   cycle_->converterLost.load() == 1);
    if (event == TransferWatch::Event::None) {
        progressLabel->setText(QString::fromStdString(watch_.ProgressText()));
        return;
    }
    Report(event);
}

void ProgrammingWindow::Report(TransferWatch::Event event) {
    watchTimer_.stop();
    ShowStartState();
    if (event == TransferWatch::Event::Completed) progressLabel->setText(QString::fromUtf8("Gotowe."));
    session_.Prompts().ShowMessageBox(watch_.Message(event),
                                      event == TransferWatch::Event::Completed ? "Programowanie" : "Error");
}

}  // namespace zeridud
