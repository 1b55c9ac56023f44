/*
 * Builds a fixed-size Qt dialog that shows how much of the controller the project fills and starts
 * the transfer. The constructor lays out the widgets and registers a progress callback with the
 * session. When the program shows the dialog, FormShow has the session evaluate the project and
 * fills in the label, memory bar and button state. A click goes to the session first and then to
 * the output cycle. The session must outlive the dialog, whose destructor still calls it.
 */
#include "auto_prg/t_programowanie.h"

#include <QPointer>
#include <QShowEvent>

#include "auto_prg/programming_session.h"
#include "main_window/output_cycle.h"
#include "main_window/visualiser.h"
#include "platform/interface_font.h"

namespace zeridud {

TProgramowanie::TProgramowanie(ProgrammingSession& session, KyAll& project, OutputCycle* cycle, QWidget* parent)
    : QDialog(parent), session_(session), project_(project), cycle_(cycle) {
    setWindowTitle("Programowanie");
    setFixedSize(266, 261);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(InterfaceFont(11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TPanel::ToQColor(clDarkBackground));
    setPalette(pal);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(8, 218, 250, 10);
    ProgressBar1->setRange(0, 248);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Button1 = new QPushButton("Start", this);
    Button1->setGeometry(74, 55, 126, 129);
    connect(Button1, &QPushButton::clicked, this, &TProgramowanie::Button1Click);

    Label1 = new QLabel("Label1", this);
    Label1->setGeometry(70, 226, 180, 13);
    Label1->setStyleSheet("color: #c8c8c8;");

    Panel1 = new TPanel(this);
    Panel1->setGeometry(8, 239, 250, 10);
    Panel1->SetColour(clSilver);
    // Created after Panel1 under the same parent, so it is drawn on top; FormShow then sets its
    // width to the used part.
    Panel2 = new TPanel(this);
    Panel2->setGeometry(8, 239, 250, 10);
    Panel2->SetColour(RgbColour(0, 128, 128));  // teal

    // Progress comes from the output tick's thread; the bar is moved on ours.
    QPointer<QProgressBar> bar = ProgressBar1;
    session_.SetProgressCallback([bar](int position) {
        QMetaObject::invokeMethod(
            bar, [bar, position] {
                if (bar) bar->setValue(position);
            },
            Qt::QueuedConnection);
    });
}

TProgramowanie::~TProgramowanie() { session_.SetProgressCallback(nullptr); }

void TProgramowanie::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; they leave the last result in place.
    if (!event->spontaneous()) FormShow();
}

void TProgramowanie::FormShow() {
    auto result = session_.FormShow(project_);
    Label1->setText(QString::fromStdString(result.label));
    int width = ProgrammingSession::MemoryBarWidth(Panel1->width(), result.sceneCount);
    Panel2->setGeometry(Panel1->x(), Panel1->y(), width, Panel1->height());
    Panel2->setVisible(width > 0);
    Button1->setEnabled(result.startEnabled);
}

void TProgramowanie::Button1Click() {
    if (!cycle_) return;
    // Start gets true when the preview mode is 1. If it returns false, the cycle is not told to
    // begin programming.
    if (!session_.Start(cycle_->previewMode.load() == 1)) return;
    cycle_->StartProgramming();
}

}  // namespace zeridud
