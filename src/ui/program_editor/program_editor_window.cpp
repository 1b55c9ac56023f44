#include "ui/program_editor/program_editor_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "ui/program_editor/program_editor_keys.h"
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
    : QWidget(mainWindow, Qt::Tool), editor(host), mainWindow_(mainWindow) {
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

    BuildControls();
    ShowControls();
    BindProgramEditorKeys(*this);

    connect(&displayTimer, &QTimer::timeout, this, [this] { OnDisplayTick(); });
    displayTimer.start(25);
    playbackTimer.SetInterval(25);
    playbackTimer.OnTick = [this] { OnPlaybackTick(); };
    playbackTimer.SetEnabled(true);
}

ProgramEditorWindow::~ProgramEditorWindow() {
    // The playback thread works on the editor and the edit state; it ends before either goes.
    playbackTimer.SetEnabled(false);
    displayTimer.stop();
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
    copy->addWidget(copyScenesButton);
    copy->addWidget(copyFromLabel);
    copy->addWidget(copyFromBox);
    copy->addWidget(copyToLabel);
    copy->addWidget(copyToBox);
    copy->addWidget(takeCopyButton);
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
    globalChangesCheck = new QCheckBox(QString::fromUtf8("Zmiany globalne"), this);
    time->addWidget(globalChangesCheck);
    time->addStretch();

    auto* play = Row(root);
    fadeCheck = new QCheckBox(QString::fromUtf8("Płynna zmiana"), this);
    playButton = MakeButton(this, "Play");
    stopButton = MakeButton(this, "Stop");
    okButton = MakeButton(this, "OK");
    play->addWidget(fadeCheck);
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
    const SceneDisplay shown = editor.DisplayTick();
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
