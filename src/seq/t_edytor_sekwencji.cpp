/*
 * Builds the program editor window in code and connects its controls to a SceneEditor, which holds
 * the program logic. Most buttons go through Run, which calls one SceneEditor command and then
 * lets ShowControls bring the copy range, the enabled state and the Play colour up to date. The
 * time buttons and the fade box call the editor directly because they pass arguments. What the
 * current scene looks like comes back by polling: Timer1 asks the editor for a SceneDisplay and
 * copies it into the panels, labels and title. MMTimer1 drives playback separately and touches no
 * widget.
 */
#include "seq/t_edytor_sekwencji.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "platform/interface_font.h"
#include "platform/c_spin_button.h"

namespace zeridud {

namespace {

const QColor Background(64, 64, 64);
const QColor PanelBackground(32, 32, 32);
const QColor LightText(227, 227, 227);  // the buttons' usual text colour
const QColor DisabledText(128, 128, 128);
const QColor PlayingText(255, 0, 0);

// The parent owns the button through Qt's object tree, so callers keep only a plain pointer. The
// text must be UTF-8, as captions such as "Usuń" are not ASCII.
QToolButton* MakeButton(QWidget* parent, const char* text) {
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(text));
    button->setAutoRaise(true);
    button->setMinimumWidth(56);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

// A sunken number field. A label does not paint its own background by default, so the dark Window
// colour shows only because autoFillBackground is switched on. The fixed size keeps the row from
// shifting when a value goes from one digit to three.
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

// Changes the Active and Inactive groups only, so a disabled widget keeps the grey it has from the
// window's palette. Both are needed, or the colour would change when the window loses focus.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, colour);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// Adds a new horizontal row to a box layout, which then owns it. With any other kind of parent the
// row is returned unattached and the caller has to place it.
QHBoxLayout* Row(QLayout* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    if (auto* box = qobject_cast<QBoxLayout*>(parent)) box->addLayout(row);
    return row;
}

}  // namespace

// Qt::Window makes this a top-level window although it has a parent; the parent still deletes it
// as a child if it is alive at that point.
TEdytor_Sekwencji::TEdytor_Sekwencji(EditorHost& host, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), editor(host), mainWindow_(mainWindow) {
    setWindowTitle(QString::fromUtf8("Edycja programu: "));
    setFont(InterfaceFont(11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Background);
    palette.setColor(QPalette::Button, Background);
    palette.setColor(QPalette::Base, PanelBackground);
    // Active and Inactive get the same light text, so the window looks the same with or without
    // focus; only disabled controls turn grey.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, LightText);
        palette.setColor(QPalette::Inactive, role, LightText);
        palette.setColor(QPalette::Disabled, role, DisabledText);
    }
    setPalette(palette);
    setAutoFillBackground(true);

    // The order matters: ShowControls uses the widget pointers that BuildControls fills, and
    // Timer1's handler writes to the same widgets, so the timers start only after both calls.
    BuildControls();
    ShowControls();

    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start(25);
    // Interval and callback are in place before the timer is enabled, so the playback thread never
    // meets a callback that is still being assigned.
    MMTimer1.SetInterval(25);
    MMTimer1.OnMMTimer = [this] { MMTimer1MMTimer(); };
    MMTimer1.SetEnabled(true);
}

TEdytor_Sekwencji::~TEdytor_Sekwencji() {
    // The playback thread works on the editor and the edit state; it ends before either goes.
    MMTimer1.SetEnabled(false);
    Timer1.stop();
}

// Creates each widget once, as a child of the window or of a group box, so the member pointers own
// nothing. The texts given to the number fields are only initial: ShowControls replaces those of
// the copy range before the constructor ends, and Timer1 replaces the scene numbers and times on
// its first tick.
void TEdytor_Sekwencji::BuildControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);

    auto* files = Row(root);
    SpeedButton1 = MakeButton(this, "Nowa ");
    SpeedButton4 = MakeButton(this, "Zapisz");
    SpeedButton3 = MakeButton(this, "Import");
    SpeedButton2 = MakeButton(this, "Export");
    for (auto* b : {SpeedButton1, SpeedButton4, SpeedButton3, SpeedButton2}) files->addWidget(b);
    files->addStretch();

    auto* scenes = Row(root);
    Label9 = MakeLabel(this, "  Sceny  ");
    SpeedButton8 = new QToolButton(this);
    SpeedButton8->setArrowType(Qt::LeftArrow);
    SpeedButton8->setAutoRaise(true);
    SpeedButton9 = new QToolButton(this);
    SpeedButton9->setArrowType(Qt::RightArrow);
    SpeedButton9->setAutoRaise(true);
    step = MakeLabel(this, "1");
    Label3 = MakeLabel(this, ":");
    n_step = MakeLabel(this, "1");
    for (auto* l : {step, n_step}) {
        l->setMinimumWidth(24);
        l->setAlignment(Qt::AlignCenter);
    }
    add_scene1 = MakeButton(this, "Dodaj");
    SpeedButton6 = MakeButton(this, "Wstaw");
    del_scene1 = MakeButton(this, "Usuń");
    scenes->addWidget(Label9);
    scenes->addWidget(SpeedButton8);
    scenes->addWidget(step);
    scenes->addWidget(Label3);
    scenes->addWidget(n_step);
    scenes->addWidget(SpeedButton9);
    scenes->addSpacing(8);
    for (auto* b : {add_scene1, SpeedButton6, del_scene1}) scenes->addWidget(b);
    scenes->addStretch();

    auto* copy = Row(root);
    CopysceneBtn = MakeButton(this, "Kopiuj sceny");
    Label7 = MakeLabel(this, "Kopiuj od");
    // The number field and its spin button are children of the group box, so showing or hiding the
    // box in ShowControls takes both along.
    GroupBox4 = new QGroupBox(this);
    FromPanel = MakePanel(GroupBox4, "1");
    sc_from_up = new TCSpinButton(GroupBox4);
    Label8 = MakeLabel(this, "Kopiuj do");
    GroupBox5 = new QGroupBox(this);
    ToPanel = MakePanel(GroupBox5, "255");
    CSpinButton5 = new TCSpinButton(GroupBox5);
    for (auto [box, panel, spin] :
         {std::tuple{GroupBox4, FromPanel, sc_from_up}, std::tuple{GroupBox5, ToPanel, CSpinButton5}}) {
        auto* inside = new QHBoxLayout(box);
        inside->setContentsMargins(2, 2, 2, 2);
        inside->setSpacing(2);
        inside->addWidget(panel);
        inside->addWidget(spin);
    }
    Copy_scBtn = MakeButton(this, "Kopiuj");
    PasteSceneBtn = MakeButton(this, "Wklej");
    copy->addWidget(CopysceneBtn);
    copy->addWidget(Label7);
    copy->addWidget(GroupBox4);
    copy->addWidget(Label8);
    copy->addWidget(GroupBox5);
    copy->addWidget(Copy_scBtn);
    copy->addStretch();
    copy->addWidget(PasteSceneBtn);

    auto* time = Row(root);
    MinPanel = MakePanel(this, "0");
    CSpinButton1 = new TCSpinButton(this);
    // All three time buttons share one pair of handlers; the Tag is what tells the editor which
    // unit to change.
    CSpinButton1->Tag = SceneEditor::MinuteTag;
    MinLabel = MakeLabel(this, "min");
    SecPanel = MakePanel(this, "0");
    CSpinButton2 = new TCSpinButton(this);
    CSpinButton2->Tag = SceneEditor::SecondTag;
    SecLabel = MakeLabel(this, "sec");
    MsecPanel = MakePanel(this, "20");
    CSpinButton3 = new TCSpinButton(this);
    CSpinButton3->Tag = SceneEditor::TickTag;
    MsecLabel = MakeLabel(this, "0.1sec");
    for (auto [panel, spin, label] :
         {std::tuple{MinPanel, CSpinButton1, MinLabel}, std::tuple{SecPanel, CSpinButton2, SecLabel},
          std::tuple{MsecPanel, CSpinButton3, MsecLabel}}) {
        time->addWidget(panel);
        time->addWidget(spin);
        time->addWidget(label);
        time->addSpacing(6);
        // The init-capture copies the pointer into the lambda. A structured binding cannot be
        // captured by name in C++17, and a reference to it would dangle once the loop moves on.
        spin->OnUpClick = [this, spin = spin] { MinCSBtnUpClick(spin); };
        spin->OnDownClick = [this, spin = spin] { MinCSBtnDownClick(spin); };
    }
    GlobalTimeCBox = new QCheckBox(QString::fromUtf8("Zmiany globalne"), this);
    time->addWidget(GlobalTimeCBox);
    time->addStretch();

    auto* play = Row(root);
    fade_CBox = new QCheckBox(QString::fromUtf8("Płynna zmiana"), this);
    BSPlay = MakeButton(this, "Play");
    BSstop = MakeButton(this, "Stop");
    SpeedButton5 = MakeButton(this, "OK");
    play->addWidget(fade_CBox);
    play->addSpacing(12);
    play->addWidget(BSPlay);
    play->addWidget(BSstop);
    play->addStretch();
    play->addWidget(SpeedButton5);

    // Pairs each tool button with its handler, so a new button needs one more entry here. The spin
    // buttons are not in the table because they report through callback members instead of Qt's
    // clicked signal.
    const std::pair<QToolButton*, void (TEdytor_Sekwencji::*)()> clicks[] = {
        {SpeedButton1, &TEdytor_Sekwencji::SpeedButton1Click},
        {SpeedButton4, &TEdytor_Sekwencji::SpeedButton4Click},
        {SpeedButton3, &TEdytor_Sekwencji::SpeedButton3Click},
        {SpeedButton2, &TEdytor_Sekwencji::SpeedButton2Click},
        {SpeedButton8, &TEdytor_Sekwencji::SpeedButton8Click},
        {SpeedButton9, &TEdytor_Sekwencji::SpeedButton9Click},
        {add_scene1, &TEdytor_Sekwencji::add_scene1Click},
        {SpeedButton6, &TEdytor_Sekwencji::SpeedButton6Click},
        {del_scene1, &TEdytor_Sekwencji::del_scene1Click},
        {CopysceneBtn, &TEdytor_Sekwencji::CopysceneBtnClick},
        {Copy_scBtn, &TEdytor_Sekwencji::Copy_scBtnClick},
        {PasteSceneBtn, &TEdytor_Sekwencji::PasteSceneBtnClick},
        {BSPlay, &TEdytor_Sekwencji::BSPlayClick},
        {BSstop, &TEdytor_Sekwencji::BSstopClick},
        {SpeedButton5, &TEdytor_Sekwencji::SpeedButton5Click},
    };
    for (auto [button, handler] : clicks)
        connect(button, &QToolButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    sc_from_up->OnUpClick = [this] { sc_from_upUpClick(); };
    sc_from_up->OnDownClick = [this] { sc_from_upDownClick(); };
    CSpinButton5->OnUpClick = [this] { CSpinButton5UpClick(); };
    CSpinButton5->OnDownClick = [this] { CSpinButton5DownClick(); };
    // Uses clicked, which Qt emits for a user's click but not for setChecked, so the refresh in
    // Timer1Timer does not come back here as an edit.
    connect(fade_CBox, &QCheckBox::clicked, this, [this] { fade_CBoxClick(); });
}

// Copies the editor's flags into the widgets; it runs once at construction and after each command
// sent through Run. Either the button that opens the copy range is visible or the range controls
// are, never both.
void TEdytor_Sekwencji::ShowControls() {
    const bool open = editor.copyRangeOpen;
    CopysceneBtn->setVisible(!open);
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, Label8, GroupBox4, GroupBox5, Copy_scBtn})
        w->setVisible(open);
    // The editor counts scenes from 0 and the window from 1: copyFrom 0 is shown as "1" and copyTo
    // 254 as "255".
    FromPanel->setText(QString::number(editor.copyFrom + 1));
    ToPanel->setText(QString::number(editor.copyTo + 1));

    // While play is locked, the controls that move between scenes, add or remove them or set the
    // copy range are disabled. The file, time, fade, Play and Stop controls stay usable, and Paste
    // follows its own flag.
    const bool enabled = !editor.playLocked;
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton8, SpeedButton9, add_scene1, del_scene1, SpeedButton6,
                                         CopysceneBtn, Copy_scBtn, sc_from_up, CSpinButton5})
        w->setEnabled(enabled);
    PasteSceneBtn->setEnabled(editor.pasteEnabled);
    SetTextColour(BSPlay, editor.playLocked ? PlayingText : LightText);
}

// Runs a command that takes no arguments and refreshes afterwards, since the command may have
// changed the flags that ShowControls reads. A handler that bypasses Run leaves those controls as
// they were.
void TEdytor_Sekwencji::Run(void (SceneEditor::*command)()) {
    (editor.*command)();
    ShowControls();
}

void TEdytor_Sekwencji::SpeedButton1Click() { Run(&SceneEditor::NewProgram); }
void TEdytor_Sekwencji::SpeedButton4Click() { Run(&SceneEditor::Store); }
void TEdytor_Sekwencji::SpeedButton3Click() { Run(&SceneEditor::Import); }
void TEdytor_Sekwencji::SpeedButton2Click() { Run(&SceneEditor::Export); }
void TEdytor_Sekwencji::SpeedButton8Click() { Run(&SceneEditor::PreviousScene); }
void TEdytor_Sekwencji::SpeedButton9Click() { Run(&SceneEditor::NextScene); }
void TEdytor_Sekwencji::add_scene1Click() { Run(&SceneEditor::AddScene); }
void TEdytor_Sekwencji::SpeedButton6Click() { Run(&SceneEditor::InsertScene); }
void TEdytor_Sekwencji::del_scene1Click() { Run(&SceneEditor::DeleteScene); }
void TEdytor_Sekwencji::CopysceneBtnClick() { Run(&SceneEditor::OpenCopyRange); }
void TEdytor_Sekwencji::sc_from_upUpClick() { Run(&SceneEditor::CopyFromUp); }
void TEdytor_Sekwencji::sc_from_upDownClick() { Run(&SceneEditor::CopyFromDown); }
void TEdytor_Sekwencji::CSpinButton5UpClick() { Run(&SceneEditor::CopyToUp); }
void TEdytor_Sekwencji::CSpinButton5DownClick() { Run(&SceneEditor::CopyToDown); }
void TEdytor_Sekwencji::Copy_scBtnClick() { Run(&SceneEditor::TakeCopy); }
void TEdytor_Sekwencji::PasteSceneBtnClick() { Run(&SceneEditor::Paste); }
void TEdytor_Sekwencji::BSPlayClick() { Run(&SceneEditor::Play); }
void TEdytor_Sekwencji::BSstopClick() { Run(&SceneEditor::Stop); }

// The "Zmiany globalne" box is read at the moment of the click and passed on as the second
// argument. The panels are not written here; the new time appears with the next Timer1 tick, about
// 25 ms later.
void TEdytor_Sekwencji::MinCSBtnUpClick(TCSpinButton* sender) {
    editor.TimeUp(sender->Tag, GlobalTimeCBox->isChecked());
}

void TEdytor_Sekwencji::MinCSBtnDownClick(TCSpinButton* sender) {
    editor.TimeDown(sender->Tag, GlobalTimeCBox->isChecked());
}

// Passes the state the box has after the click, along with the same global switch that the time
// buttons use.
void TEdytor_Sekwencji::fade_CBoxClick() {
    editor.SetFade(fade_CBox->isChecked(), GlobalTimeCBox->isChecked());
}

void TEdytor_Sekwencji::SpeedButton5Click() {
    editor.Store();
    close();  // hidden, not destroyed; playback goes on
}

// Takes one SceneDisplay per tick and fills every field from it, so time, fade, scene number and
// title belong to the same reading. Text set elsewhere in these fields lasts only until the next
// tick.
void TEdytor_Sekwencji::Timer1Timer() {
    const SceneDisplay shown = editor.DisplayTick();
    MinPanel->setText(QString::fromStdString(shown.minutes));
    SecPanel->setText(QString::fromStdString(shown.seconds));
    MsecPanel->setText(QString::fromStdString(shown.hundredths));
    {
        // The box only mirrors the scene here, so its signals are blocked while it is set and
        // nothing connected to it can take the refresh for a user's change. The inner block ends
        // the blocking before the labels are written.
        const QSignalBlocker detached(fade_CBox);
        fade_CBox->setChecked(shown.fade);
    }
    step->setText(QString::fromStdString(shown.step));
    n_step->setText(QString::fromStdString(shown.count));
    setWindowTitle(QString::fromUtf8(shown.caption));
}

// Runs on the playback thread, where Qt allows no widget access; results reach the window through
// DisplayTick.
void TEdytor_Sekwencji::MMTimer1MMTimer() { editor.MMTimer1MMTimer(); }

// Places the window relative to the main one: with that at (100, 50) it opens at (350, 387).
// Without a main window the position is left alone.
void TEdytor_Sekwencji::FormShow() {
    if (mainWindow_) move(mainWindow_->pos() + QPoint(250, 337));
}

// Qt sends this event just before the window appears, so it does not jump on screen. Each new show
// puts it back at the offset, wherever the user had moved it.
void TEdytor_Sekwencji::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

}  // namespace zeridud
