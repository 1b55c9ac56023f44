/*
 * Builds the main window and connects its widgets to MainState, which holds the data. Clicks and
 * fader moves go to the state first, and the panels are then repainted from what the state holds.
 * Values travel the other way when a panel's levels are shown on the faders, and there the fader
 * handlers are detached so that showing a value does not write it back. The program strip and the
 * visualiser are rebuilt on each project reload, and the output exists only when a driver was
 * given.
 */
#include "main_window/t_form2.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QStyle>

#include "platform/interface_font.h"

namespace zeridud {

namespace {

constexpr uint32_t cl3DLight = RgbColour(227, 227, 227);
constexpr uint32_t clActiveBorder = RgbColour(180, 180, 180);
constexpr uint32_t clCream = RgbColour(255, 251, 240);
constexpr uint32_t clScrollBar = RgbColour(200, 200, 200);

// Gives the "#rrggbb" form that style sheets take, so cl3DLight (227, 227, 227) becomes "#e3e3e3".
QString ColourCss(uint32_t colour) { return TPanel::ToQColor(colour).name(); }

}  // namespace

TForm2::TForm2(UiPrompts& prompts, std::string workingFile, std::unique_ptr<DmxDriver> driver, QWidget* parent)
    : QWidget(parent), state(prompts, std::move(workingFile)), programming(prompts) {
    setWindowTitle("ORX zeridud");
    setFixedSize(1153, 831);
    setFont(InterfaceFont(11));
    setAutoFillBackground(true);
    setStyleSheet(QString("TForm2 { background-color: %1; }").arg(ColourCss(clDarkBackground)));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TPanel::ToQColor(clDarkBackground));
    setPalette(pal);

    // The window is the parent of each button and deletes it, so the SpeedButton pointers are not
    // owned here.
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
    SpeedButton3 = makeButton("Otwórz", QStyle::SP_DialogOpenButton, 8, 8, 65, 56);
    SpeedButton2 = makeButton("Zapisz", QStyle::SP_DialogSaveButton, 91, -1, 74, 73);
    SpeedButton1 = makeButton("Zapisz jako...", QStyle::SP_DriveFDIcon, 184, -1, 74, 73);
    SpeedButton4 = makeButton("konfiguracja", QStyle::SP_FileDialogDetailedView, 280, -1, 65, 74);
    SpeedButton6 = makeButton("Edytuj program", QStyle::SP_FileDialogContentsView, 368, 10, 105, 54);
    SpeedButton5 = makeButton("Programuj", QStyle::SP_ArrowDown, 518, 8, 90, 56);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm2::SpeedButton3Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm2::SpeedButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm2::SpeedButton4Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm2::SpeedButton6Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm2::SpeedButton5Click);

    Label1 = new QLabel("v1.0b6", this);
    Label1->setGeometry(1112, 10, 34, 13);
    Label1->setStyleSheet(QString("background-color: %1; color: %2;").arg(ColourCss(clWhite), ColourCss(clSilver)));
    Label4 = new QLabel("Programy", this);
    Label4->setGeometry(7, 70, 46, 13);
    Label4->setStyleSheet(QString("color: %1;").arg(ColourCss(clActiveBorder)));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setGeometry(7, 90, 1137, 54);
    GroupBox1->setFont(InterfaceFont(13));
    GroupBox1->setStyleSheet(QString("QGroupBox { background-color: %1; color: %2; border: 1px solid #707070; }")
                                 .arg(ColourCss(clDarkBackground), ColourCss(clCream)));

    Panel1 = new TPanel(this);
    Panel1->setGeometry(7, 154, 1135, 146);
    Panel1->SetColour(clSilver);
    Panel1->OnDblClick = [this](int) { Panel1DblClick(); };

    Panel4 = new QWidget(this);
    Panel4->setGeometry(7, 306, 216, 349);
    Label2 = new QLabel("Label2", Panel4);
    Label2->setGeometry(92, 3, 120, 13);
    Label2->setStyleSheet(QString("color: %1;").arg(ColourCss(clScrollBar)));

    auto makeFader = [this](int x, int w, uint32_t minimumColour, const char* caption) {
        auto* f = new TPTrackBar(Panel4);
        f->setGeometry(x, 88, w, 255);
        // The range matches one channel byte, so the casts to uint8_t elsewhere lose nothing.
        f->SetRange(0, 255);
        f->SetSliderSize(17);
        f->SetMinimumAtTopLeft(false);
        f->SetMinimumColour(TPanel::ToQColor(minimumColour));
        f->setFont(InterfaceFont(11, true));
        f->SetCaption(caption);
        return f;
    };
    slide_red = makeFader(8, 33, clRed, "255");
    slide_green = makeFader(54, 32, clGreen, "0");
    slide_blue = makeFader(104, 32, clBlue, "0");
    slide_white = makeFader(157, 32, clWhite, "0");
    // Any handler reads all four faders and paints ColorPanel and WhitePanel, so the faders must
    // exist by now and none may be moved until both panels below are made.
    for (int fader = 0; fader < 4; ++fader) AttachFaderHandler(fader);

    ColorPanel = new TPanel(Panel4);
    ColorPanel->setGeometry(8, 26, 128, 56);
    ColorPanel->OnDblClick = [this](int) { ColorPanelDblClick(); };
    WhitePanel = new TPanel(Panel4);
    WhitePanel->setGeometry(157, 24, 32, 58);

    // The timer ticks from here on; with all flags still 0 its ticks do nothing.
    if (driver) {
        output = std::make_unique<DmxOutput>(std::move(driver), state.edit, prompts);
        // The output keeps working on state.edit, and its cycle gets the programming session as
        // transfer port before the timer starts.
        output->Cycle().SetTransferPort(&programming);
        state.SetCycleControl(&cycleControl_);
        output->StartTimer();
    }
    // Needs GroupBox1 and Panel1 with their final geometry, because both layouts are computed from
    // the widths.
    ReloadProject(false);
    if (output) output->BeginPreview();
    state.viz.selectedPanels.clear();
    // The start-up load may have set a name; clearing it leaves the brackets in the title empty.
    state.projectFileName.clear();
    state.viz.rangeStartPending = 0;
    state.viz.selectAllArmed = 1;
    if (output) output->OpenAndConfigure();
    UpdateTitle();
    state.projectModified = 0;
}

// Covers a window destroyed without a close event. Members go in reverse order of declaration, so
// output is destroyed before the programming session and the edit state it uses.
TForm2::~TForm2() { FormClose(); }

// Clears the running flag of the cycle and leaves the converter open; without an output there is
// nothing to hold.
void TForm2::OutputCycleControl::Hold() {
    if (form_.output) form_.output->Cycle().cycleRunning = 0;
}

void TForm2::OutputCycleControl::ResumePreview() {
    if (form_.output) form_.output->Cycle().BeginPreview();
}

TPTrackBar* TForm2::Fader(int fader) const {
    switch (fader) {
        case FaderRed: return slide_red;
        case FaderGreen: return slide_green;
        case FaderBlue: return slide_blue;
        // White, and any index that is not red, green or blue, ends here; AttachFaderHandler uses
        // the same rule, so the two must stay in step.
        default: return slide_white;
    }
}

void TForm2::AttachFaderHandler(int fader) {
    switch (fader) {
        case FaderRed: slide_red->OnChange = [this] { slide_redChange(); }; break;
        case FaderGreen: slide_green->OnChange = [this] { slide_greenChange(); }; break;
        case FaderBlue: slide_blue->OnChange = [this] { slide_blueChange(); }; break;
        default: slide_white->OnChange = [this] { slide_whiteChange(); }; break;
    }
}

std::array<uint8_t, 4> TForm2::FaderPositions() const {
    return {static_cast<uint8_t>(slide_red->Position()), static_cast<uint8_t>(slide_green->Position()),
            static_cast<uint8_t>(slide_blue->Position()), static_cast<uint8_t>(slide_white->Position())};
}

// The order matters: ApplyFaders writes the channels and releases the edit lock, then
// RefreshVisualiser takes the lock again to read the new frame. Refreshing first would paint the
// old levels.
void TForm2::FaderChanged(int fader) {
    TPTrackBar* f = Fader(fader);
    f->SetCaption(QString::number(f->Position()));
    state.ApplyFaders(fader, FaderPositions());
    RefreshVisualiser();
}

void TForm2::slide_redChange() { FaderChanged(FaderRed); }
void TForm2::slide_greenChange() { FaderChanged(FaderGreen); }
void TForm2::slide_blueChange() { FaderChanged(FaderBlue); }
void TForm2::slide_whiteChange() { FaderChanged(FaderWhite); }

// Moves a fader without changing any channel. With the handler attached, showing 10, 20, 30 would
// first apply red 10 together with the old green and blue to the selected panels. The caption is
// set here because the handler that normally does it is off.
void TForm2::SetFaderQuietly(int fader, int value) {
    TPTrackBar* f = Fader(fader);
    f->OnChange = nullptr;
    f->SetPosition(value);
    f->SetCaption(QString::number(value));
    AttachFaderHandler(fader);
}

// Must not be reached from a strip panel's own mouse handler, which would delete the panel while
// its handler is still running.
void TForm2::DestroyProgramStrip() {
    for (TPanel* p : programPanels) delete p;
    programPanels.clear();
}

// Empties the three widget rows together with the visualiser state, so no widget is left whose tag
// refers to a group of the previous project.
void TForm2::DestroyVisualiser() {
    for (auto* row : {&vizColourPanels, &vizWhitePanels, &vizNamePanels}) {
        for (TPanel* p : *row) delete p;
        row->clear();
    }
    state.viz.Clear();
}

// Replaces the whole project view: old panels go first, then the state loads the project and
// selects program 0, and only then are the strip coloured and the visualiser built, since both
// depend on the loaded data.
void TForm2::ReloadProject(bool askFile) {
    DestroyProgramStrip();
    auto boxes = ProgramStripLayout(GroupBox1->width());
    for (int j = 0; j < static_cast<int>(boxes.size()); ++j) {
        auto* p = new TPanel(GroupBox1);
        p->setGeometry(boxes[j].left, boxes[j].top, boxes[j].width, boxes[j].height);
        p->SetColour(clBlack);
        p->SetFontColour(clBtnFace);
        p->SetCaption(QString::number(j + 1));
        // Tags count from 0 and captions from 1, so the panel marked "1" selects program 0.
        p->Tag = j;
        p->OnMouseDown = [this](MouseButton, int tag) { SelectProgram(tag); };
        p->OnDblClick = [this](int tag) { OpenProgram(tag); };
        // A child added to a parent that is already visible stays hidden until it is shown.
        p->show();
        programPanels.push_back(p);
    }
    DestroyVisualiser();
    state.ReloadProject(askFile);
    ColourProgramStrip();
    // A project without devices leaves Panel1 empty.
    if (!state.viz.vizDevices.empty()) BuildVisualiser();
}

void TForm2::ColourProgramStrip() {
    for (TPanel* p : programPanels) p->SetColour(p->Tag == state.edit.currentProgram ? clRed : clBlack);
}

// Has the state compute the layout for the width of Panel1, then makes three widgets for each
// column or tile: colour, white and name. All three carry the same tag, so a press on any of them
// reaches the same panel number.
void TForm2::BuildVisualiser() {
    state.viz.BuildVisualiser(Panel1->width());
    auto make = [this](const PanelBox& box, int tag, uint32_t colour) {
        auto* p = new TPanel(Panel1);
        p->setGeometry(box.left, box.top, box.width, box.height);
        p->SetColour(colour);
        p->Tag = tag;
        p->OnMouseDown = [this](MouseButton button, int t) { VizPanelMouseDown(button, t); };
        return p;
    };
    auto name = [this](TPanel* p, const std::u16string& caption) {
        p->SetCaption(QString::fromStdU16String(caption));
        p->SetFontColour(clWhite);
    };
    // One push to each row keeps the rows equally long, so a single index k addresses the colour,
    // white and name widgets of one group.
    auto column = [&](const Visualiser::Column& c, uint32_t colour) {
        vizColourPanels.push_back(make(c.colour, c.panel, colour));
        vizWhitePanels.push_back(make(c.white, c.panel, clBlack));
        vizNamePanels.push_back(make(c.name, c.panel, clGreen));
        name(vizNamePanels.back(), c.caption);
    };
    // Columns come before tiles, and ShowSelection and RefreshVisualiser use the position in the
    // rows as group number, so this order must not change.
    for (const auto& c : state.viz.Columns()) column(c, clBlack);
    for (const auto& t : state.viz.Tiles()) column(t, clBtnFace);
    for (auto* row : {&vizColourPanels, &vizWhitePanels, &vizNamePanels})
        for (TPanel* p : *row) p->show();
}

void TForm2::ShowSelection() {
    // The check against the row size matters after FormClose, which empties the rows but leaves
    // vizGroupCount as it was.
    for (int k = 0; k < state.viz.vizGroupCount && k < static_cast<int>(vizNamePanels.size()); ++k)
        vizNamePanels[k]->SetColour(state.viz.IsSelected(k) ? clRed : clGreen);
}

void TForm2::RefreshVisualiser() {
    // One copy of the frame serves all groups, so the panels show a single moment even while
    // playback is writing.
    auto channels = state.edit.LiveFrame();
    for (int k = 0; k < state.viz.vizGroupCount && k < static_cast<int>(vizColourPanels.size()); ++k) {
        auto colours = state.viz.ColoursOf(k, channels);
        vizColourPanels[k]->SetColour(colours.colour);
        vizWhitePanels[k]->SetColour(colours.white);
    }
    // These two panels show the mix set on the faders, not the levels of the live frame.
    ColorPanel->SetColour(RgbColour(static_cast<uint8_t>(slide_red->Position()),
                                    static_cast<uint8_t>(slide_green->Position()),
                                    static_cast<uint8_t>(slide_blue->Position())));
    WhitePanel->SetColour(GreyColour(static_cast<uint8_t>(slide_white->Position())));
}

void TForm2::RefreshFaders() { ShowPanelValues(); }

// Shows the levels of the last selected panel. Colour shows all four faders, Slider only the white
// one, Hide none, and Unchanged leaves everything as it is. setColour and setWhite decide
// separately which positions are replaced, so a fader can be visible and keep its position.
void TForm2::ShowPanelValues() {
    PanelValues v = state.ValuesToShow();
    using Kind = PanelValues::Kind;
    if (v.kind == Kind::Unchanged) return;
    bool colour = v.kind == Kind::Colour;
    bool slider = v.kind == Kind::Slider;
    // The casts give the braced list a single element type; with mixed pointer types it would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(slide_red), static_cast<QWidget*>(slide_green),
                       static_cast<QWidget*>(slide_blue), static_cast<QWidget*>(ColorPanel)})
        w->setVisible(colour);
    slide_white->setVisible(colour || slider);
    WhitePanel->setVisible(colour || slider);
    // The hidden faders keep their positions.
    if (v.kind == Kind::Hide) {
        Label2->setText("");
        return;
    }
    if (v.setColour) {
        ColorPanel->SetColour(RgbColour(v.red, v.green, v.blue));
        SetFaderQuietly(FaderRed, v.red);
        SetFaderQuietly(FaderGreen, v.green);
        SetFaderQuietly(FaderBlue, v.blue);
    }
    if (v.setWhite) {
        WhitePanel->SetColour(GreyColour(v.white));
        SetFaderQuietly(FaderWhite, v.white);
    }
    Label2->setText(QString::fromStdU16String(v.name));
}

// Puts the white fader back to 0 when the click reported at least one toggle. It is done quietly,
// so the selected groups keep the white level they have in the live frame.
void TForm2::ResetWhiteFader(int toggles) {
    if (toggles == 0) return;
    SetFaderQuietly(FaderWhite, 0);
    WhitePanel->SetColour(GreyColour(0));
}

// The strip is coloured afterwards because it reads the current program from the state.
void TForm2::SelectProgram(int tag) {
    state.SelectProgram(tag);
    ColourProgramStrip();
}

// Unlike SelectProgram, this leaves playback alone; the program is changed before the editor
// window appears. EditorWindow stays null until that window is made.
void TForm2::OpenProgram(int tag) {
    state.OpenProgram(tag);
    ColourProgramStrip();
    if (EditorWindow) EditorWindow->show();
}

void TForm2::VizPanelMouseDown(MouseButton button, int tag) {
    ResetWhiteFader(state.viz.VizPanelMouseDown(button, tag));
    ShowSelection();
}

void TForm2::Panel1DblClick() {
    ResetWhiteFader(state.viz.Panel1DblClick());
    ShowSelection();
}

// Splits the chosen colour with red in the lowest byte: 33023 gives red 255, green 128 and blue 0.
// The handlers stay attached here, so moving the faders also applies the colour to the channels. A
// cancelled dialog changes nothing.
void TForm2::ColorPanelDblClick() {
    auto chosen = state.Prompts().AskColour(ColorPanel->Colour());
    if (!chosen) return;
    slide_red->SetPosition(static_cast<int>(*chosen % 256));
    slide_green->SetPosition(static_cast<int>((*chosen / 256) % 256));
    slide_blue->SetPosition(static_cast<int>((*chosen / 65536) % 256));
}

void TForm2::UpdateTitle() { setWindowTitle(QString::fromStdString(state.Title())); }

void TForm2::SpeedButton3Click() {
    // The state is handed the window's reload rather than its own, so the panels are rebuilt along
    // with the project.
    state.OpenCommand([this] { ReloadProject(true); });
    UpdateTitle();
}

void TForm2::SpeedButton2Click() {
    state.SaveCommand();
    UpdateTitle();
}

void TForm2::SpeedButton1Click() {
    state.SaveAsCommand();
    UpdateTitle();
}

void TForm2::SpeedButton4Click() {
    if (ClubForm) ClubForm->exec();
    // exec() returns once the dialog is closed, and the reload then runs whatever its result was.
    // It asks for no file and goes back to program 0.
    ReloadProject(false);
    UpdateTitle();
}

void TForm2::SpeedButton6Click() {
    if (EditorWindow) EditorWindow->show();
}

void TForm2::SpeedButton5Click() {
    if (ProgrammingWindow) ProgrammingWindow->exec();
}

void TForm2::FormResize() {
    // Keeps the editor at a fixed offset: with this window at (100, 50) it moves to (350, 387).
    if (EditorWindow) EditorWindow->move(pos().x() + 250, pos().y() + 337);
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

// Runs once, whether the close event or the destructor comes first. The strip panels are not
// deleted here, as they go with their parent GroupBox1.
void TForm2::FormClose() {
    if (closed_) return;
    closed_ = true;
    for (auto* row : {&vizColourPanels, &vizWhitePanels, &vizNamePanels}) {
        for (TPanel* p : *row) delete p;
        row->clear();
    }
    if (output) output->Close();
}

void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
    // Called from the close event only, so destroying the window without closing it does not
    // trigger it.
    if (OnFormClose) OnFormClose();
}

}  // namespace zeridud
