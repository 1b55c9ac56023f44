/*
 * Shows the fixture table in a dialog and carries edits between the widgets and table_, which
 * holds the real texts. A keystroke goes from the delegate's editor through GridSetEditText into
 * table_, and ShowCells copies the outcome back to the grid; painting asks table_ for the colour.
 * FormShow loads the project and gives the table a copy of its fixtures. That copy returns to
 * clubProject in Button1Click, after both checks have passed, and is saved there. Grid coordinates
 * count the headers as row 0 and column 0, so Qt's are one less.
 */
#include "club/t_club_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QShowEvent>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include "club/device_rules.h"
#include "platform/interface_font.h"
#include "config/project_file.h"

namespace zeridud {

namespace {

const QColor kPanelGrey(64, 64, 64);
// Indexed by grid column: entry 0 is the width of the row-number header, the others belong to Qt
// columns 0 to 4.
constexpr int kColumnWidths[ClubTable::ColumnCount] = {40, 118, 93, 67, 86, 111};
constexpr int kRowHeight = 24;

// Grid cell (column, row) of a Qt index: Qt's headers carry the grid's row 0 and column 0.
int GridColumn(const QModelIndex& index) { return index.column() + 1; }
int GridRow(const QModelIndex& index) { return index.row() + 1; }

// Hands every change of a cell's text to the form while it is typed and draws the coloured cells.
// The table in the core holds the texts, so the editor never writes back into the grid itself.
class ClubGridDelegate : public QStyledItemDelegate {
public:
    ClubGridDelegate(TClubForm* form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            TClubForm* form = form_;
            // A persistent index follows its cell when rows are inserted or removed and turns
            // invalid when the cell goes, so a keystroke cannot land in another fixture's row.
            QPersistentModelIndex cell(index);
            // textEdited reports typing only, not setText, so filling the editor does not come
            // back as an edit. With the editor as context object the connection ends when the
            // editor is destroyed.
            QObject::connect(line, &QLineEdit::textEdited, line, [form, cell](const QString& text) {
                if (cell.isValid()) form->GridSetEditText(GridColumn(cell), GridRow(cell), text);
            });
        }
        return editor;
    }

    // Refreshing the grid after each keystroke must not reset the editor's cursor.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        // ShowCells changes the item under the open editor, and the view then calls this. The
        // table keeps the typed text even when its value is refused, so the two match and the
        // cursor stays put.
        if (line && line->text() == index.data(Qt::EditRole).toString()) return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // Nothing is left to store when the editor closes, as each keystroke has already reached the
    // table. For the same reason Escape closes the editor without taking the typing back.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QColor ink = form_->GridDrawCell(GridColumn(index), GridRow(index));
        // An invalid colour is GridDrawCell's sign for a plain cell.
        if (!ink.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // With the text taken out, the style draws only the background, selection and focus; the
        // text follows below in the chosen ink, which the style would otherwise pick from the
        // palette.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // The view uses the same painter for other cells, so pen and font must be put back.
        painter->save();
        painter->setPen(ink);
        painter->setFont(opt.font);
        painter->drawText(opt.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter->restore();
    }

private:
    // Not owned. The delegate is a child of the form's grid and goes with it.
    TClubForm* form_;
};

QPushButton* MakeButton(QWidget* parent, const char* caption, QRect geometry) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(geometry);
    return button;
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* caption, QRect geometry) {
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(caption));
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::NoFocus);  // clicking it leaves the grid's editor where it is
    return button;
}

}  // namespace

TClubForm::TClubForm(UiPrompts& prompts, std::function<void()> markProjectModified, std::string workingFile,
                     QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      markProjectModified_(std::move(markProjectModified)),
      workingFile_(std::move(workingFile)) {
    // The controls come first because FormShow fills the grid. Loading here gives the form its
    // data before it is shown; showEvent loads it afresh when that happens.
    BuildControls();
    FormShow();
}

void TClubForm::BuildControls() {
    setObjectName(QStringLiteral("ClubForm"));
    setWindowTitle(QStringLiteral("club"));
    setFixedSize(655, 337);
    setFont(InterfaceFont(11));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, kPanelGrey);
    grey.setColor(QPalette::Base, kPanelGrey);
    setPalette(grey);
    setAutoFillBackground(true);

    Panel1 = new QFrame(this);
    // The panel reaches past the fixed 655 by 337 window on the right and at the bottom (7 + 665 =
    // 672, -1 + 345 = 344) and is cut off there. The controls below are placed relative to the
    // panel, not to the window.
    Panel1->setGeometry(7, -1, 665, 345);
    Panel1->setPalette(grey);
    Panel1->setAutoFillBackground(true);

    BitBtn1 = MakeButton(Panel1, "RGB", {17, 32, 49, 52});
    BitBtn2 = MakeButton(Panel1, "RGBW", {17, 98, 49, 49});
    BitBtn3 = MakeButton(Panel1, "Suwak", {17, 153, 49, 48});
    // Enter pressed in the dialog goes to this button unless another push button has the focus, so
    // it chooses a type and does not save.
    BitBtn1->setDefault(true);
    SpeedButton4 = MakeSpeedButton(Panel1, ">>", {82, 66, 50, 49});
    SpeedButton1 = MakeSpeedButton(Panel1, "<<", {82, 121, 49, 48});
    Button1 = MakeButton(Panel1, "OK", {566, 292, 75, 25});

    Grid = new QTableWidget(Panel1);
    Grid->setGeometry(149, 16, 492, 256);
    Grid->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // One column fewer than the table has, because the row numbers are shown by the vertical
    // header.
    Grid->setColumnCount(ClubTable::ColumnCount - 1);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Selecting a cell opens its editor (GridSelectCell); these only reopen it after Escape.
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    Grid->setWordWrap(false);
    Grid->setItemDelegate(new ClubGridDelegate(this, Grid));
    QHeaderView* rows = Grid->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setFixedWidth(kColumnWidths[0]);
    rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->setHighlightSections(false);
    QHeaderView* columns = Grid->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setFixedHeight(kRowHeight);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setHighlightSections(false);
    for (int c = 1; c < ClubTable::ColumnCount; ++c) Grid->setColumnWidth(c - 1, kColumnWidths[c]);
    // The corner above the row numbers is the grid's cell (0, 0), "Lp."; it selects nothing.
    Grid->setCornerButtonEnabled(false);
    // QTableWidget offers no accessor for its corner button, so it is looked up among the
    // children. If none is found, the corner just stays without its text.
    corner_ = Grid->findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TClubForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TClubForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TClubForm::BitBtn3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TClubForm::SpeedButton4Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TClubForm::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TClubForm::Button1Click);
    // The view has closed the previous cell's editor by the time this arrives.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        // Qt reports -1 when no cell is current, for which there is nothing to edit.
        if (row >= 0 && column >= 0) GridSelectCell(column + 1, row + 1);
    });
}

// Reads what the widgets show, not what table_ holds. Only the corner comes from the table, as it
// has no item of its own.
QString TClubForm::CellText(int column, int row) const {
    if (column == 0 && row == 0) return QString::fromStdString(table_.Cell(0, 0));
    const QTableWidgetItem* item = row == 0      ? Grid->horizontalHeaderItem(column - 1)
                                   : column == 0 ? Grid->verticalHeaderItem(row - 1)
                                                 : Grid->item(row - 1, column - 1);
    return item ? item->text() : QString();
}

void TClubForm::showEvent(QShowEvent* event) {
    // Restoring a minimised window is a spontaneous show and must not discard the edits.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

bool TClubForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QPainter painter(corner_);
        QStyleOptionHeader option;
        option.initFrom(corner_);
        // Drawn as an enabled header although the button itself is disabled.
        option.state |= QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.rect = corner_->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = QString::fromStdString(table_.Cell(0, 0));
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
        // Stops the button from painting itself over the header just drawn.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TClubForm::FormShow() {
    LoadProject(clubProject, false, prompts_, projectFileName_, workingFile_);
    // Edits are made on this copy, so leaving the dialog without OK keeps clubProject as it was
    // loaded.
    table_.editDevices = clubProject.devices;
    FillGrid();
    newDeviceType = RGB;
}

void TClubForm::FillGrid() {
    const int row = table_.FillGrid();
    // The widget must have its rows before one of them can be selected. A new current cell in an
    // editable column also opens its editor, which should start with the fresh text.
    ShowCells();
    if (row > 0) SelectRow(row);
}

void TClubForm::ShowCells() {
    // Three fixtures give a RowCount of 4 and so 3 Qt rows; an empty list still shows one blank
    // row.
    const int rows = table_.RowCount() - 1;
    if (Grid->rowCount() != rows) Grid->setRowCount(rows);
    auto show = [](QTableWidgetItem* item, const std::string& text) {
        const QString shown = QString::fromStdString(text);
        // Setting a text makes the view refresh an open editor on that cell, so texts that have
        // not changed are left alone.
        if (item->text() != shown) item->setText(shown);
    };
    for (int c = 1; c < ClubTable::ColumnCount; ++c) {
        if (!Grid->horizontalHeaderItem(c - 1)) Grid->setHorizontalHeaderItem(c - 1, new QTableWidgetItem);
        show(Grid->horizontalHeaderItem(c - 1), table_.Cell(c, 0));
    }
    for (int r = 1; r <= rows; ++r) {
        if (!Grid->verticalHeaderItem(r - 1)) Grid->setVerticalHeaderItem(r - 1, new QTableWidgetItem);
        show(Grid->verticalHeaderItem(r - 1), table_.Cell(0, r));
        for (int c = 1; c < ClubTable::ColumnCount; ++c) {
            QTableWidgetItem* item = Grid->item(r - 1, c - 1);
            // Items are made once per cell and kept. Their flags never need changing, since being
            // editable depends on the column alone.
            if (!item) {
                item = new QTableWidgetItem;
                Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (ClubTable::Editable(c)) flags |= Qt::ItemIsEditable;
                item->setFlags(flags);
                Grid->setItem(r - 1, c - 1, item);
            }
            show(item, table_.Cell(c, r));
        }
    }
    // Colours depend on the whole list (the fixture count), not only on the changed cells.
    Grid->viewport()->update();
}

// Keeps the current column, or takes the first when no cell is current and Qt gives -1.
void TClubForm::SelectRow(int row) { Grid->setCurrentCell(row - 1, std::max(Grid->currentColumn(), 0)); }

// These three buttons only note the type; SpeedButton4Click adds the fixture.
void TClubForm::BitBtn1Click() { newDeviceType = RGB; }
void TClubForm::BitBtn2Click() { newDeviceType = RGBW; }
void TClubForm::BitBtn3Click() { newDeviceType = Suwak; }

void TClubForm::SpeedButton4Click() {
    // The result is not needed: a fixture that does not fit is not appended, but the list may have
    // been sorted on the way, so the grid is refilled in both cases.
    AddDevice(table_.editDevices, newDeviceType);
    FillGrid();
    const int count = static_cast<int>(table_.editDevices.size());
    if (count > 0) Grid->scrollTo(Grid->model()->index(count - 1, 0), QAbstractItemView::PositionAtTop);
}

void TClubForm::SpeedButton1Click() {
    // With no current cell Qt gives -1, which becomes row 0, and RemoveRow removes nothing for it.
    const int row = table_.RemoveRow(Grid->currentRow() + 1);
    // RemoveRow has already rewritten the texts. FillGrid would select the last row instead of the
    // one RemoveRow chose.
    ShowCells();
    if (row > 0) SelectRow(row);
}

void TClubForm::GridSelectCell(int column, int row) {
    if (!ClubTable::Editable(column)) return;
    // Opens the editor as soon as a cell becomes current, so typing needs no double click. The
    // other columns have returned above, since their items cannot be edited.
    if (QTableWidgetItem* item = Grid->item(row - 1, column - 1)) Grid->editItem(item);
}

void TClubForm::GridSetEditText(int column, int row, const QString& text) {
    table_.SetEditText(column, row, text.toStdString());
    // One keystroke can change more than its own cell: an accepted start address also moves the
    // end address, so the whole grid is compared again.
    ShowCells();
}

QColor TClubForm::GridDrawCell(int column, int row) const {
    switch (table_.DrawCell(column, row)) {
        case CellInk::Red:
            return QColor(Qt::red);
        case CellInk::Normal:
            // Taken from the application's palette, not from the grey one set on this form.
            return QGuiApplication::palette().color(QPalette::WindowText);
        case CellInk::Plain:
            break;
    }
    return QColor();
}

bool TClubForm::CheckAddresses() const { return table_.CheckAddresses(); }

bool TClubForm::CheckVizIndexes() {
    const bool bad = table_.CheckVizIndexes();
    if (bad) Grid->viewport()->update();
    return bad;
}

void TClubForm::Button1Click() {
    // Addresses are checked first and one fault is reported per click. The dialog stays open with
    // the typed texts in place, and clubProject is not touched.
    if (CheckAddresses()) {
        prompts_.ShowMessageBox("Nieprawidłowy adres DMX.", "Error");
        return;
    }
    if (CheckVizIndexes()) {
        prompts_.ShowMessageBox("Nieprawidłowy index Viz.", "Error");
        return;
    }
    // Must come before SaveProject, which is given clubProject and not the table's list.
    clubProject.devices = table_.editDevices;
    SaveProject(clubProject, false, prompts_, projectFileName_, workingFile_);
    accept();
    // The callback may be empty, and calling an empty std::function throws.
    if (markProjectModified_) markProjectModified_();
}

}  // namespace zeridud
