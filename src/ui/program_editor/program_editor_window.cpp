#include "ui/program_editor/program_editor_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <tuple>

#include "editing/scene_time.h"
#include "ui/program_editor/program_editor_keys.h"
#include "ui/program_editor/scene_timeline.h"
#include "ui/widgets/interface_font.h"
#include "ui/widgets/on_screen.h"
#include "ui/widgets/spin_button.h"

namespace zeridud {

namespace {

const QColor Background(64, 64, 64);
const QColor PanelBackground(32, 32, 32);
const QColor LightText(227, 227, 227);  // the buttons' usual text colour
const QColor DisabledText(128, 128, 128);
const QColor PlayingText(255, 0, 0);
const QColor RefusalText(255, 170, 90);

QToolButton* MakeButton(QWidget* parent, const char* text) {
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(text));
    button->setAutoRaise(true);
    button->setMinimumWidth(56);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

QLabel* MakePanel(QWidget* parent, const char* text) {
    auto* panel = MakeLabel(parent, text);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFixedSize(34, 22);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, PanelBackground);
    panel->setPalette(palette);
    return panel;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, colour);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QHBoxLayout* Row(QLayout* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    if (auto* box = qobject_cast<QBoxLayout*>(parent)) box->addLayout(row);
    return row;
}

}  // namespace

ProgramEditorWindow::ProgramEditorWindow(EditorHost& host, QWidget* mainWindow)
    // A tool window stays above the main window, so a click there never buries it.
    : QWidget(mainWindow, Qt::Tool), editor(host), mainWindow_(mainWindow), edit_(host.Edit()) {
    setWindowTitle(QString::fromUtf8("Edycja programu: "));
    setFont(InterfaceFont(11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Background);
    palette.setColor(QPalette::Button, Background);
    palette.setColor(QPalette::Base, PanelBackground);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, LightText);
        palette.setColor(QPalette::Inactive, role, LightText);
        palette.setColor(QPalette::Disabled, role, DisabledText);
    }
    setPalette(palette);
    setAutoFillBackground(true);

    InstallSceneTimelineAccessibility();
    BuildControls();
    ShowControls();
    BindProgramEditorKeys(*this);
    timeline->SetSwatches([&host](const auto& channels) { return host.Swatches(channels); });

    connect(&displayTimer, &QTimer::timeout, this, [this] { OnDisplayTick(); });
    displayTimer.setInterval(25);
    displayTimer.start();
    playbackTimer.SetInterval(25);
    playbackTimer.OnTick = [this] { OnPlaybackTick(); };
    // Unlocks on playback's thread come only while playback plays, when the display runs anyway.
    edit_.SetUnlockObserver([this] {
        if (QThread::currentThread() == thread() && !displaying_) WakeDisplay();
    });
}

ProgramEditorWindow::~ProgramEditorWindow() {
    // The playback thread works on the editor and the edit state; it ends before either goes.
    playbackTimer.SetEnabled(false);
    edit_.SetUnlockObserver(nullptr);
    displayTimer.stop();
}

void ProgramEditorWindow::WakeDisplay() {
    if (!displayTimer.isActive()) displayTimer.start();
}

void ProgramEditorWindow::FollowPlayback() {
    const bool play = editor.playing && playbackTimer.OnTick;
    if (playbackTimer.Enabled() != play) playbackTimer.SetEnabled(play);
}

void ProgramEditorWindow::BuildControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);

    auto* files = Row(root);
    newProgramButton = MakeButton(this, "Nowa ");
    storeButton = MakeButton(this, "Zapisz");
    importButton = MakeButton(this, "Import");
    exportButton = MakeButton(this, "Export");
    for (auto* b : {newProgramButton, storeButton, importButton, exportButton}) files->addWidget(b);
    files->addStretch();

    auto* scenes = Row(root);
    scenesLabel = MakeLabel(this, "  Sceny  ");
    previousSceneButton = new QToolButton(this);
    previousSceneButton->setArrowType(Qt::LeftArrow);
    previousSceneButton->setAutoRaise(true);
    nextSceneButton = new QToolButton(this);
    nextSceneButton->setArrowType(Qt::RightArrow);
    nextSceneButton->setAutoRaise(true);
    sceneNumberLabel = MakeLabel(this, "1");
    sceneSeparatorLabel = MakeLabel(this, ":");
    sceneCountLabel = MakeLabel(this, "1");
    for (auto* l : {sceneNumberLabel, sceneCountLabel}) {
        l->setMinimumWidth(24);
        l->setAlignment(Qt::AlignCenter);
    }
    addSceneButton = MakeButton(this, "Dodaj");
    insertSceneButton = MakeButton(this, "Wstaw");
    deleteSceneButton = MakeButton(this, "Usuń");
    scenes->addWidget(scenesLabel);
    scenes->addWidget(previousSceneButton);
    scenes->addWidget(sceneNumberLabel);
    scenes->addWidget(sceneSeparatorLabel);
    scenes->addWidget(sceneCountLabel);
    scenes->addWidget(nextSceneButton);
    scenes->addSpacing(8);
    for (auto* b : {addSceneButton, insertSceneButton, deleteSceneButton}) scenes->addWidget(b);
    scenes->addStretch();

    timeline = new SceneTimeline;
    timelineScroll = new QScrollArea(this);
    timelineScroll->setObjectName("timelineScroll");
    timelineScroll->setWidget(timeline);
    timelineScroll->setWidgetResizable(false);
    timelineScroll->setFrameShape(QFrame::NoFrame);
    timelineScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    timelineScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Seven tiles in view; more scroll. The window's width never follows the program's length.
    timelineScroll->setFixedHeight(timeline->sizeHint().height() +
                                   timelineScroll->horizontalScrollBar()->sizeHint().height());
    timelineScroll->setMinimumWidth(7 * (SceneTimeline::TileWidth + SceneTimeline::Gap) + SceneTimeline::Gap);
    timelineScroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    root->addWidget(timelineScroll);
    programSummaryLabel = MakeLabel(this, "");
    programSummaryLabel->setAlignment(Qt::AlignRight);
    root->addWidget(programSummaryLabel);
    timeline->OnChoose = [this](size_t index, SceneList::Pick how) { ChooseScene(index, how); };
    timeline->OnMove = [this](size_t before) { MoveSelectedScenes(before); };

    auto* copy = Row(root);
    copyScenesButton = MakeButton(this, "Kopiuj sceny");
    copyFromLabel = MakeLabel(this, "Kopiuj od");
    copyFromBox = new QGroupBox(this);
    copyFromPanel = MakePanel(copyFromBox, "1");
    copyFromSpin = new SpinButton(copyFromBox);
    copyToLabel = MakeLabel(this, "Kopiuj do");
    copyToBox = new QGroupBox(this);
    copyToPanel = MakePanel(copyToBox, "255");
    copyToSpin = new SpinButton(copyToBox);
    for (auto [box, panel, spin] : {std::tuple{copyFromBox, copyFromPanel, copyFromSpin},
                                    std::tuple{copyToBox, copyToPanel, copyToSpin}}) {
        auto* inside = new QHBoxLayout(box);
        inside->setContentsMargins(2, 2, 2, 2);
        inside->setSpacing(2);
        inside->addWidget(panel);
        inside->addWidget(spin);
    }
    takeCopyButton = MakeButton(this, "Kopiuj");
    pasteButton = MakeButton(this, "Wklej");
    // The button and the range it opens take turns in one place, so opening it never widens the window.
    copyControls = new QStackedWidget(this);
    auto* closedPage = new QWidget;
    auto* closedRow = new QHBoxLayout(closedPage);
    closedRow->setContentsMargins(0, 0, 0, 0);
    closedRow->addWidget(copyScenesButton);
    closedRow->addStretch();
    auto* openPage = new QWidget;
    auto* openRow = new QHBoxLayout(openPage);
    openRow->setContentsMargins(0, 0, 0, 0);
    openRow->setSpacing(4);
    for (QWidget* w :
         std::initializer_list<QWidget*>{copyFromLabel, copyFromBox, copyToLabel, copyToBox, takeCopyButton})
        openRow->addWidget(w);
    openRow->addStretch();
    copyControls->addWidget(closedPage);
    copyControls->addWidget(openPage);
    copyControls->setFixedSize(copyControls->sizeHint());  // measured with both pages whole
    copy->addWidget(copyControls);
    copy->addStretch();
    copy->addWidget(pasteButton);

    auto* time = Row(root);
    minutesPanel = MakePanel(this, "0");
    minutesSpin = new SpinButton(this);
    minutesSpin->Tag = SceneEditor::MinuteTag;
    minutesLabel = MakeLabel(this, "min");
    secondsPanel = MakePanel(this, "0");
    secondsSpin = new SpinButton(this);
    secondsSpin->Tag = SceneEditor::SecondTag;
    secondsLabel = MakeLabel(this, "sec");
    hundredthsPanel = MakePanel(this, "20");
    hundredthsSpin = new SpinButton(this);
    hundredthsSpin->Tag = SceneEditor::TickTag;
    hundredthsLabel = MakeLabel(this, "0.1sec");
    for (auto [panel, spin, label] : {std::tuple{minutesPanel, minutesSpin, minutesLabel},
                                      std::tuple{secondsPanel, secondsSpin, secondsLabel},
                                      std::tuple{hundredthsPanel, hundredthsSpin, hundredthsLabel}}) {
        time->addWidget(panel);
        time->addWidget(spin);
        time->addWidget(label);
        time->addSpacing(6);
        spin->OnUpClick = [this, spin = spin] { TimeUp(spin); };
        spin->OnDownClick = [this, spin = spin] { TimeDown(spin); };
    }
    sceneTimeEdit = new QLineEdit(this);
    sceneTimeEdit->setObjectName("sceneTimeEdit");
    sceneTimeEdit->setFixedWidth(72);
    sceneTimeEdit->setAlignment(Qt::AlignRight);
    sceneTimeEdit->setAccessibleName(QString::fromUtf8("Czas sceny"));
    sceneTimeEdit->installEventFilter(this);
    tempoButton = MakeButton(this, "Tempo");
    time->addWidget(sceneTimeEdit);
    time->addWidget(tempoButton);
    time->addSpacing(6);
    time->addStretch();
    sceneTimeMessage = MakeLabel(this, "");
    sceneTimeMessage->setObjectName("sceneTimeMessage");
    sceneTimeMessage->setWordWrap(true);
    {
        QPalette palette = sceneTimeMessage->palette();
        palette.setColor(QPalette::WindowText, RefusalText);
        sceneTimeMessage->setPalette(palette);
    }
    sceneTimeMessage->hide();
    root->addWidget(sceneTimeMessage);
    connect(sceneTimeEdit, &QLineEdit::editingFinished, this, [this] { ApplyTypedTime(); });
    connect(sceneTimeEdit, &QLineEdit::textEdited, this, [this] { sceneTimeMessage->hide(); });

    auto* play = Row(root);
    fadeCheck = new QCheckBox(QString::fromUtf8("Płynna zmiana"), this);
    playButton = MakeButton(this, "Play");
    stopButton = MakeButton(this, "Stop");
    okButton = MakeButton(this, "OK");
    globalChangesCheck = new QCheckBox(QString::fromUtf8("Zmiany globalne"), this);
    play->addWidget(fadeCheck);
    play->addWidget(globalChangesCheck);
    play->addSpacing(12);
    play->addWidget(playButton);
    play->addWidget(stopButton);
    play->addStretch();
    play->addWidget(okButton);

    const std::pair<QToolButton*, void (ProgramEditorWindow::*)()> clicks[] = {
        {newProgramButton, &ProgramEditorWindow::NewProgram},
        {storeButton, &ProgramEditorWindow::StoreProgram},
        {importButton, &ProgramEditorWindow::ImportProgram},
        {exportButton, &ProgramEditorWindow::ExportProgram},
        {previousSceneButton, &ProgramEditorWindow::PreviousScene},
        {nextSceneButton, &ProgramEditorWindow::NextScene},
        {addSceneButton, &ProgramEditorWindow::AddScene},
        {insertSceneButton, &ProgramEditorWindow::InsertScene},
        {deleteSceneButton, &ProgramEditorWindow::DeleteScene},
        {copyScenesButton, &ProgramEditorWindow::OpenCopyRange},
        {takeCopyButton, &ProgramEditorWindow::TakeCopy},
        {pasteButton, &ProgramEditorWindow::Paste},
        {playButton, &ProgramEditorWindow::Play},
        {stopButton, &ProgramEditorWindow::Stop},
        {tempoButton, &ProgramEditorWindow::TapTime},
        {okButton, &ProgramEditorWindow::StoreAndClose},
    };
    for (auto [button, handler] : clicks)
        connect(button, &QToolButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    copyFromSpin->OnUpClick = [this] { CopyFromUp(); };
    copyFromSpin->OnDownClick = [this] { CopyFromDown(); };
    copyToSpin->OnUpClick = [this] { CopyToUp(); };
    copyToSpin->OnDownClick = [this] { CopyToDown(); };
    connect(fadeCheck, &QCheckBox::clicked, this, [this] { ToggleFade(); });
}

void ProgramEditorWindow::ShowControls() {
    const bool open = editor.copyRangeOpen;
    copyControls->setCurrentIndex(open ? 1 : 0);
    copyScenesButton->setVisible(!open);
    for (QWidget* w :
         std::initializer_list<QWidget*>{copyFromLabel, copyToLabel, copyFromBox, copyToBox, takeCopyButton})
        w->setVisible(open);
    copyFromPanel->setText(QString::number(editor.copyFrom + 1));
    copyToPanel->setText(QString::number(editor.copyTo + 1));

    const bool enabled = !editor.playLocked;
    for (QWidget* w : std::initializer_list<QWidget*>{previousSceneButton, nextSceneButton, addSceneButton,
                                                      deleteSceneButton, insertSceneButton, copyScenesButton,
                                                      takeCopyButton, copyFromSpin, copyToSpin})
        w->setEnabled(enabled);
    pasteButton->setEnabled(editor.pasteEnabled);
    SetTextColour(playButton, editor.playLocked ? PlayingText : LightText);
}

void ProgramEditorWindow::Run(void (SceneEditor::*command)()) {
    (editor.*command)();
    ShowControls();
    FollowPlayback();
}

void ProgramEditorWindow::NewProgram() { Run(&SceneEditor::NewProgram); }
void ProgramEditorWindow::StoreProgram() { Run(&SceneEditor::Store); }
void ProgramEditorWindow::ImportProgram() { Run(&SceneEditor::Import); }
void ProgramEditorWindow::ExportProgram() { Run(&SceneEditor::Export); }
void ProgramEditorWindow::PreviousScene() { Run(&SceneEditor::PreviousScene); }
void ProgramEditorWindow::NextScene() { Run(&SceneEditor::NextScene); }
void ProgramEditorWindow::AddScene() { Run(&SceneEditor::AddScene); }
void ProgramEditorWindow::InsertScene() { Run(&SceneEditor::InsertScene); }
void ProgramEditorWindow::DeleteScene() { Run(&SceneEditor::DeleteScene); }
void ProgramEditorWindow::OpenCopyRange() { Run(&SceneEditor::OpenCopyRange); }
void ProgramEditorWindow::CopyFromUp() { Run(&SceneEditor::CopyFromUp); }
void ProgramEditorWindow::CopyFromDown() { Run(&SceneEditor::CopyFromDown); }
void ProgramEditorWindow::CopyToUp() { Run(&SceneEditor::CopyToUp); }
void ProgramEditorWindow::CopyToDown() { Run(&SceneEditor::CopyToDown); }
void ProgramEditorWindow::TakeCopy() { Run(&SceneEditor::TakeCopy); }
void ProgramEditorWindow::Paste() { Run(&SceneEditor::Paste); }
void ProgramEditorWindow::Play() { Run(&SceneEditor::Play); }
void ProgramEditorWindow::Stop() { Run(&SceneEditor::Stop); }

void ProgramEditorWindow::TimeUp(SpinButton* sender) {
    editor.TimeUp(sender->Tag, globalChangesCheck->isChecked());
}

void ProgramEditorWindow::TimeDown(SpinButton* sender) {
    editor.TimeDown(sender->Tag, globalChangesCheck->isChecked());
}

void ProgramEditorWindow::ChooseScene(size_t index, SceneList::Pick how) {
    editor.ChooseScene(index, how);
    OnDisplayTick();  // the lights and the tiles follow at once
}

void ProgramEditorWindow::ExtendSelection(int direction) {
    editor.ExtendSelection(direction);
    OnDisplayTick();
}

void ProgramEditorWindow::MoveSelectedScenes(size_t before) {
    editor.MoveSelectedScenes(before);
    OnDisplayTick();
}

void ProgramEditorWindow::CutSelectedScenes() {
    Run(&SceneEditor::CutSelectedScenes);
    OnDisplayTick();
}

void ProgramEditorWindow::CopySelectedScenes() { Run(&SceneEditor::CopySelectedScenes); }

void ProgramEditorWindow::PasteAfterCurrent() {
    if (!pasteButton->isEnabled()) return;
    Run(&SceneEditor::PasteAfterCurrent);
    OnDisplayTick();
}

void ProgramEditorWindow::DeleteSelectedScenes() {
    Run(&SceneEditor::DeleteSelectedScenes);
    OnDisplayTick();
}

void ProgramEditorWindow::CloseCopyRange() { Run(&SceneEditor::CloseCopyRange); }

void ProgramEditorWindow::ApplyTypedTime() {
    if (!sceneTimeEdit->isModified()) return;
    const TypedSceneTime typed = ParseSceneTime(sceneTimeEdit->text().toStdString());
    if (!typed.time) {
        sceneTimeMessage->setText(QString::fromStdString(typed.refusal));
        sceneTimeMessage->show();
        return;
    }
    sceneTimeMessage->hide();
    editor.SetTime(*typed.time, globalChangesCheck->isChecked());
    sceneTimeEdit->setModified(false);
    OnDisplayTick();
}

void ProgramEditorWindow::StepTime(int tag, bool up) {
    if (up)
        editor.TimeUp(tag, globalChangesCheck->isChecked());
    else
        editor.TimeDown(tag, globalChangesCheck->isChecked());
    sceneTimeEdit->setModified(false);
    sceneTimeMessage->hide();
    OnDisplayTick();
}

void ProgramEditorWindow::TapTime() {
    editor.TapTime(tapClock(), globalChangesCheck->isChecked());
    OnDisplayTick();
}

bool ProgramEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != sceneTimeEdit) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool coarse = key->modifiers() & Qt::ShiftModifier;
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
                StepTime(coarse ? SceneEditor::SecondTag : SceneEditor::TickTag, key->key() == Qt::Key_Up);
                return true;
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                StepTime(SceneEditor::SecondTag, key->key() == Qt::Key_PageUp);
                return true;
            default:
                break;
        }
    } else if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (delta != 0)
            StepTime(wheel->modifiers() & Qt::ShiftModifier ? SceneEditor::SecondTag : SceneEditor::TickTag,
                     delta > 0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProgramEditorWindow::ToggleFade() {
    editor.SetFade(fadeCheck->isChecked(), globalChangesCheck->isChecked());
}

void ProgramEditorWindow::StoreAndClose() {
    editor.Store();
    close();  // hidden, not destroyed; playback goes on
}

void ProgramEditorWindow::OnDisplayTick() {
    // The main window's project commands, "Nowa " and "Import" end playback without "Stop"; the
    // buttons show it ended as "Stop" leaves them.
    if (editor.playLocked && !editor.playing) Stop();
    displaying_ = true;
    const SceneDisplay shown = editor.DisplayTick();
    displaying_ = false;
    const bool changed = !(shown == lastShown_);
    if (!changed && !editor.playing && !editor.playLocked && !editor.stopRequest) displayTimer.stop();
    FollowPlayback();
    minutesPanel->setText(QString::fromStdString(shown.minutes));
    secondsPanel->setText(QString::fromStdString(shown.seconds));
    hundredthsPanel->setText(QString::fromStdString(shown.hundredths));
    {
        const QSignalBlocker detached(fadeCheck);
        fadeCheck->setChecked(shown.fade);
    }
    sceneNumberLabel->setText(QString::fromStdString(shown.step));
    sceneCountLabel->setText(QString::fromStdString(shown.count));
    setWindowTitle(QString::fromUtf8(shown.caption));
    // The field shows the current time unless the user is typing one.
    if (!sceneTimeEdit->hasFocus() || !sceneTimeEdit->isModified()) {
        const QString time = QString::fromStdString(SceneTimeText(shown.scenes.Current().time));
        if (sceneTimeEdit->text() != time) sceneTimeEdit->setText(time);
    }
    const size_t count = shown.scenes.Count();
    programSummaryLabel->setText(QString::fromStdString(shown.summary));
    const size_t previous = timeline->Scenes().CurrentIndex();
    const size_t previousCount = timeline->Scenes().Count();
    timeline->Show(shown.scenes, shown.playing);
    if (shown.scenes.CurrentIndex() != previous || count != previousCount) {
        const QRect tile = timeline->TileRect(shown.scenes.CurrentIndex());
        timelineScroll->ensureVisible(tile.center().x(), tile.center().y(), tile.width(), 0);
    }
    lastShown_ = shown;
}

void ProgramEditorWindow::OnPlaybackTick() { editor.OnPlaybackTick(); }

void ProgramEditorWindow::PlaceBesideMainWindow() {
    if (mainWindow_) MoveOntoScreen(this, mainWindow_->pos() + QPoint(250, 337));
}

void ProgramEditorWindow::UndoStep() { Run(&SceneEditor::Undo); }
void ProgramEditorWindow::RedoStep() { Run(&SceneEditor::Redo); }

void ProgramEditorWindow::closeEvent(QCloseEvent* event) {
    // Hidden, not destroyed: playback goes on, but unstored edits are not dropped without a word.
    if (!editor.ConfirmLeave()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void ProgramEditorWindow::showEvent(QShowEvent* event) {
    PlaceBesideMainWindow();
    QWidget::showEvent(event);
}

}  // namespace zeridud
