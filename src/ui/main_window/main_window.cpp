/*
 * Builds the main window and carries values between its widgets and the shared MainState. What the
 * user does goes to state_ or core_; results come back through two observers, ShowChanges for
 * selection, live frame and scenes, and ShowDocumentChange for the project document. The commands
 * that load a project do it inside RebuildAround, which makes the program strip and the visualiser
 * anew. Levels that come from the state are put on the faders with their signals blocked, so they
 * are not written back as if the user had moved them. Shutdown does its work once, whether
 * closeEvent or the destructor calls it first.
 */
#include "ui/main_window/main_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>

#include "show/main_window_geometry.h"
#include "show/unsaved_work_keeper.h"
#include "ui/main_window/file_watch.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/output_choice_control.h"
#include "ui/main_window/recent_projects.h"
#include "ui/programming/programming_window.h"
#include "ui/widgets/interface_font.h"
#include "ui/widgets/on_screen.h"
#include "ui/words/words.h"

namespace zeridud {

namespace {

constexpr uint32_t cl3DLight = RgbColour(227, 227, 227);
constexpr uint32_t clActiveBorder = RgbColour(180, 180, 180);
constexpr uint32_t clCream = RgbColour(255, 251, 240);
constexpr uint32_t clScrollBar = RgbColour(200, 200, 200);

// QColor::name gives the "#rrggbb" form that style sheets take: clCream, 255, 251, 240, becomes
// "#fffbf0".
QString ColourCss(uint32_t colour) { return Panel::ToQColor(colour).name(); }

}  // namespace

// The order of the steps matters. The strip, the visualiser and the mixer must exist before the
// first load fills them, and the observers are registered before that load, while the status label
// and the file watch are made after it.
MainWindow::MainWindow(EditorCore& core, QWidget* parent)
    : QWidget(parent), core_(core), state_(core.State()) {
    setWindowTitle("ORX zeridud");
    resize(MainWindowGeometry::DefaultWidth, MainWindowGeometry::DefaultHeight);
    setMinimumSize(MainWindowGeometry::MinimumWidth, MainWindowGeometry::MinimumHeight);
    setFont(InterfaceFont(11));
    // The background comes from the palette: a style sheet here would reach the program editor and
    // the fixture table, which are its child windows, and override their palettes.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Panel::ToQColor(clDarkBackground));
    setPalette(pal);

    // The style sheet is set on the button itself, so unlike one on the window it cannot reach the
    // child windows.
    auto makeButton = [this](const char* name, const QString& text, QStyle::StandardPixmap icon, int x, int y,
                             int w, int h) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setGeometry(x, y, w, h);
        b->setStyleSheet(QString("QToolButton { color: %1; border: none; padding: 0px; }"
                                 "QToolButton:hover { background-color: #505050; }")
                             .arg(ColourCss(cl3DLight)));
        return b;
    };
    openButton_ = makeButton("openButton", tr("Otwórz"), QStyle::SP_DialogOpenButton, 8, 8, 65, 56);
    saveButton_ = makeButton("saveButton", tr("Zapisz"), QStyle::SP_DialogSaveButton, 91, -1, 74, 73);
    saveAsButton_ = makeButton("saveAsButton", tr("Zapisz jako..."), QStyle::SP_DriveFDIcon, 184, -1, 74, 73);
    fixturesButton_ =
        makeButton("fixturesButton", tr("konfiguracja"), QStyle::SP_FileDialogDetailedView, 280, -1, 65, 74);
    editProgramButton_ = makeButton("editProgramButton", tr("Edytuj program"),
                                    QStyle::SP_FileDialogContentsView, 368, 10, 105, 54);
    programButton_ = makeButton("programButton", tr("Programuj"), QStyle::SP_ArrowDown, 518, 8, 90, 56);
    connect(openButton_, &QToolButton::clicked, this, &MainWindow::OpenProject);
    connect(saveButton_, &QToolButton::clicked, this, &MainWindow::SaveProject);
    connect(saveAsButton_, &QToolButton::clicked, this, &MainWindow::SaveProjectAs);
    connect(fixturesButton_, &QToolButton::clicked, this, &MainWindow::EditFixtures);
    connect(editProgramButton_, &QToolButton::clicked, this, &MainWindow::ShowProgramEditor);
    connect(programButton_, &QToolButton::clicked, this, &MainWindow::ProgramController);

    versionLabel_ = new QLabel(QStringLiteral("v" ZERIDUD_RELEASE), this);
    versionLabel_->setStyleSheet(
        QString("background-color: %1; color: %2;").arg(ColourCss(clWhite), ColourCss(clSilver)));
    programsLabel_ = new QLabel(tr("Programy"), this);
    programsLabel_->setGeometry(7, 70, 46, 13);
    programsLabel_->setStyleSheet(QString("color: %1;").arg(ColourCss(clActiveBorder)));
    // Wider than the layout's 46 where the fallback font or the scale needs it.
    programsLabel_->resize(std::max(46, programsLabel_->sizeHint().width()), 13);

    programStrip_ = new QGroupBox(this);
    programStrip_->setFont(InterfaceFont(13));
    programStrip_->setStyleSheet(
        QString("QGroupBox { background-color: %1; color: %2; border: 1px solid #707070; }")
            .arg(ColourCss(clDarkBackground), ColourCss(clCream)));

    visualiserPanel_ = new Panel(this);
    visualiserPanel_->SetColour(clSilver);
    visualiserPanel_->OnDblClick = [this](int) { SelectAllColumns(); };
    // A new venue has no fixtures: the empty visualiser says where to begin, and is the way there.
    fixturesHint_ = new QPushButton(tr("Brak urządzeń: dodaj je w „konfiguracja” (F2)"), visualiserPanel_);
    fixturesHint_->setFlat(true);
    fixturesHint_->setCursor(Qt::PointingHandCursor);
    fixturesHint_->setFont(InterfaceFont(12));
    fixturesHint_->setStyleSheet("QPushButton { color: #303030; border: none; }");
    fixturesHint_->hide();
    connect(fixturesHint_, &QPushButton::clicked, this, &MainWindow::EditFixtures);

    mixerPanel_ = new QWidget(this);
    // Empty until the first refresh puts the selected group's name here.
    fixtureNameLabel_ = new QLabel(mixerPanel_);
    fixtureNameLabel_->setGeometry(92, 3, 120, 13);
    fixtureNameLabel_->setStyleSheet(QString("color: %1;").arg(ColourCss(clScrollBar)));

    // The range 0 to 255 is what lets FaderPositions and ShowMixerPanels narrow a position to one
    // byte without loss.
    auto makeFader = [this](int x, int w, uint32_t minimumColour, const char* caption) {
        auto* f = new Fader(mixerPanel_);
        f->setGeometry(x, 88, w, 255);
        f->SetRange(0, 255);
        f->SetSliderSize(17);
        f->SetMinimumAtTopLeft(false);
        f->SetMinimumColour(Panel::ToQColor(minimumColour));
        f->setFont(InterfaceFont(11, true));
        f->SetCaption(caption);
        return f;
    };
    redFader_ = makeFader(8, 33, clRed, "255");
    greenFader_ = makeFader(54, 32, clGreen, "0");
    blueFader_ = makeFader(104, 32, clBlue, "0");
    whiteFader_ = makeFader(157, 32, clWhite, "0");
    // `fader` is captured by value, so each connection keeps its own number. The same number picks
    // the letter: for 2, mid(2, 1) of "RGBW" is "B".
    for (int fader = 0; fader < 4; ++fader) {
        connect(FaderAt(fader), &Fader::moved, this, [this, fader] { FaderChanged(fader); });
        faderLetters_[static_cast<size_t>(fader)] = new QLabel(QString("RGBW").mid(fader, 1), mixerPanel_);
        faderLetters_[static_cast<size_t>(fader)]->setAlignment(Qt::AlignCenter);
        faderLetters_[static_cast<size_t>(fader)]->setStyleSheet(
            QString("color: %1;").arg(ColourCss(cl3DLight)));
    }

    colourPanel_ = new Panel(mixerPanel_);
    colourPanel_->setGeometry(8, 26, 128, 56);
    colourPanel_->OnDblClick = [this](int) { PickColour(); };
    whitePanel_ = new Panel(mixerPanel_);
    whitePanel_->setGeometry(157, 24, 32, 58);

    // The strip, the visualiser, the mixer and the labels by them take their places from the window's
    // size, here and at every resize; the strip and the visualiser are then filled to their widths.
    LayOut();
    // From here on a change can call back into this window. outputStatusLabel_ and fileWatch_ are
    // still null during the load below, which is why ShowChanges and ShowDocumentChange test them.
    changesObserver_ = core_.Feed().Observe([this](const Changes& changes) { ShowChanges(changes); });
    documentObserver_ =
        state_.document.Observe([this](ProjectDocument::Change change) { ShowDocumentChange(change); });
    RebuildAround([this] { state_.StartFromWorkingFile(); });
    state_.ClearSelection();
    core_.StartPreview();
    outputStatusLabel_ = new OutputStatusLabel(core_.Output(), core_.Feed(), this);
    fileWatch_ = new FileWatch(
        state_.document,
        [this](const QString& notice) {
            outputStatusLabel_->ShowWarning(OutputStatusLabel::Warning::Files, notice);
        },
        this);
    // Goes before Follow, because it sets the waiting text that makes the watch leave the working
    // file unjudged until it has been read.
    if (state_.document.StartPending()) fileWatch_->WaitForStart();
    fileWatch_->Follow();
    outputPollTimer_ = new QTimer(this);
    outputPollTimer_->setInterval(1000);
    connect(outputPollTimer_, &QTimer::timeout, this, &MainWindow::PollOutput);
    // Without an output there is nothing to poll. The timer is made all the same, since Shutdown
    // stops it without a test.
    if (core_.Output()) outputPollTimer_->start();
    UpdateTitle();

    recentProjects_ = new RecentProjectsMenu(
        state_.document, [this](const std::string& path) { OpenProjectFile(path); }, this);
    openButton_->setMenu(recentProjects_->menu);  // held down, it shows the menu; a click opens
    openButton_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position in the button's own coordinates, while popup wants screen
    // coordinates.
    connect(openButton_, &QToolButton::customContextMenuRequested, this,
            [this](const QPoint& at) { recentProjects_->menu->popup(openButton_->mapToGlobal(at)); });
    // Connected after the commands, so these run once the file has been opened or saved.
    for (QToolButton* b : {openButton_, saveButton_, saveAsButton_})
        connect(b, &QToolButton::clicked, recentProjects_, &RecentProjectsMenu::RememberProjectFile);

    // The pairs hold QObject pointers, not widgets, because the poll timer is in the list as well.
    const std::pair<QObject*, const char*> named[] = {{versionLabel_, "versionLabel"},
                                                      {outputStatusLabel_, "outputStatusLabel"},
                                                      {outputPollTimer_, "outputPollTimer"},
                                                      {programsLabel_, "programsLabel"},
                                                      {programStrip_, "programStrip"},
                                                      {visualiserPanel_, "visualiserPanel"},
                                                      {fixturesHint_, "fixturesHint"},
                                                      {mixerPanel_, "mixerPanel"},
                                                      {fixtureNameLabel_, "fixtureNameLabel"},
                                                      {redFader_, "redFader"},
                                                      {greenFader_, "greenFader"},
                                                      {blueFader_, "blueFader"},
                                                      {whiteFader_, "whiteFader"},
                                                      {colourPanel_, "colourPanel"},
                                                      {whitePanel_, "whitePanel"},
                                                      {recentProjects_->menu, "recentProjectsMenu"}};
    for (const auto& [object, name] : named) object->setObjectName(QString::fromLatin1(name));
    for (size_t fader = 0; fader < faderLetters_.size(); ++fader)
        faderLetters_[fader]->setObjectName(QString("faderLetter") + "RGBW"[fader]);
    BindKeys();
    // The earlier layouts in this constructor ran while outputStatusLabel_ was null; this one has
    // all the widgets made here in place.
    LayOut();
}

// Shutdown returns at once if closing the window already ran it. The observers must go too: the
// core outlives the window, and their lambdas hold `this`.
MainWindow::~MainWindow() {
    Shutdown();
    state_.document.StopObserving(documentObserver_);
    core_.Feed().StopObserving(changesObserver_);
}

// The three pointers are null until this is called, and each may be null afterwards; every method
// here that uses one tests it first.
void MainWindow::SetOtherWindows(QDialog* fixtureTable, QWidget* programEditor,
                                 ProgrammingWindow* programming) {
    fixtureTableWindow_ = fixtureTable;
    programEditorWindow_ = programEditor;
    programmingWindow_ = programming;
}

void MainWindow::RememberProjectFile() { recentProjects_->RememberProjectFile(); }

void MainWindow::ShowOutputChoice(const OutputChoice& current) {
    // Once the control exists a further call changes nothing, not even the choice it shows.
    if (!core_.Output() || !OlaAvailable() || outputChoice_) return;
    outputChoice_ = new OutputChoiceControl(*core_.Output(), current, this);
    outputChoice_->setObjectName("outputChoice");
    // A child made after its parent was shown stays hidden until it is shown itself.
    outputChoice_->show();
    LayOut();
}

// Polls before it updates the label and the choice control, so both show the state that Poll
// leaves behind. The label is updated without an output as well.
void MainWindow::PollOutput() {
    if (core_.Output()) core_.Output()->Poll();
    // Also when Poll saw no change: the priority is known only once the tick's thread has asked.
    outputStatusLabel_->ShowStatus();
    if (outputChoice_) outputChoice_->FollowOutput();
}

// A number other than red, green or blue gives the white fader, so the result is a fader for any
// argument and the loops from 0 to 3 need no test.
Fader* MainWindow::FaderAt(int fader) const {
    switch (fader) {
        case FaderRed:
            return redFader_;
        case FaderGreen:
            return greenFader_;
        case FaderBlue:
            return blueFader_;
        default:
            return whiteFader_;
    }
}

// The order is red, green, blue, white, the same as the fader numbers, so an element can be
// matched with the fader index passed beside it.
std::array<uint8_t, 4> MainWindow::FaderPositions() const {
    return {static_cast<uint8_t>(redFader_->Position()), static_cast<uint8_t>(greenFader_->Position()),
            static_cast<uint8_t>(blueFader_->Position()), static_cast<uint8_t>(whiteFader_->Position())};
}

// Runs for a fader's `moved` signal. The state gets the number of the moved fader together with
// all four positions.
void MainWindow::FaderChanged(int fader) {
    Fader* f = FaderAt(fader);
    f->SetCaption(QString::number(f->Position()));
    // Takes back the text that SetFaderQuietly sets when the groups differ; the caption above it
    // has just gone from the dash to a number.
    f->setAccessibleDescription({});
    // A note such as the one StepThroughHistory leaves would no longer describe the latest change.
    outputStatusLabel_->ShowNote({});
    // The columns follow when the live frame changed; the mixer's own two panels show the faders
    // whether or not a channel did.
    state_.ApplyFaders(fader, FaderPositions());
    ShowMixerPanels();
}

// Puts a level from the state on a fader. It must set the caption itself, because FaderChanged,
// which does so for a user's move, is not reached.
void MainWindow::SetFaderQuietly(int fader, int value, bool differs) {
    Fader* f = FaderAt(fader);
    // Without the block, SetPosition could emit `moved`, and FaderChanged would write the shown
    // levels back into the selection. That would even out groups whose levels differ. The block
    // ends with the method.
    const QSignalBlocker quiet(f);
    f->SetPosition(value);
    // The groups' levels differ: the position is the last group's, the caption says they differ.
    f->SetCaption(differs ? QString::fromUtf8("—") : QString::number(value));
    f->setAccessibleDescription(differs ? tr("Zaznaczone grupy mają różne wartości") : QString());
}

// Deleting a child widget also takes it out of its parent, so the window does not delete it a
// second time. The vector is cleared because its pointers are dead from here on.
void MainWindow::DestroyProgramStrip() {
    for (Panel* p : programPanels_) delete p;
    programPanels_.clear();
}

// The panels and state_.viz go together, since a panel's place in its row stands for a group of
// the visualiser.
void MainWindow::DestroyVisualiser() {
    for (auto* row : {&vizColourPanels_, &vizWhitePanels_, &vizNamePanels_}) {
        for (Panel* p : *row) delete p;
        row->clear();
    }
    state_.viz.Clear();
}

// Returns what the state reports about the read. The panels are made anew even when it is false,
// because RebuildAround goes on after `load` either way.
bool MainWindow::ReloadProject(ProjectSource source) {
    bool read = false;
    RebuildAround([&] { read = state_.ReloadProject(source); });
    return read;
}

// The old panels go before `load` runs, so none is left with a tag from the project being
// replaced. While `load` runs the visualiser rows are empty, and a change reported in that time
// finds no panel to paint. Colours, visualiser and selection follow after it, because they are
// taken from the state it leaves.
void MainWindow::RebuildAround(const std::function<void()>& load) {
    DestroyProgramStrip();
    auto boxes = ProgramStripLayout(programStrip_->width());
    for (int j = 0; j < static_cast<int>(boxes.size()); ++j) {
        const PanelBox& box = boxes[static_cast<size_t>(j)];
        auto* p = new Panel(programStrip_);
        p->setGeometry(box.left, box.top, box.width, box.height);
        p->SetColour(clBlack);
        p->SetFontColour(clBtnFace);
        // Tags count from 0 and captions from 1: the panel with tag 0 reads "1", and a click on it
        // passes 0 to SelectProgram.
        p->SetCaption(QString::number(j + 1));
        p->Tag = j;
        p->setObjectName("programPanel");
        p->OnMouseDown = [this](MouseButton, int tag) { SelectProgram(tag); };
        p->OnDblClick = [this](int tag) { OpenProgram(tag); };
        p->show();
        programPanels_.push_back(p);
        SetProgramPanelTip(j);
    }
    DestroyVisualiser();
    load();
    ColourProgramStrip();
    // Either the columns or the hint is there: without devices nothing is built and the hint shows
    // instead.
    if (!state_.viz.vizDevices.empty()) BuildVisualiser();
    fixturesHint_->setVisible(state_.viz.vizDevices.empty());
    ShowSelection();
    LayOut();
}

// Goes over the whole strip, so the panel of the program that was current before turns black
// again.
void MainWindow::ColourProgramStrip() {
    for (Panel* p : programPanels_) p->SetColour(p->Tag == state_.edit.CurrentProgram() ? clRed : clBlack);
}

// The state works out the boxes for the panel's present width first, and the panels are then made
// from them. The three rows grow in step, so one index finds the colour, white and name panel of a
// column. ShowSelection and RefreshVisualiser use the group's number as that index, so columns and
// tiles must keep this order.
void MainWindow::BuildVisualiser() {
    state_.viz.BuildVisualiser(visualiserPanel_->width());
    auto make = [this](const char* name, const PanelBox& box, int tag, uint32_t colour) {
        auto* p = new Panel(visualiserPanel_);
        p->setObjectName(QString::fromLatin1(name));
        p->setGeometry(box.left, box.top, box.width, box.height);
        p->SetColour(colour);
        p->Tag = tag;
        p->OnMouseDown = [this, p](MouseButton button, int t) {
            // The callback brings only the button and the tag, so the keys held at the press are
            // asked from the panel itself. Ctrl is tested first: Ctrl and Shift together count as
            // Toggle.
            const Qt::KeyboardModifiers keys = p->PressModifiers();
            ClickVisualiserPanel(button, t,
                                 keys & Qt::ControlModifier ? ClickKind::Toggle
                                 : keys & Qt::ShiftModifier ? ClickKind::Run
                                                            : ClickKind::Plain);
        };
        return p;
    };
    auto name = [](Panel* p, const std::u16string& caption) {
        p->SetCaption(QString::fromStdU16String(caption));
        p->SetFontColour(clWhite);
    };
    auto column = [&](const Visualiser::Column& c, uint32_t colour) {
        vizColourPanels_.push_back(make("vizColourPanel", c.colour, c.panel, colour));
        vizWhitePanels_.push_back(make("vizWhitePanel", c.white, c.panel, clBlack));
        vizNamePanels_.push_back(make("vizNamePanel", c.name, c.panel, clGreen));
        name(vizNamePanels_.back(), c.caption);
    };
    for (const auto& c : state_.viz.Columns()) column(c, clBlack);
    for (const auto& t : state_.viz.Tiles()) column(t, clBtnFace);
    for (auto* row : {&vizColourPanels_, &vizWhitePanels_, &vizNamePanels_})
        for (Panel* p : *row) p->show();
    SetVisualiserTips();
}

void MainWindow::ShowSelection() {
    // Stops at the smaller of the two counts. If the state already has 6 groups while
    // RebuildAround has not made the panels yet, the loop runs zero times instead of reading past
    // the end.
    for (int k = 0; k < state_.viz.vizGroupCount && k < static_cast<int>(vizNamePanels_.size()); ++k) {
        const auto at = static_cast<size_t>(k);
        const bool selected = state_.viz.IsSelected(k);
        vizNamePanels_[at]->SetColour(selected ? clRed : clGreen);
        // The name's red alone is lost on a red column; the outline shows on any colour. The name
        // panel has no room for it beside its text.
        vizColourPanels_[at]->SetOutlined(selected);
        vizWhitePanels_[at]->SetOutlined(selected);
    }
    EnableWhiteFader();
}

// The letter is switched along with the fader, so both look disabled together.
void MainWindow::EnableWhiteFader() {
    const bool drives = WhiteFaderDrivesSelection(state_.viz);
    whiteFader_->setEnabled(drives);
    faderLetters_[FaderWhite]->setEnabled(drives);
}

void MainWindow::ApplyTypedValues() {
    for (int fader = 0; fader < 4; ++fader) FaderAt(fader)->ApplyTyped();
}

void MainWindow::RefreshVisualiser() {
    // One result serves the whole loop, instead of a new call for each column.
    auto channels = state_.edit.LiveFrame();
    for (int k = 0; k < state_.viz.vizGroupCount && k < static_cast<int>(vizColourPanels_.size()); ++k) {
        const auto colours = state_.viz.ColoursOf(k, channels);
        vizColourPanels_[static_cast<size_t>(k)]->SetColour(colours.colour);
        vizWhitePanels_[static_cast<size_t>(k)]->SetColour(colours.white);
    }
    ShowMixerPanels();
}

// Reads the faders and not the selection, so the two panels follow a move even when nothing is
// selected. Positions 255, 128 and 0 make the colour panel orange.
void MainWindow::ShowMixerPanels() {
    colourPanel_->SetColour(RgbColour(static_cast<uint8_t>(redFader_->Position()),
                                      static_cast<uint8_t>(greenFader_->Position()),
                                      static_cast<uint8_t>(blueFader_->Position())));
    whitePanel_->SetColour(GreyColour(static_cast<uint8_t>(whiteFader_->Position())));
}

void MainWindow::RefreshFaders() { ShowPanelValues(); }

// Fits the mixer to what is selected. Unchanged leaves everything as it is, Colour shows all four
// faders, Slider only the white one, and Hide none, with the name emptied too.
void MainWindow::ShowPanelValues() {
    PanelValues v = state_.ValuesToShow();
    using Kind = PanelValues::Kind;
    if (v.kind == Kind::Unchanged) return;
    bool colour = v.kind == Kind::Colour;
    bool slider = v.kind == Kind::Slider;
    for (QWidget* w : {static_cast<QWidget*>(redFader_), static_cast<QWidget*>(greenFader_),
                       static_cast<QWidget*>(blueFader_), static_cast<QWidget*>(colourPanel_)})
        w->setVisible(colour);
    whiteFader_->setVisible(colour || slider);
    whitePanel_->setVisible(colour || slider);
    // isVisibleTo asks whether the fader would show if the mixer did. isVisible would be false for
    // every fader while the window itself is not on screen yet, and the letters would be hidden
    // with it.
    for (int fader = 0; fader < 4; ++fader)
        faderLetters_[static_cast<size_t>(fader)]->setVisible(FaderAt(fader)->isVisibleTo(mixerPanel_));
    // A slider group's one fader sets its level, not a white channel.
    faderLetters_[FaderWhite]->setText(slider ? tr("Suwak") : QStringLiteral("W"));
    if (v.kind == Kind::Hide) {
        fixtureNameLabel_->setText("");
        return;
    }
    EnableWhiteFader();
    // Colour and white are set separately. Where the state brings no levels for one of them, those
    // faders keep the positions they have.
    if (v.setColour) {
        colourPanel_->SetColour(RgbColour(v.red, v.green, v.blue));
        SetFaderQuietly(FaderRed, v.red, v.differ[FaderRed]);
        SetFaderQuietly(FaderGreen, v.green, v.differ[FaderGreen]);
        SetFaderQuietly(FaderBlue, v.blue, v.differ[FaderBlue]);
    }
    if (v.setWhite) {
        whitePanel_->SetColour(GreyColour(v.white));
        SetFaderQuietly(FaderWhite, v.white, v.differ[FaderWhite]);
    }
    // With `groups` empty the label shows the single name, otherwise the list of groups.
    fixtureNameLabel_->setText(v.groups.empty() ? QString::fromStdU16String(v.name)
                                                : tr("Grupy: %1").arg(QString::fromStdString(v.groups)));
}

// Changes only what is shown. The fader's signal is blocked, so no group's white level is set to 0
// by this.
void MainWindow::ResetWhiteFader() {
    SetFaderQuietly(FaderWhite, 0);
    whitePanel_->SetColour(GreyColour(0));
}

void MainWindow::SelectProgram(int tag) {
    // When the state refuses, the current program has not changed and the strip keeps its colours.
    if (!state_.SelectProgram(tag)) return;
    ColourProgramStrip();
}

void MainWindow::OpenProgram(int tag) {
    // A refusal also keeps the program editor from being shown.
    if (!state_.OpenProgram(tag)) return;
    ColourProgramStrip();
    ShowProgramEditor();
}

void MainWindow::ClickVisualiserPanel(MouseButton button, int tag, ClickKind kind) {
    // Must come before the state takes the click. Afterwards a number still being typed would go
    // to the newly selected groups.
    ApplyTypedValues();
    state_.ClickVisualiserPanel(button, tag, kind);
}

void MainWindow::StepThroughHistory(bool undo) {
    SceneEditor& editor = core_.Editor();
    // With nothing to undo or redo no note is shown, so the line never reports a step that was not
    // taken.
    if (!(undo ? editor.CanUndo() : editor.CanRedo())) return;
    undo ? editor.Undo() : editor.Redo();
    int32_t program = 0;
    int32_t scene = 0;
    {
        // Both numbers are read under one lock, so they belong to the same moment. The braces
        // release it before the label is touched.
        auto lock = state_.edit.Lock();
        program = lock.CurrentProgram();
        scene = static_cast<int32_t>(lock.Scenes().CurrentIndex());
    }
    // The indices count from 0 and the note from 1: program 0 and scene 4 are shown as program 1,
    // scene 5.
    outputStatusLabel_->ShowNote(
        (undo ? tr("Cofnięto zmianę: program %1, scena %2") : tr("Przywrócono zmianę: program %1, scena %2"))
            .arg(program + 1)
            .arg(scene + 1));
}

void MainWindow::SelectAllColumns() {
    // The same order as for a click: typed numbers first, while the old selection still holds.
    ApplyTypedValues();
    state_.SelectAllColumns();
}

void MainWindow::ShowChanges(const Changes& changes) {
    // In the same event as the click: the white fader drops to 0 as every change of the selection
    // drops it, then the faders show the selected group's own levels (its white level again, for an
    // RGBW or slider group), so that the next fader move writes that group's levels and not the
    // last group's.
    if (changes.Has(Changes::Selection)) {
        ResetWhiteFader();
        ShowSelection();
        if (outputStatusLabel_) outputStatusLabel_->ShowNote({});
    }
    // The order counts. RefreshVisualiser ends by painting the mixer's panels from the faders'
    // present positions, and RefreshFaders then puts the levels of the selection on both where the
    // state has new ones.
    if (changes.kinds & (Changes::LiveFrame | Changes::Selection | Changes::Scenes)) {
        RefreshVisualiser();
        RefreshFaders();
    }
}

// The dialog starts from the colour the panel shows now; a cancelled dialog leaves everything as
// it was.
void MainWindow::PickColour() {
    auto chosen = state_.Prompts().AskColour(colourPanel_->Colour());
    if (!chosen) return;
    // The white level goes along as it stands, and of the positions that come back only red, green
    // and blue are put on the faders. The state already has the colour, so they are set quietly;
    // otherwise each fader's move would apply it again.
    const auto positions = state_.ApplyPickedColour(*chosen, static_cast<uint8_t>(whiteFader_->Position()));
    for (int fader : {FaderRed, FaderGreen, FaderBlue})
        SetFaderQuietly(fader, positions[static_cast<size_t>(fader)]);
    ShowMixerPanels();
}

void MainWindow::UpdateTitle() { setWindowTitle(QString::fromStdString(state_.Title())); }

// The project comes first, because the program number in the saved edits refers to it. Then that
// program is opened, so that the editor stands on it when its scenes are put back.
void MainWindow::RestoreUnsavedWork(UnsavedWorkKeeper& keeper, const UnsavedWork& work) {
    RebuildAround([&] { keeper.RestoreProject(work); });
    if (work.programEdits) {
        OpenProgram(work.programEdits->program);
        keeper.RestoreProgramEdits(work);
    }
    UpdateTitle();
}

void MainWindow::ShowUnsavedWorkProblem(const Report& problem) {
    // Has a warning kind of its own, apart from the Files kind that carries the notices of the
    // file watch.
    outputStatusLabel_->ShowWarning(OutputStatusLabel::Warning::UnsavedWork, WordText(problem));
}

// The read is passed in as a callback, so the state decides whether it takes place, and without it
// the panels are not rebuilt. The title is renewed in either case.
void MainWindow::OpenProject() {
    state_.OpenCommand([this] { return ReloadProject(ProjectSource::AskUser); });
    UpdateTitle();
}

void MainWindow::OpenProjectFile(const std::string& path) {
    // The lambda holds `path` and its own locals by reference, so it must run before OpenCommand
    // returns and must not be kept. RebuildAround calls its `load` directly, so `read` is set by
    // the time it is returned.
    state_.OpenCommand([&] {
        bool read = false;
        RebuildAround([&] { read = state_.ReloadProjectFrom(path); });
        return read;
    });
    UpdateTitle();
}

void MainWindow::SaveProject() {
    state_.SaveCommand();
    UpdateTitle();
}

void MainWindow::SaveProjectAs() {
    state_.SaveAsCommand();
    UpdateTitle();
}

void MainWindow::EditFixtures() {
    // Asked before the dialog opens: a refusal keeps the fixture table shut and the program as it
    // is.
    if (!state_.ConfirmLeaveProgram()) return;
    // Its OK hands the fixtures to the document, which tells this window (ShowDocumentChange).
    if (fixtureTableWindow_) fixtureTableWindow_->exec();
}

void MainWindow::ShowDocumentChange(ProjectDocument::Change change) {
    // A whole new project is rebuilt around by the command that read it.
    if (change == ProjectDocument::Change::Fixtures || change == ProjectDocument::Change::ReadAgain)
        RebuildAround([this] { state_.ShowProject(); });
    // Done for every kind of change, since any of them may go with another file name or a fresh
    // write. It is null during the constructor's first load, and the constructor calls Follow
    // itself later.
    if (fileWatch_) fileWatch_->Follow();
    UpdateTitle();
}

void MainWindow::ShowProgramEditor() {
    if (!programEditorWindow_) return;
    programEditorWindow_->show();
    // Already shown, it may lie behind another window.
    programEditorWindow_->raise();
    // raise changes only the stacking order; this asks for the keyboard focus as well.
    programEditorWindow_->activateWindow();
}

void MainWindow::ProgramController() {
    if (programmingWindow_) programmingWindow_->exec();
}

// Aims 250 to the right of and 337 below this window's position: at (100, 50) the point handed on
// is (350, 387). Does nothing until SetOtherWindows has given an editor window.
void MainWindow::KeepEditorBeside() {
    if (programEditorWindow_) MoveOntoScreen(programEditorWindow_, pos() + QPoint(250, 337));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
    KeepEditorBeside();
}

void MainWindow::Shutdown() {
    if (closed_) return;
    // Set before the work starts, so a second call, such as the destructor's after closeEvent,
    // returns at once.
    closed_ = true;
    // The vectors are emptied along with the panels, so a refresh that still arrives finds nothing
    // to paint. Unlike DestroyVisualiser this leaves state_.viz as it is.
    for (auto* row : {&vizColourPanels_, &vizWhitePanels_, &vizNamePanels_}) {
        for (Panel* p : *row) delete p;
        row->clear();
    }
    // Stopped before the core closes, so the timer cannot poll an output that is shut.
    outputPollTimer_->stop();
    // A transfer under way ends with the output, without a word from a window that is going away;
    // the transfer itself lives as long as the core, so nothing is left holding it.
    if (programmingWindow_) programmingWindow_->StopWatching();
    core_.Close();
    // Comes after Close, so that the label shows the state the output ends in.
    outputStatusLabel_->ShowStatus();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // An ignored event keeps the window open with nothing shut down. After Shutdown there is no
    // question any more and the event is accepted.
    if (!closed_ && !state_.ConfirmClose()) {
        event->ignore();
        return;
    }
    Shutdown();
    event->accept();
    emit closed();
}

}  // namespace zeridud
