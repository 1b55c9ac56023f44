#include "ui/main_window/main_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>

#include "show/main_window_geometry.h"
#include "show/unsaved_work_keeper.h"
#include "ui/main_window/main_window_keys.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/output_choice_control.h"
#include "ui/main_window/recent_projects.h"
#include "ui/programming/programming_window.h"
#include "ui/widgets/interface_font.h"
#include "ui/widgets/on_screen.h"

namespace zeridud {

namespace {

constexpr uint32_t cl3DLight = RgbColour(227, 227, 227);
constexpr uint32_t clActiveBorder = RgbColour(180, 180, 180);
constexpr uint32_t clCream = RgbColour(255, 251, 240);
constexpr uint32_t clScrollBar = RgbColour(200, 200, 200);

QString ColourCss(uint32_t colour) { return Panel::ToQColor(colour).name(); }

}  // namespace

MainWindow::MainWindow(UiPrompts& prompts, std::string workingFile, std::unique_ptr<DmxDevice> device,
                       QWidget* parent)
    : QWidget(parent), state(prompts, std::move(workingFile)), programming(prompts) {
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

    auto makeButton = [this](const char* text, QStyle::StandardPixmap icon, int x, int y, int w, int h) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(text));
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setGeometry(x, y, w, h);
        b->setStyleSheet(QString("QToolButton { color: %1; border: none; padding: 0px; }"
                                 "QToolButton:hover { background-color: #505050; }")
                             .arg(ColourCss(cl3DLight)));
        return b;
    };
    openButton = makeButton("Otwórz", QStyle::SP_DialogOpenButton, 8, 8, 65, 56);
    saveButton = makeButton("Zapisz", QStyle::SP_DialogSaveButton, 91, -1, 74, 73);
    saveAsButton = makeButton("Zapisz jako...", QStyle::SP_DriveFDIcon, 184, -1, 74, 73);
    fixturesButton = makeButton("konfiguracja", QStyle::SP_FileDialogDetailedView, 280, -1, 65, 74);
    editProgramButton = makeButton("Edytuj program", QStyle::SP_FileDialogContentsView, 368, 10, 105, 54);
    programButton = makeButton("Programuj", QStyle::SP_ArrowDown, 518, 8, 90, 56);
    connect(openButton, &QToolButton::clicked, this, &MainWindow::OpenProject);
    connect(saveButton, &QToolButton::clicked, this, &MainWindow::SaveProject);
    connect(saveAsButton, &QToolButton::clicked, this, &MainWindow::SaveProjectAs);
    connect(fixturesButton, &QToolButton::clicked, this, &MainWindow::EditFixtures);
    connect(editProgramButton, &QToolButton::clicked, this, &MainWindow::ShowProgramEditor);
    connect(programButton, &QToolButton::clicked, this, &MainWindow::ProgramController);

    versionLabel = new QLabel("v1.0b6", this);
    versionLabel->setGeometry(1112, 10, 34, 13);
    versionLabel->setStyleSheet(
        QString("background-color: %1; color: %2;").arg(ColourCss(clWhite), ColourCss(clSilver)));
    programsLabel = new QLabel("Programy", this);
    programsLabel->setGeometry(7, 70, 46, 13);
    programsLabel->setStyleSheet(QString("color: %1;").arg(ColourCss(clActiveBorder)));
    // Wider than the layout's 46 where the fallback font or the scale needs it.
    programsLabel->resize(std::max(46, programsLabel->sizeHint().width()), 13);

    programStrip = new QGroupBox(this);
    programStrip->setGeometry(7, 90, 1137, 54);
    programStrip->setFont(InterfaceFont(13));
    programStrip->setStyleSheet(
        QString("QGroupBox { background-color: %1; color: %2; border: 1px solid #707070; }")
            .arg(ColourCss(clDarkBackground), ColourCss(clCream)));

    visualiserPanel = new Panel(this);
    visualiserPanel->setGeometry(7, 154, 1135, 146);
    visualiserPanel->SetColour(clSilver);
    visualiserPanel->OnDblClick = [this](int) { SelectAllColumns(); };

    mixerPanel = new QWidget(this);
    mixerPanel->setGeometry(7, 306, 216, 349);
    // Empty until the first refresh puts the selected group's name here.
    fixtureNameLabel = new QLabel(mixerPanel);
    fixtureNameLabel->setGeometry(92, 3, 120, 13);
    fixtureNameLabel->setStyleSheet(QString("color: %1;").arg(ColourCss(clScrollBar)));

    auto makeFader = [this](int x, int w, uint32_t minimumColour, const char* caption) {
        auto* f = new Fader(mixerPanel);
        f->setGeometry(x, 88, w, 255);
        f->SetRange(0, 255);
        f->SetSliderSize(17);
        f->SetMinimumAtTopLeft(false);
        f->SetMinimumColour(Panel::ToQColor(minimumColour));
        f->setFont(InterfaceFont(11, true));
        f->SetCaption(caption);
        return f;
    };
    redFader = makeFader(8, 33, clRed, "255");
    greenFader = makeFader(54, 32, clGreen, "0");
    blueFader = makeFader(104, 32, clBlue, "0");
    whiteFader = makeFader(157, 32, clWhite, "0");
    for (int fader = 0; fader < 4; ++fader) {
        connect(FaderAt(fader), &Fader::moved, this, [this, fader] { FaderChanged(fader); });
        faderLetters[static_cast<size_t>(fader)] = new QLabel(QString("RGBW").mid(fader, 1), mixerPanel);
        faderLetters[static_cast<size_t>(fader)]->setAlignment(Qt::AlignCenter);
        faderLetters[static_cast<size_t>(fader)]->setStyleSheet(
            QString("color: %1;").arg(ColourCss(cl3DLight)));
    }

    colourPanel = new Panel(mixerPanel);
    colourPanel->setGeometry(8, 26, 128, 56);
    colourPanel->OnDblClick = [this](int) { PickColour(); };
    whitePanel = new Panel(mixerPanel);
    whitePanel->setGeometry(157, 24, 32, 58);

    // The timer ticks from here on; with all flags still 0 its ticks do nothing.
    if (device) {
        output = std::make_unique<DmxOutput>(std::move(device), state.edit, prompts);
        transfer = std::make_unique<Transfer>(programming, *output);
        state.SetCycleControl(&cycleControl_);
        output->StartTimer();
    }
    state.document.Observe([this](ProjectDocument::Change change) { ShowDocumentChange(change); });
    ReloadProject(false);
    if (output) output->BeginPreview();
    state.viz.selectedPanels.clear();
    state.document.ForgetFileName();
    if (output) output->OpenAndConfigure();
    outputStatusLabel = new OutputStatusLabel(output.get(), this);
    outputStatusLabel->setGeometry(616, 28, 530, 30);
    outputPollTimer = new QTimer(this);
    outputPollTimer->setInterval(1000);
    connect(outputPollTimer, &QTimer::timeout, this, &MainWindow::PollOutput);
    if (output) outputPollTimer->start();
    UpdateTitle();
    state.MarkSaved();

    recentProjects = new RecentProjectsMenu(*this);
    openButton->setMenu(recentProjects->menu);  // held down, it shows the menu; a click opens
    openButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(openButton, &QToolButton::customContextMenuRequested, this,
            [this](const QPoint& at) { recentProjects->menu->popup(openButton->mapToGlobal(at)); });
    // Connected after the commands, so these run once the file has been opened or saved.
    for (QToolButton* b : {openButton, saveButton, saveAsButton})
        connect(b, &QToolButton::clicked, recentProjects, &RecentProjectsMenu::RememberProjectFile);
    BindMainWindowKeys(*this);
    LayOutMainWindow(*this);
}

MainWindow::~MainWindow() { Shutdown(); }

void MainWindow::ShowOutputChoice(const OutputChoice& current) {
    if (!output || !OlaAvailable() || outputChoice) return;
    outputChoice = new OutputChoiceControl(*output, current, this);
    outputChoice->show();
    LayOutMainWindow(*this);
}

void MainWindow::PollOutput() {
    if (output) output->Poll();
    // Also when Poll saw no change: the priority is known only once the tick's thread has asked.
    outputStatusLabel->ShowStatus();
    if (outputChoice) outputChoice->FollowOutput();
}

void MainWindow::OutputCycleControl::Hold() {
    if (window_.output) window_.output->Cycle().Hold();
}

void MainWindow::OutputCycleControl::Resume() {
    if (window_.output) window_.output->Cycle().Resume();
}

Fader* MainWindow::FaderAt(int fader) const {
    switch (fader) {
        case FaderRed:
            return redFader;
        case FaderGreen:
            return greenFader;
        case FaderBlue:
            return blueFader;
        default:
            return whiteFader;
    }
}

std::array<uint8_t, 4> MainWindow::FaderPositions() const {
    return {static_cast<uint8_t>(redFader->Position()), static_cast<uint8_t>(greenFader->Position()),
            static_cast<uint8_t>(blueFader->Position()), static_cast<uint8_t>(whiteFader->Position())};
}

void MainWindow::FaderChanged(int fader) {
    Fader* f = FaderAt(fader);
    f->SetCaption(QString::number(f->Position()));
    state.ApplyFaders(fader, FaderPositions());
    RefreshVisualiser();
}

void MainWindow::SetFaderQuietly(int fader, int value) {
    Fader* f = FaderAt(fader);
    const QSignalBlocker quiet(f);
    f->SetPosition(value);
    f->SetCaption(QString::number(value));
}

void MainWindow::DestroyProgramStrip() {
    for (Panel* p : programPanels) delete p;
    programPanels.clear();
}

void MainWindow::DestroyVisualiser() {
    for (auto* row : {&vizColourPanels, &vizWhitePanels, &vizNamePanels}) {
        for (Panel* p : *row) delete p;
        row->clear();
    }
    state.viz.Clear();
}

bool MainWindow::ReloadProject(bool askFile) {
    bool read = false;
    RebuildAround([&] { read = state.ReloadProject(askFile); });
    return read;
}

void MainWindow::RebuildAround(const std::function<void()>& load) {
    DestroyProgramStrip();
    auto boxes = ProgramStripLayout(programStrip->width());
    for (int j = 0; j < static_cast<int>(boxes.size()); ++j) {
        auto* p = new Panel(programStrip);
        p->setGeometry(boxes[j].left, boxes[j].top, boxes[j].width, boxes[j].height);
        p->SetColour(clBlack);
        p->SetFontColour(clBtnFace);
        p->SetCaption(QString::number(j + 1));
        p->Tag = j;
        p->OnMouseDown = [this](MouseButton, int tag) { SelectProgram(tag); };
        p->OnDblClick = [this](int tag) { OpenProgram(tag); };
        p->show();
        programPanels.push_back(p);
        SetProgramPanelTip(*this, j);
    }
    DestroyVisualiser();
    load();
    ColourProgramStrip();
    if (!state.viz.vizDevices.empty()) BuildVisualiser();
    ShowSelection();
    LayOutMainWindow(*this);
}

void MainWindow::ColourProgramStrip() {
    for (Panel* p : programPanels) p->SetColour(p->Tag == state.edit.currentProgram ? clRed : clBlack);
}

void MainWindow::BuildVisualiser() {
    state.viz.BuildVisualiser(visualiserPanel->width());
    auto make = [this](const PanelBox& box, int tag, uint32_t colour) {
        auto* p = new Panel(visualiserPanel);
        p->setGeometry(box.left, box.top, box.width, box.height);
        p->SetColour(colour);
        p->Tag = tag;
        p->OnMouseDown = [this](MouseButton button, int t) { ClickVisualiserPanel(button, t); };
        return p;
    };
    auto name = [](Panel* p, const std::u16string& caption) {
        p->SetCaption(QString::fromStdU16String(caption));
        p->SetFontColour(clWhite);
    };
    auto column = [&](const Visualiser::Column& c, uint32_t colour) {
        vizColourPanels.push_back(make(c.colour, c.panel, colour));
        vizWhitePanels.push_back(make(c.white, c.panel, clBlack));
        vizNamePanels.push_back(make(c.name, c.panel, clGreen));
        name(vizNamePanels.back(), c.caption);
    };
    for (const auto& c : state.viz.Columns()) column(c, clBlack);
    for (const auto& t : state.viz.Tiles()) column(t, clBtnFace);
    for (auto* row : {&vizColourPanels, &vizWhitePanels, &vizNamePanels})
        for (Panel* p : *row) p->show();
    SetVisualiserTips(*this);
}

void MainWindow::ShowSelection() {
    for (int k = 0; k < state.viz.vizGroupCount && k < static_cast<int>(vizNamePanels.size()); ++k) {
        const bool selected = state.viz.IsSelected(k);
        vizNamePanels[k]->SetColour(selected ? clRed : clGreen);
        // The name's red alone is lost on a red column; the outline shows on any colour. The name
        // panel has no room for it beside its text.
        vizColourPanels[k]->SetOutlined(selected);
        vizWhitePanels[k]->SetOutlined(selected);
    }
    EnableWhiteFader();
}

void MainWindow::EnableWhiteFader() {
    const bool drives = WhiteFaderDrivesSelection(state.viz);
    whiteFader->setEnabled(drives);
    faderLetters[FaderWhite]->setEnabled(drives);
}

void MainWindow::ApplyTypedValues() {
    for (int fader = 0; fader < 4; ++fader) FaderAt(fader)->ApplyTyped();
}

void MainWindow::RefreshVisualiser() {
    auto channels = state.edit.LiveFrame();
    for (int k = 0; k < state.viz.vizGroupCount && k < static_cast<int>(vizColourPanels.size()); ++k) {
        auto colours = state.viz.ColoursOf(k, channels);
        vizColourPanels[k]->SetColour(colours.colour);
        vizWhitePanels[k]->SetColour(colours.white);
    }
    colourPanel->SetColour(RgbColour(static_cast<uint8_t>(redFader->Position()),
                                     static_cast<uint8_t>(greenFader->Position()),
                                     static_cast<uint8_t>(blueFader->Position())));
    whitePanel->SetColour(GreyColour(static_cast<uint8_t>(whiteFader->Position())));
}

void MainWindow::RefreshFaders() { ShowPanelValues(); }

void MainWindow::ShowPanelValues() {
    PanelValues v = state.ValuesToShow();
    using Kind = PanelValues::Kind;
    if (v.kind == Kind::Unchanged) return;
    bool colour = v.kind == Kind::Colour;
    bool slider = v.kind == Kind::Slider;
    for (QWidget* w : {static_cast<QWidget*>(redFader), static_cast<QWidget*>(greenFader),
                       static_cast<QWidget*>(blueFader), static_cast<QWidget*>(colourPanel)})
        w->setVisible(colour);
    whiteFader->setVisible(colour || slider);
    whitePanel->setVisible(colour || slider);
    for (int fader = 0; fader < 4; ++fader)
        faderLetters[static_cast<size_t>(fader)]->setVisible(FaderAt(fader)->isVisibleTo(mixerPanel));
    if (v.kind == Kind::Hide) {
        fixtureNameLabel->setText("");
        return;
    }
    EnableWhiteFader();
    if (v.setColour) {
        colourPanel->SetColour(RgbColour(v.red, v.green, v.blue));
        SetFaderQuietly(FaderRed, v.red);
        SetFaderQuietly(FaderGreen, v.green);
        SetFaderQuietly(FaderBlue, v.blue);
    }
    if (v.setWhite) {
        whitePanel->SetColour(GreyColour(v.white));
        SetFaderQuietly(FaderWhite, v.white);
    }
    fixtureNameLabel->setText(QString::fromStdU16String(v.name));
}

void MainWindow::ResetWhiteFader(int toggles) {
    if (toggles == 0) return;
    SetFaderQuietly(FaderWhite, 0);
    whitePanel->SetColour(GreyColour(0));
}

void MainWindow::SelectProgram(int tag) {
    if (!state.SelectProgram(tag)) return;
    ColourProgramStrip();
}

void MainWindow::OpenProgram(int tag) {
    if (!state.OpenProgram(tag)) return;
    ColourProgramStrip();
    ShowProgramEditor();
}

void MainWindow::ClickVisualiserPanel(MouseButton button, int tag) {
    ApplyTypedValues();
    ResetWhiteFader(state.viz.ClickVisualiserPanel(button, tag));
    ShowSelection();
}

void MainWindow::SelectAllColumns() {
    ApplyTypedValues();
    ResetWhiteFader(state.viz.SelectAllColumns());
    ShowSelection();
}

void MainWindow::PickColour() {
    auto chosen = state.Prompts().AskColour(colourPanel->Colour());
    if (!chosen) return;
    const auto positions = state.ApplyPickedColour(*chosen, static_cast<uint8_t>(whiteFader->Position()));
    for (int fader : {FaderRed, FaderGreen, FaderBlue}) SetFaderQuietly(fader, positions[fader]);
    RefreshVisualiser();
}

void MainWindow::UpdateTitle() { setWindowTitle(QString::fromStdString(state.Title())); }

void MainWindow::RestoreUnsavedWork(UnsavedWorkKeeper& keeper, const UnsavedWork& work) {
    RebuildAround([&] { keeper.RestoreProject(work); });
    if (work.programEdits) {
        OpenProgram(work.programEdits->program);
        keeper.RestoreProgramEdits(work);
    }
    UpdateTitle();
}

void MainWindow::OpenProject() {
    state.OpenCommand([this] { return ReloadProject(true); });
    UpdateTitle();
}

void MainWindow::OpenProjectFile(const std::string& path) {
    state.OpenCommand([&] {
        bool read = false;
        RebuildAround([&] { read = state.ReloadProjectFrom(path); });
        return read;
    });
    UpdateTitle();
}

void MainWindow::SaveProject() {
    state.SaveCommand();
    UpdateTitle();
}

void MainWindow::SaveProjectAs() {
    state.SaveAsCommand();
    UpdateTitle();
}

void MainWindow::EditFixtures() {
    if (!state.ConfirmLeaveProgram()) return;
    // Its OK hands the fixtures to the document, which tells this window (ShowDocumentChange).
    if (fixtureTableWindow) fixtureTableWindow->exec();
}

void MainWindow::ShowDocumentChange(ProjectDocument::Change change) {
    // A whole new project is rebuilt around by the command that read it.
    if (change == ProjectDocument::Change::Fixtures) RebuildAround([this] { state.ShowProject(); });
    UpdateTitle();
}

void MainWindow::ShowProgramEditor() {
    if (!programEditorWindow) return;
    programEditorWindow->show();
    // Already shown, it may lie behind another window.
    programEditorWindow->raise();
    programEditorWindow->activateWindow();
}

void MainWindow::ProgramController() {
    if (programmingWindow) programmingWindow->exec();
}

void MainWindow::KeepEditorBeside() {
    if (programEditorWindow) MoveOntoScreen(programEditorWindow, pos() + QPoint(250, 337));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutMainWindow(*this);
    KeepEditorBeside();
}

void MainWindow::Shutdown() {
    if (closed_) return;
    closed_ = true;
    for (auto* row : {&vizColourPanels, &vizWhitePanels, &vizNamePanels}) {
        for (Panel* p : *row) delete p;
        row->clear();
    }
    outputPollTimer->stop();
    // A transfer under way ends with the output, without a word from a window that is going away;
    // the transfer itself lives as long as this window, so nothing is left holding it.
    if (programmingWindow) programmingWindow->StopWatching();
    if (transfer) transfer->Stop();
    if (output) output->Close();
    outputStatusLabel->ShowStatus();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closed_ && !state.ConfirmClose()) {
        event->ignore();
        return;
    }
    Shutdown();
    event->accept();
    if (OnClosed) OnClosed();
}

}  // namespace zeridud
