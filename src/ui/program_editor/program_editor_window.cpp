/*
 * Shows a SceneEditor in a tool window and passes the user's actions to it. Clicks, keys and
 * timeline gestures call editor commands; changes come back through the edit state's feed to
 * ShowChanges, which redraws the buttons with ShowControls or the scenes with ShowScenes. The
 * program itself stays in the editor: the window keeps the last display drawn, to skip equal ones,
 * and a time still being typed. BuildControls has to run before anything that touches a widget.
 * Closing only hides the window, so the same object is shown again later.
 */
#include "ui/program_editor/program_editor_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <tuple>

#include "editing/scene_time.h"
#include "show/visualiser.h"
#include "ui/program_editor/scene_timeline.h"
#include "ui/widgets/interface_font.h"
#include "ui/widgets/on_screen.h"
#include "ui/widgets/select_on_focus_line_edit.h"
#include "ui/widgets/settings_store.h"
#include "ui/widgets/spin_button.h"
#include "ui/words/words.h"

namespace zeridud {

namespace {

const QColor Background(64, 64, 64);
const QColor PanelBackground(32, 32, 32);
const QColor LightText(227, 227, 227);  // the buttons' usual text colour
const QColor DisabledText(128, 128, 128);
const QColor PlayingText(255, 0, 0);
const QColor RefusalText(255, 170, 90);

// `text` is marked for lupdate at the call, in this window's context.
QString Word(const char* text) { return QCoreApplication::translate("ProgramEditorWindow", text); }

// The width is a lower bound: a short word such as "OK" still gives a button that is easy to hit,
// and a longer one widens it.
QToolButton* MakeButton(QWidget* parent, const char* text) {
    auto* button = new QToolButton(parent);
    button->setText(Word(text));
    button->setAutoRaise(true);
    button->setMinimumWidth(56);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* text) { return new QLabel(Word(text), parent); }

// A small sunken field for a number. Its fixed size keeps the row still while digits change, and a
// label paints its Window colour only when autoFillBackground is on.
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

// The Disabled group is left alone, so a disabled button keeps its grey text whatever colour is
// set here.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, colour);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// Attaches the new row only to a box layout. For another kind of parent, or null, the row comes
// back unattached and the caller has to place it.
QHBoxLayout* Row(QLayout* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    if (auto* box = qobject_cast<QBoxLayout*>(parent)) box->addLayout(row);
    return row;
}

}  // namespace

// The editor, its host and the edit state must outlive the window, as the destructor still reaches
// the feed. `mainWindow` may be null: the later uses test it first.
ProgramEditorWindow::ProgramEditorWindow(SceneEditor& editor, QWidget* mainWindow)
    // A tool window stays above the main window, so a click there never buries it.
    : QWidget(mainWindow, Qt::Tool), editor_(editor), mainWindow_(mainWindow), edit_(editor.Host().Edit()) {
    setWindowTitle(QCoreApplication::translate("ProgramEditorWindow", "Edycja programu: "));
    setFont(InterfaceFont(11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Background);
    palette.setColor(QPalette::Button, Background);
    palette.setColor(QPalette::Base, PanelBackground);
    // Text colours are set per state, so that disabled controls stand out as grey against the dark
    // background.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, LightText);
        palette.setColor(QPalette::Inactive, role, LightText);
        palette.setColor(QPalette::Disabled, role, DisabledText);
    }
    setPalette(palette);
    setAutoFillBackground(true);

    InstallSceneTimelineAccessibility();
    // Creates the widgets that the calls below dereference, so it comes first.
    BuildControls();
    ShowControls();
    BindKeys();
    // The size the user last gave it: a wider window shows more of the timeline.
    if (const QSize kept = Settings().Value(SizeKey).toSize(); kept.isValid())
        resize(kept.expandedTo(minimumSizeHint()));
    // The timeline asks for its colours through this callback and so needs no knowledge of the
    // visualiser; the host answers with one colour for each visualiser column.
    timeline_->SetSwatches([this](const auto& channels) { return editor_.Host().Swatches(channels); });

    // Subscribed only when the widgets exist, since a change may redraw them. The call to
    // ShowScenes that follows fills the window without waiting for a first change.
    changesObserver_ = edit_.Feed().Observe([this](const Changes& changes) { ShowChanges(changes); });
    ShowScenes();
}

// The observer captures `this`; left in the feed, it would call into a destroyed window at the
// next change.
ProgramEditorWindow::~ProgramEditorWindow() { edit_.Feed().StopObserving(changesObserver_); }

// The kinds are bit flags and one message may carry several, so the two tests are independent.
// Playback is in both, as it locks buttons and also alters the scene display. EditorControls
// alone, such as an opened copy range, does not redraw the scenes.
void ProgramEditorWindow::ShowChanges(const Changes& changes) {
    constexpr uint32_t Shown =
        Changes::LiveFrame | Changes::Scenes | Changes::CurrentScene | Changes::Playback;
    if (changes.kinds & (Changes::Playback | Changes::EditorControls)) ShowControls();
    if (changes.kinds & Shown) ShowScenes();
}

// Builds the rows from top to bottom, then connects the clicks and names the widgets. Qt's parent
// ownership frees everything with the window. It must run only once, because a widget takes just
// one top-level layout.
void ProgramEditorWindow::BuildControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);

    auto* files = Row(root);
    // The macro only marks the literal for translation and yields it unchanged; the lookup happens
    // at run time, inside MakeButton.
    newProgramButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Nowa "));
    storeButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Zapisz"));
    importButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Import"));
    exportButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Export"));
    for (auto* b : {newProgramButton_, storeButton_, importButton_, exportButton_}) files->addWidget(b);
    files->addStretch();

    auto* scenes = Row(root);
    scenesLabel_ = MakeLabel(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "  Sceny  "));
    previousSceneButton_ = new QToolButton(this);
    previousSceneButton_->setArrowType(Qt::LeftArrow);
    previousSceneButton_->setAutoRaise(true);
    nextSceneButton_ = new QToolButton(this);
    nextSceneButton_->setArrowType(Qt::RightArrow);
    nextSceneButton_->setAutoRaise(true);
    sceneNumberLabel_ = MakeLabel(this, "1");
    sceneSeparatorLabel_ = MakeLabel(this, ":");
    sceneCountLabel_ = MakeLabel(this, "1");
    // Room for more than one digit, so that the buttons beside the numbers stay put when a count
    // grows from 9 to 10.
    for (auto* l : {sceneNumberLabel_, sceneCountLabel_}) {
        l->setMinimumWidth(24);
        l->setAlignment(Qt::AlignCenter);
    }
    addSceneButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Dodaj"));
    insertSceneButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Wstaw"));
    deleteSceneButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Usuń"));
    scenes->addWidget(scenesLabel_);
    scenes->addWidget(previousSceneButton_);
    scenes->addWidget(sceneNumberLabel_);
    scenes->addWidget(sceneSeparatorLabel_);
    scenes->addWidget(sceneCountLabel_);
    scenes->addWidget(nextSceneButton_);
    scenes->addSpacing(8);
    for (auto* b : {addSceneButton_, insertSceneButton_, deleteSceneButton_}) scenes->addWidget(b);
    scenes->addStretch();

    // Made without a parent because setWidget below takes ownership of it.
    timeline_ = new SceneTimeline;
    timelineScroll_ = new QScrollArea(this);
    timelineScroll_->setObjectName("timelineScroll");
    timelineScroll_->setWidget(timeline_);
    // The timeline keeps its own width, so a long program scrolls; a resizable one would be fitted
    // to the view.
    timelineScroll_->setWidgetResizable(false);
    timelineScroll_->setFrameShape(QFrame::NoFrame);
    timelineScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    timelineScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // At least seven tiles in view, as many as the window's width takes; more scroll. The room of the
    // scroll bar stays when it is not needed, so that nothing below jumps. Once shown, the window's
    // width never follows the program's length.
    timelineScroll_->setFixedHeight(timeline_->sizeHint().height() +
                                    timelineScroll_->horizontalScrollBar()->sizeHint().height());
    // Seven tiles have eight gaps: one counted with each tile and one more for the far edge.
    timelineScroll_->setMinimumWidth(7 * (SceneTimeline::TileWidth + SceneTimeline::Gap) +
                                     SceneTimeline::Gap);
    // Ignored makes the layout disregard the size hint across, while the minimum width set above
    // still holds.
    timelineScroll_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    root->addWidget(timelineScroll_);
    programSummaryLabel_ = MakeLabel(this, "");
    programSummaryLabel_->setAlignment(Qt::AlignRight);
    // Scenes of a venue without fixtures light nothing: the line says where to begin. It shares the
    // summary's row, so that nothing moves when it comes and goes.
    auto* below = Row(root);
    noFixturesLabel_ = MakeLabel(
        this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Brak urządzeń: dodaj je w „konfiguracja” (F2)"));
    noFixturesLabel_->setStyleSheet("color: #c00000;");
    noFixturesLabel_->hide();
    below->addWidget(noFixturesLabel_);
    below->addStretch();
    below->addWidget(programSummaryLabel_);
    // The timeline only reports a gesture. The editor changes the program, and the new state
    // reaches the timeline through the feed and ShowScenes.
    timeline_->OnChoose = [this](size_t index, SceneList::Pick how) { ChooseScene(index, how); };
    timeline_->OnMove = [this](size_t before) { MoveSelectedScenes(before); };

    auto* copy = Row(root);
    copyScenesButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Kopiuj sceny"));
    copyFromLabel_ = MakeLabel(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Kopiuj od"));
    copyFromBox_ = new QGroupBox(this);
    copyFromPanel_ = MakePanel(copyFromBox_, "1");
    copyFromSpin_ = new SpinButton(copyFromBox_);
    copyToLabel_ = MakeLabel(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Kopiuj do"));
    copyToBox_ = new QGroupBox(this);
    copyToPanel_ = MakePanel(copyToBox_, "255");
    copyToSpin_ = new SpinButton(copyToBox_);
    // Panel and spin button are children of their box, so ShowControls needs to show or hide only
    // the box.
    for (auto [box, panel, spin] : {std::tuple{copyFromBox_, copyFromPanel_, copyFromSpin_},
                                    std::tuple{copyToBox_, copyToPanel_, copyToSpin_}}) {
        auto* inside = new QHBoxLayout(box);
        inside->setContentsMargins(2, 2, 2, 2);
        inside->setSpacing(2);
        inside->addWidget(panel);
        inside->addWidget(spin);
    }
    takeCopyButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Kopiuj"));
    pasteButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Wklej"));
    // The button and the range it opens take turns in one place, so opening it never widens the window.
    copyControls_ = new QStackedWidget(this);
    // The pages have no parent yet; addWidget on the stack takes them over. The controls made as
    // children of the window move to a page when they join its layout.
    auto* closedPage = new QWidget;
    auto* closedRow = new QHBoxLayout(closedPage);
    closedRow->setContentsMargins(0, 0, 0, 0);
    closedRow->addWidget(copyScenesButton_);
    closedRow->addStretch();
    auto* openPage = new QWidget;
    auto* openRow = new QHBoxLayout(openPage);
    openRow->setContentsMargins(0, 0, 0, 0);
    openRow->setSpacing(4);
    for (QWidget* w : std::initializer_list<QWidget*>{copyFromLabel_, copyFromBox_, copyToLabel_, copyToBox_,
                                                      takeCopyButton_})
        openRow->addWidget(w);
    openRow->addStretch();
    copyControls_->addWidget(closedPage);
    copyControls_->addWidget(openPage);
    // Has to come before ShowControls first runs: hidden widgets drop out of a layout's size hint,
    // and the fixed size would then be too small for the open range.
    copyControls_->setFixedSize(copyControls_->sizeHint());  // measured with both pages whole
    copy->addWidget(copyControls_);
    copy->addStretch();
    copy->addWidget(pasteButton_);

    auto* time = Row(root);
    minutesPanel_ = MakePanel(this, "0");
    minutesSpin_ = new SpinButton(this);
    // The tag tells the shared handlers which unit a spin button steps; TimeUp and TimeDown pass
    // it on to the editor.
    minutesSpin_->Tag = SceneEditor::MinuteTag;
    minutesLabel_ = MakeLabel(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "min"));
    secondsPanel_ = MakePanel(this, "0");
    secondsSpin_ = new SpinButton(this);
    secondsSpin_->Tag = SceneEditor::SecondTag;
    secondsLabel_ = MakeLabel(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "sec"));
    hundredthsPanel_ = MakePanel(this, "20");
    hundredthsSpin_ = new SpinButton(this);
    hundredthsSpin_->Tag = SceneEditor::TickTag;
    hundredthsLabel_ = MakeLabel(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "0.1sec"));
    for (auto [panel, spin, label] : {std::tuple{minutesPanel_, minutesSpin_, minutesLabel_},
                                      std::tuple{secondsPanel_, secondsSpin_, secondsLabel_},
                                      std::tuple{hundredthsPanel_, hundredthsSpin_, hundredthsLabel_}}) {
        time->addWidget(panel);
        time->addWidget(spin);
        time->addWidget(label);
        time->addSpacing(6);
        // `spin` is copied into the lambda by an init capture: the loop's variable is gone by the
        // time of a click, and C++17 does not let a lambda capture a structured binding directly.
        spin->OnUpClick = [this, spin = spin] { TimeUp(spin); };
        spin->OnDownClick = [this, spin = spin] { TimeDown(spin); };
    }
    // A click selects the time, so that a new one is typed over it.
    sceneTimeEdit_ = new SelectOnFocusLineEdit(this);
    sceneTimeEdit_->setObjectName("sceneTimeEdit");
    sceneTimeEdit_->setFixedWidth(72);
    sceneTimeEdit_->setAlignment(Qt::AlignRight);
    sceneTimeEdit_->setAccessibleName(Word(QT_TRANSLATE_NOOP("ProgramEditorWindow", "Czas sceny")));
    // Keys and wheel turns over the field go to the field and not to the window, so eventFilter
    // has to be installed to see them first.
    sceneTimeEdit_->installEventFilter(this);
    tempoButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Tempo"));
    time->addWidget(sceneTimeEdit_);
    time->addWidget(tempoButton_);
    time->addSpacing(6);
    time->addStretch();
    sceneTimeMessage_ = MakeLabel(this, "");
    sceneTimeMessage_->setObjectName("sceneTimeMessage");
    sceneTimeMessage_->setWordWrap(true);
    {
        QPalette palette = sceneTimeMessage_->palette();
        palette.setColor(QPalette::WindowText, RefusalText);
        sceneTimeMessage_->setPalette(palette);
    }
    sceneTimeMessage_->hide();
    root->addWidget(sceneTimeMessage_);
    // editingFinished also comes when the focus leaves, even if nothing was typed, so
    // ApplyTypedTime has to cope with an untouched field. Enter is handled earlier, in
    // eventFilter.
    connect(sceneTimeEdit_, &QLineEdit::editingFinished, this, [this] { ApplyTypedTime(); });
    // textEdited comes from the user's typing but not from setText, so a refusal disappears with
    // the first correction and not with a redraw.
    connect(sceneTimeEdit_, &QLineEdit::textEdited, this, [this] { sceneTimeMessage_->hide(); });

    auto* play = Row(root);
    fadeCheck_ = new QCheckBox(Word(QT_TRANSLATE_NOOP("ProgramEditorWindow", "Płynna zmiana")), this);
    playButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Play"));
    stopButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "Stop"));
    okButton_ = MakeButton(this, QT_TRANSLATE_NOOP("ProgramEditorWindow", "OK"));
    // This box has no handler: the time and fade commands read it when they run, so ticking it
    // changes no scene by itself.
    globalChangesCheck_ =
        new QCheckBox(Word(QT_TRANSLATE_NOOP("ProgramEditorWindow", "Zmiany globalne")), this);
    play->addWidget(fadeCheck_);
    play->addWidget(globalChangesCheck_);
    play->addSpacing(12);
    play->addWidget(playButton_);
    play->addWidget(stopButton_);
    play->addStretch();
    play->addWidget(okButton_);

    // Each button is listed with its method, and one loop connects them all. A new button needs a
    // line here, or its click does nothing.
    const std::pair<QToolButton*, void (ProgramEditorWindow::*)()> clicks[] = {
        {newProgramButton_, &ProgramEditorWindow::NewProgram},
        {storeButton_, &ProgramEditorWindow::StoreProgram},
        {importButton_, &ProgramEditorWindow::ImportProgram},
        {exportButton_, &ProgramEditorWindow::ExportProgram},
        {previousSceneButton_, &ProgramEditorWindow::PreviousScene},
        {nextSceneButton_, &ProgramEditorWindow::NextScene},
        {addSceneButton_, &ProgramEditorWindow::AddScene},
        {insertSceneButton_, &ProgramEditorWindow::InsertScene},
        {deleteSceneButton_, &ProgramEditorWindow::DeleteScene},
        {copyScenesButton_, &ProgramEditorWindow::OpenCopyRange},
        {takeCopyButton_, &ProgramEditorWindow::TakeCopy},
        {pasteButton_, &ProgramEditorWindow::Paste},
        {playButton_, &ProgramEditorWindow::Play},
        {stopButton_, &ProgramEditorWindow::Stop},
        {tempoButton_, &ProgramEditorWindow::TapTime},
        {okButton_, &ProgramEditorWindow::StoreAndClose},
    };
    // The lambda takes no argument and so drops the `checked` flag that clicked carries, which the
    // handlers have no parameter for.
    for (auto [button, handler] : clicks)
        connect(button, &QToolButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    copyFromSpin_->OnUpClick = [this] { CopyFromUp(); };
    copyFromSpin_->OnDownClick = [this] { CopyFromDown(); };
    copyToSpin_->OnUpClick = [this] { CopyToUp(); };
    copyToSpin_->OnDownClick = [this] { CopyToDown(); };
    // `clicked` follows a user's click and not setChecked, so showing a scene's fade setting does
    // not write it back to the editor.
    connect(fadeCheck_, &QCheckBox::clicked, this, [this] { ToggleFade(); });

    // Object names do not depend on the language shown, so findChild and style sheets can rely on
    // them. They are Latin-1 literals, as fromLatin1 expects.
    const std::pair<QWidget*, const char*> named[] = {{newProgramButton_, "newProgramButton"},
                                                      {storeButton_, "storeButton"},
                                                      {importButton_, "importButton"},
                                                      {exportButton_, "exportButton"},
                                                      {scenesLabel_, "scenesLabel"},
                                                      {previousSceneButton_, "previousSceneButton"},
                                                      {nextSceneButton_, "nextSceneButton"},
                                                      {sceneNumberLabel_, "sceneNumberLabel"},
                                                      {sceneSeparatorLabel_, "sceneSeparatorLabel"},
                                                      {sceneCountLabel_, "sceneCountLabel"},
                                                      {addSceneButton_, "addSceneButton"},
                                                      {insertSceneButton_, "insertSceneButton"},
                                                      {deleteSceneButton_, "deleteSceneButton"},
                                                      {programSummaryLabel_, "programSummaryLabel"},
                                                      {noFixturesLabel_, "noFixturesLabel"},
                                                      {copyControls_, "copyControls"},
                                                      {copyScenesButton_, "copyScenesButton"},
                                                      {copyFromLabel_, "copyFromLabel"},
                                                      {copyFromBox_, "copyFromBox"},
                                                      {copyFromPanel_, "copyFromPanel"},
                                                      {copyFromSpin_, "copyFromSpin"},
                                                      {copyToLabel_, "copyToLabel"},
                                                      {copyToBox_, "copyToBox"},
                                                      {copyToPanel_, "copyToPanel"},
                                                      {copyToSpin_, "copyToSpin"},
                                                      {takeCopyButton_, "takeCopyButton"},
                                                      {pasteButton_, "pasteButton"},
                                                      {minutesPanel_, "minutesPanel"},
                                                      {minutesSpin_, "minutesSpin"},
                                                      {minutesLabel_, "minutesLabel"},
                                                      {secondsPanel_, "secondsPanel"},
                                                      {secondsSpin_, "secondsSpin"},
                                                      {secondsLabel_, "secondsLabel"},
                                                      {hundredthsPanel_, "hundredthsPanel"},
                                                      {hundredthsSpin_, "hundredthsSpin"},
                                                      {hundredthsLabel_, "hundredthsLabel"},
                                                      {tempoButton_, "tempoButton"},
                                                      {globalChangesCheck_, "globalChangesCheck"},
                                                      {fadeCheck_, "fadeCheck"},
                                                      {playButton_, "playButton"},
                                                      {stopButton_, "stopButton"},
                                                      {okButton_, "okButton"}};
    for (const auto& [widget, name] : named) widget->setObjectName(QString::fromLatin1(name));
}

// Draws the buttons from the editor's flags alone and changes nothing in the editor, so it may be
// called at any time after BuildControls.
void ProgramEditorWindow::ShowControls() {
    const bool open = editor_.copyRangeOpen;
    copyControls_->setCurrentIndex(open ? 1 : 0);
    copyScenesButton_->setVisible(!open);
    for (QWidget* w : std::initializer_list<QWidget*>{copyFromLabel_, copyToLabel_, copyFromBox_, copyToBox_,
                                                      takeCopyButton_})
        w->setVisible(open);
    // The editor counts scenes from 0 and the panels from 1: copyFrom 0 and copyTo 4 read "1" and
    // "5".
    copyFromPanel_->setText(QString::number(editor_.copyFrom + 1));
    copyToPanel_->setText(QString::number(editor_.copyTo + 1));

    const bool enabled = !editor_.PlayLocked();
    // These are the controls that playback locks. Play and Stop are not among them, so playback
    // can still be stopped, and "Wklej" follows a flag of its own below.
    for (QWidget* w : std::initializer_list<QWidget*>{
             previousSceneButton_, nextSceneButton_, addSceneButton_, deleteSceneButton_, insertSceneButton_,
             copyScenesButton_, takeCopyButton_, copyFromSpin_, copyToSpin_})
        w->setEnabled(enabled);
    pasteButton_->setEnabled(editor_.pasteEnabled);
    SetTextColour(playButton_, editor_.PlayLocked() ? PlayingText : LightText);
}

// Commands without arguments reach the editor through this one call, which lets the handlers below
// name just the command. Those with arguments call the editor directly.
void ProgramEditorWindow::Run(void (SceneEditor::*command)()) { (editor_.*command)(); }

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

// The unit comes from the sender's tag, and the box for global changes is read at the moment of
// the click, so each step can apply to the chosen scenes or to the whole program.
void ProgramEditorWindow::TimeUp(SpinButton* sender) {
    editor_.TimeUp(sender->Tag, globalChangesCheck_->isChecked());
}

void ProgramEditorWindow::TimeDown(SpinButton* sender) {
    editor_.TimeDown(sender->Tag, globalChangesCheck_->isChecked());
}

void ProgramEditorWindow::ChooseScene(size_t index, SceneList::Pick how) { editor_.ChooseScene(index, how); }

void ProgramEditorWindow::ExtendSelection(int direction) { editor_.ExtendSelection(direction); }

void ProgramEditorWindow::MoveSelectedScenes(size_t before) { editor_.MoveSelectedScenes(before); }

void ProgramEditorWindow::CutSelectedScenes() { Run(&SceneEditor::CutSelectedScenes); }

void ProgramEditorWindow::CopySelectedScenes() { Run(&SceneEditor::CopySelectedScenes); }

// Ctrl+V can be pressed while "Wklej" is disabled, so the button's state, which ShowControls takes
// from pasteEnabled, is tested here.
void ProgramEditorWindow::PasteAfterCurrent() {
    if (!pasteButton_->isEnabled()) return;
    Run(&SceneEditor::PasteAfterCurrent);
}

void ProgramEditorWindow::DeleteSelectedScenes() { Run(&SceneEditor::DeleteSelectedScenes); }

void ProgramEditorWindow::CloseCopyRange() { Run(&SceneEditor::CloseCopyRange); }

void ProgramEditorWindow::ApplyTypedTime() {
    // The flag is set by typing and cleared by setText, so leaving an untouched field does not
    // write its time back to the scene.
    if (!sceneTimeEdit_->isModified()) return;
    const TypedSceneTime typed = ParseSceneTime(sceneTimeEdit_->text().toStdString());
    // A text that gives no time leaves the scene as it was. The typed text and its flag stay, so
    // the user can correct it and apply it again.
    if (!typed.time) {
        sceneTimeMessage_->setText(WordText(typed.refusal));
        sceneTimeMessage_->show();
        return;
    }
    sceneTimeMessage_->hide();
    // No longer typing: the field shows the time as the editor now has it.
    sceneTimeEdit_->setModified(false);
    // Comes after the flag is cleared: the change leads back to ShowScenes, which leaves a focused
    // field alone while it is marked as modified.
    editor_.SetTime(*typed.time, globalChangesCheck_->isChecked());
}

// Shared by the arrows, the Page keys and the wheel. The step starts from the time the editor
// holds, not from text typed but not yet applied.
void ProgramEditorWindow::StepTime(int tag, bool up) {
    if (up)
        editor_.TimeUp(tag, globalChangesCheck_->isChecked());
    else
        editor_.TimeDown(tag, globalChangesCheck_->isChecked());
    sceneTimeEdit_->setModified(false);
    sceneTimeMessage_->hide();
}

// The moment of the tap is read from the tapClock_ callable and handed over; the editor works out
// the time from the spacing of the taps.
void ProgramEditorWindow::TapTime() { editor_.TapTime(tapClock_(), globalChangesCheck_->isChecked()); }

// Sees the time field's events before the field does. Returning true ends an event here; what is
// not handled goes on to the field, so ordinary typing works as usual.
bool ProgramEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != sceneTimeEdit_) return QWidget::eventFilter(watched, event);
    // Enter in the field applies what was typed there: no window's Enter command takes it first
    // (the main window's "Edytuj program" did, and the typed time stayed in the field).
    const auto* press = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress
                            ? static_cast<QKeyEvent*>(event)
                            : nullptr;
    // The keypad's Enter carries KeypadModifier, so that bit is masked out and both keys count as
    // plain. Ctrl+Enter keeps its Ctrl, fails the test and remains free for storing the program.
    if (press != nullptr && (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) &&
        (press->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Accepting the ShortcutOverride tells Qt that the field wants the key, so it arrives as a
        // KeyPress and sets off no shortcut.
        event->accept();
        // One press comes twice, as ShortcutOverride and then as KeyPress; acting only on the
        // second applies the time once.
        if (event->type() == QEvent::KeyPress) ApplyTypedTime();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool coarse = key->modifiers() & Qt::ShiftModifier;
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
                // Up alone is one tick longer, Shift+Down one second shorter. The Page keys below
                // step by seconds with or without Shift.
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
        // Only the sign counts: a delta of 120 and one of 15 both make one step. A purely sideways
        // turn has a delta of 0 and makes none.
        if (delta != 0)
            StepTime(wheel->modifiers() & Qt::ShiftModifier ? SceneEditor::SecondTag : SceneEditor::TickTag,
                     delta > 0);
        // The wheel event ends here even without a step, so it scrolls nothing behind the field.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// By the time clicked arrives the box has already flipped, so isChecked() is the state the user
// has just chosen.
void ProgramEditorWindow::ToggleFade() {
    editor_.SetFade(fadeCheck_->isChecked(), globalChangesCheck_->isChecked());
}

// Storing comes first because close() leads to closeEvent, where ConfirmLeave would otherwise ask
// about edits that are about to be stored.
void ProgramEditorWindow::StoreAndClose() {
    editor_.Store();
    close();  // hidden, not destroyed; playback goes on
}

void ProgramEditorWindow::ShowScenes() {
    const SceneDisplay shown = editor_.Display();
    // Different kinds of change can lead to the same display; an equal one is dropped here, before
    // any widget is touched.
    if (shown == lastShown_) return;
    minutesPanel_->setText(QString::fromStdString(shown.minutes));
    secondsPanel_->setText(QString::fromStdString(shown.seconds));
    hundredthsPanel_->setText(QString::fromStdString(shown.hundredths));
    {
        const QSignalBlocker detached(fadeCheck_);
        fadeCheck_->setChecked(shown.fade);
    }
    sceneNumberLabel_->setText(QString::fromStdString(shown.step));
    sceneCountLabel_->setText(QString::fromStdString(shown.count));
    setWindowTitle(WordText(shown.caption));
    // The field shows the current time unless the user is typing one.
    if (!sceneTimeEdit_->hasFocus() || !sceneTimeEdit_->isModified()) {
        // Setting even an equal text would move the cursor to the end and drop the selection, so
        // the field is written only when the time differs.
        const QString time = QString::fromStdString(SceneTimeText(shown.scenes.Current().time));
        if (sceneTimeEdit_->text() != time) sceneTimeEdit_->setText(time);
    }
    const size_t count = shown.scenes.Count();
    programSummaryLabel_->setText(WordText(shown.summary));
    noFixturesLabel_->setVisible(shown.noFixtures);
    // The old index and count have to be read before Show replaces the timeline's scenes, or the
    // comparison below would find no difference.
    const size_t previous = timeline_->Scenes().CurrentIndex();
    const size_t previousCount = timeline_->Scenes().Count();
    timeline_->Show(shown.scenes, shown.playing);
    // Scrolls only when the current scene or the number of scenes has changed. A user who has
    // scrolled to scene 12 while scene 2 is current is not pulled back by a change to scene 2's
    // time.
    if (shown.scenes.CurrentIndex() != previous || count != previousCount) {
        const QRect tile = timeline_->TileRect(shown.scenes.CurrentIndex());
        // The margin counts from the tile's centre. With a tile 40 wide, 40 pixels are kept in
        // view on either side, 20 of them beyond the tile's edge, so part of a neighbour shows
        // too.
        timelineScroll_->ensureVisible(tile.center().x(), tile.center().y(), tile.width(), 0);
    }
    lastShown_ = shown;
}

// pos() is the corner of the main window's frame, so the offset counts from there. Without a main
// window the editor is not moved.
void ProgramEditorWindow::PlaceBesideMainWindow() {
    if (mainWindow_) MoveOntoScreen(this, mainWindow_->pos() + QPoint(250, 337));
}

void ProgramEditorWindow::FitTimelineWidth() {
    // Until the user gives the window a size, it opens with the whole program in view, as far as the
    // screen lets it; the timeline spans the window between the layout's margins.
    const QMargins margins = layout()->contentsMargins();
    // The timeline's own width plus the margins on both sides: 900 pixels of tiles with margins of
    // 8 ask for 916.
    int wanted = timeline_->sizeHint().width() + margins.left() + margins.right();
    // The main window's screen is the one that counts, because the editor is about to be placed
    // beside that window.
    const QWidget* anchor = mainWindow_ ? mainWindow_ : this;
    if (const QScreen* screen = anchor->screen())
        wanted = std::min(wanted, screen->availableGeometry().width() - (frameGeometry().width() - width()));
    // Only widens: a short program leaves the window as it is, and the height is not touched.
    if (wanted > width()) resize(wanted, height());
}

void ProgramEditorWindow::UndoStep() { Run(&SceneEditor::Undo); }
void ProgramEditorWindow::RedoStep() { Run(&SceneEditor::Redo); }

void ProgramEditorWindow::closeEvent(QCloseEvent* event) {
    // Hidden, not destroyed: playback goes on, but unstored edits are not dropped without a word.
    if (!editor_.ConfirmLeave()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Runs whenever the window is hidden, not only on closing. The constructor reads the size back
// under the same key when the editor is next created.
void ProgramEditorWindow::hideEvent(QHideEvent* event) {
    Settings().SetValue(SizeKey, size());
    QWidget::hideEvent(event);
}

// The width is fitted to the program only while no size is kept; the first hide stores one, so
// later openings keep the user's size. The position is set again at each showing, beside wherever
// the main window then is.
void ProgramEditorWindow::showEvent(QShowEvent* event) {
    if (!Settings().Value(SizeKey).toSize().isValid()) FitTimelineWidth();
    PlaceBesideMainWindow();
    QWidget::showEvent(event);
}

}  // namespace zeridud
