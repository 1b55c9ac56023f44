/*
 * Edits the fixture list in a grid. LoadFixtures copies the document's devices into table_, edits
 * change table_ first, and ShowCells then carries its texts, tooltips and problem line to the
 * widgets. Typed text goes from the cell editor through the delegate to SetCellText. Each edit
 * stores the old state in history_ before it changes anything, which is the order undo relies on.
 * shown_ keeps the list as last loaded or accepted, so closing can tell whether edits would be
 * lost. OK hands the list to the document once both checks find no errors.
 */
#include "ui/fixture_table/fixture_table_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QShowEvent>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include "files/project_file.h"
#include "fixtures/device_rules.h"
#include "ui/widgets/interface_font.h"
#include "ui/widgets/shortcuts.h"
#include "ui/words/words.h"

namespace zeridud {

namespace {

// The same grey as clDarkBackground in show/visualiser.h, where it is one number: 64 * 65793 =
// 4210752.
const QColor kPanelGrey(64, 64, 64);
// Black, the usual text colour, cannot be read on the grid's dark grey.
const QColor kCellText(227, 227, 227);
// A light red, readable on the dark grey (the cells' pure red is not, as running text).
const QColor kProblemText(255, 150, 150);
// Indexed by grid column, so entry 0 is the width of Qt's row header and entry 1 belongs to Qt
// column 0. The six widths add up to 515, more than the grid's 492, so the grid scrolls sideways.
constexpr int kColumnWidths[ClubTable::ColumnCount] = {40, 118, 93, 67, 86, 111};
constexpr int kRowHeight = 24;

// grid cell (column, row) of a Qt index: Qt's headers carry the grid's row 0 and column 0.
int GridColumn(const QModelIndex& index) { return index.column() + 1; }
int GridRow(const QModelIndex& index) { return index.row() + 1; }

// Hands every change of a cell's text to the form while it is typed and draws the coloured cells.
// The table in the core holds the texts, so the editor never writes back into the grid itself.
class FixtureGridDelegate : public QStyledItemDelegate {
public:
    FixtureGridDelegate(FixtureTableWindow* form, QObject* parent)
        : QStyledItemDelegate(parent), form_(form) {}

    // Qt's usual editor, with textEdited wired to the form. A line edit emits that signal for the
    // user's typing and not for setText, so filling the editor in setEditorData does not come back
    // as an edit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            FixtureTableWindow* form = form_;
            // A plain index goes stale when rows come or go. The persistent one follows its cell
            // and turns invalid once the cell is removed, and the handler then drops the text.
            QPersistentModelIndex cell(index);
            QObject::connect(line, &QLineEdit::textEdited, line, [form, cell](const QString& text) {
                if (cell.isValid()) form->SetCellText(GridColumn(cell), GridRow(cell), text);
            });
        }
        return editor;
    }

    // Refreshing the grid after each keystroke must not reset the editor's cursor.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        // Typing changes table_, ShowCells updates the item, and the view calls this for the open
        // editor. Equal texts end the round here; if the item holds something else, the editor
        // takes that text over.
        if (line && line->text() == index.data(Qt::EditRole).toString()) return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // Empty because the table has had the text since the last keystroke. The base version would
    // set the item's text on commit, past table_ and history_.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    // Cells without an ink of their own are left to Qt. The others are drawn in two passes: the
    // style draws the item with its text removed, which keeps the background, selection and focus
    // marks, and the text then goes on top in the ink.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QColor ink = form_->CellInkColour(GridColumn(index), GridRow(index));
        if (!ink.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        // Fills opt from the model, text and font included, so it has to run before the text is
        // taken out of opt.
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // The view draws its other cells with this same painter, so the pen and font must not
        // outlast this cell.
        painter->save();
        painter->setPen(ink);
        painter->setFont(opt.font);
        painter->drawText(opt.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter->restore();
    }

private:
    // Not owned: the delegate is a child of the grid, which itself lies inside this form.
    FixtureTableWindow* form_;
};

QPushButton* MakeButton(QWidget* parent, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    return button;
}

QToolButton* MakeSpeedButton(QWidget* parent, const QString& caption, QRect geometry) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::NoFocus);  // clicking it leaves the grid's editor where it is
    return button;
}

}  // namespace

// The controls come first, because LoadFixtures fills grid_ and checks rgbButton_, and neither
// pointer has a value until BuildControls sets it.
FixtureTableWindow::FixtureTableWindow(UiPrompts& prompts, ProjectDocument& document, QWidget* parent)
    : QDialog(parent), prompts_(prompts), document_(document) {
    BuildControls();
    LoadFixtures();
}

// Runs once, from the constructor. Positions are fixed pixels, which holds because the window has
// a fixed size; the controls are placed relative to background_, not to the window.
void FixtureTableWindow::BuildControls() {
    setObjectName(QStringLiteral("ClubForm"));
    setWindowTitle(QCoreApplication::translate("FixtureTableWindow", "club"));
    setFixedSize(655, 337);
    setFont(InterfaceFont(11));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, kPanelGrey);
    grey.setColor(QPalette::Base, kPanelGrey);
    grey.setColor(QPalette::AlternateBase, kPanelGrey);
    grey.setColor(QPalette::Text, kCellText);
    setPalette(grey);
    setAutoFillBackground(true);

    background_ = new QFrame(this);
    // Larger than the 655 by 337 window on purpose of position: it reaches x = 672 and y = 344, so
    // its right and bottom edges are cut off. A child at x = 566 appears at 573 in the window.
    background_->setGeometry(7, -1, 665, 345);
    background_->setPalette(grey);
    background_->setAutoFillBackground(true);

    // The type names RGB and RGBW read the same in every language.
    rgbButton_ = MakeButton(background_, QStringLiteral("RGB"), {17, 32, 49, 52});
    rgbwButton_ = MakeButton(background_, QStringLiteral("RGBW"), {17, 98, 49, 49});
    dimmerButton_ = MakeButton(background_, tr("Suwak"), {17, 153, 49, 48});
    // Return in the dialog presses this button unless another push button has the focus. That
    // merely picks a type, whereas OK as the default would save and close.
    rgbButton_->setDefault(true);
    // The chosen type stays pressed, so the user sees what ">>" adds.
    auto* types = new QButtonGroup(this);
    types->setExclusive(true);
    for (QPushButton* b : {rgbButton_, rgbwButton_, dimmerButton_}) {
        b->setCheckable(true);
        types->addButton(b);
    }
    addButton_ = MakeSpeedButton(background_, QStringLiteral(">>"), {82, 66, 50, 49});
    removeButton_ = MakeSpeedButton(background_, QStringLiteral("<<"), {82, 121, 49, 48});
    okButton_ = MakeButton(background_, tr("OK"), {566, 292, 75, 25});

    problemLabel_ = new QLabel(background_);
    problemLabel_->setGeometry(149, 276, 405, 52);
    problemLabel_->setWordWrap(true);
    problemLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette problemInk = problemLabel_->palette();
    problemInk.setColor(QPalette::WindowText, kProblemText);
    problemLabel_->setPalette(problemInk);

    grid_ = new QTableWidget(background_);
    grid_->setGeometry(149, 16, 492, 256);
    grid_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // One less than the table's columns, since the row numbers of grid column 0 are Qt's vertical
    // header.
    grid_->setColumnCount(ClubTable::ColumnCount - 1);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Selecting a cell opens its editor (SelectCell); these only reopen it after Escape.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->setWordWrap(false);
    // The view does not take ownership of a delegate, so the grid is also passed as its parent to
    // have it deleted.
    grid_->setItemDelegate(new FixtureGridDelegate(this, grid_));
    QHeaderView* rows = grid_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setFixedWidth(kColumnWidths[0]);
    rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->setHighlightSections(false);
    QHeaderView* columns = grid_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setFixedHeight(kRowHeight);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setHighlightSections(false);
    for (int c = 1; c < ClubTable::ColumnCount; ++c) grid_->setColumnWidth(c - 1, kColumnWidths[c]);
    // The corner above the row numbers is the grid's cell (0, 0), "Lp."; it selects nothing.
    grid_->setCornerButtonEnabled(false);
    // Qt offers no accessor for the corner button, so it is looked up as a child of the grid. Its
    // caption is drawn in eventFilter.
    corner_ = grid_->findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);

    SetTip(rgbButton_, tr("Następne urządzenie dodane przez >> będzie typu RGB (3 kanały)"));
    SetTip(rgbwButton_, tr("Następne urządzenie dodane przez >> będzie typu RGBW (4 kanały)"));
    SetTip(dimmerButton_, tr("Następne urządzenie dodane przez >> będzie suwakiem (1 kanał)"));
    SetTip(addButton_, tr("Dodaje urządzenie wybranego typu nad najwyższym zajętym kanałem"));
    SetTip(removeButton_, tr("Usuwa urządzenie z zaznaczonego wiersza"));
    SetTip(grid_, tr("Nazwa, adres startowy DMX (1–48) i grupa wizualizacji; błędne wartości są czerwone"));
    const std::pair<QWidget*, const char*> named[] = {
        {rgbButton_, "rgbButton"},       {rgbwButton_, "rgbwButton"},     {dimmerButton_, "dimmerButton"},
        {addButton_, "addButton"},       {removeButton_, "removeButton"}, {grid_, "grid"},
        {problemLabel_, "problemLabel"}, {okButton_, "okButton"}};
    for (const auto& [widget, name] : named) widget->setObjectName(QString::fromLatin1(name));
    ButtonCommand(this, "addAction", addButton_);
    ButtonCommand(this, "removeAction", removeButton_);
    ButtonCommand(this, "okAction", okButton_);
    KeyCommand(this, "undoAction", {QKeySequence(QKeySequence::Undo)}, [this] { UndoEdit(); });
    KeyCommand(this, "redoAction",
               {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
               [this] { RedoEdit(); });
    SetTip(okButton_, tr("Sprawdza adresy i grupy, zapisuje listę w config.led i zamyka okno"));

    connect(rgbButton_, &QPushButton::clicked, this, &FixtureTableWindow::ChooseRgb);
    connect(rgbwButton_, &QPushButton::clicked, this, &FixtureTableWindow::ChooseRgbw);
    connect(dimmerButton_, &QPushButton::clicked, this, &FixtureTableWindow::ChooseDimmer);
    connect(addButton_, &QToolButton::clicked, this, &FixtureTableWindow::AddFixture);
    connect(removeButton_, &QToolButton::clicked, this, &FixtureTableWindow::RemoveFixture);
    connect(okButton_, &QPushButton::clicked, this, &FixtureTableWindow::AcceptFixtures);
    // The view has closed the previous cell's editor by the time this arrives.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        // The line is renewed even without a current cell. Row and column are then -1, as when the
        // last row goes, and there is no editor to open.
        ShowProblem();
        if (row >= 0 && column >= 0) SelectCell(column + 1, row + 1);
    });
}

// Reads the widgets and not table_, so it gives what the last ShowCells put there. Cell (0, 0) has
// no item, its text being painted by eventFilter, and a cell without an item gives an empty
// string.
QString FixtureTableWindow::CellText(int column, int row) const {
    if (column == 0 && row == 0) return WordText(Say(ClubTable::Headers[0]));
    const QTableWidgetItem* item = row == 0      ? grid_->horizontalHeaderItem(column - 1)
                                   : column == 0 ? grid_->verticalHeaderItem(row - 1)
                                                 : grid_->item(row - 1, column - 1);
    return item ? item->text() : QString();
}

void FixtureTableWindow::showEvent(QShowEvent* event) {
    // Restoring a minimised window is a spontaneous show and must not discard the edits.
    if (!event->spontaneous()) LoadFixtures();
    QDialog::showEvent(event);
}

bool FixtureTableWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the button from painting itself over the caption; its other events go
    // on as usual.
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QPainter painter(corner_);
        QStyleOptionHeader option;
        option.initFrom(corner_);
        // Drawn as an enabled header although the button itself is disabled.
        option.state |= QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.rect = corner_->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = WordText(Say(ClubTable::Headers[0]));
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FixtureTableWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();  // a second Esc after leaving a cell must not discard the table
        return;
    }
    QDialog::keyPressEvent(event);
}

void FixtureTableWindow::closeEvent(QCloseEvent* event) {
    // Compares the lists themselves and does not ask whether anything was typed: edits that were
    // undone back to the loaded list close without a question. Ignoring the event keeps the window
    // open.
    if (table_.editDevices != shown_ && !prompts_.AskYesNo(Say(Said::DiscardFixtureEdits))) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Starts over from the document: shown_ is the list to compare with, table_ holds the copy that is
// edited. Edits not yet accepted are dropped without asking.
void FixtureTableWindow::LoadFixtures() {
    shown_ = document_.Content().devices;
    table_.editDevices = shown_;
    // The remembered states belong to the list just replaced, and undo must not bring them back.
    history_.Clear();
    FillGrid();
    newDeviceType_ = RGB;
    // Checking a button from code emits no clicked signal, so ChooseRgb does not run and
    // newDeviceType_ is set separately above.
    rgbButton_->setChecked(true);
}

void FixtureTableWindow::FillGrid() {
    // The row to select afterwards; 0 selects none. ShowCells comes in between because the Qt row
    // has to exist before it can become current.
    const int row = table_.FillGrid();
    ShowCells();
    if (row > 0) SelectRow(row);
}

// Brings the widgets in line with table_, creating items where there are none and changing just
// what differs. It runs on each keystroke, so it must leave an open editor and the selection
// alone.
void FixtureTableWindow::ShowCells() {
    // RowCount includes the header row: a count of 4 means three Qt rows.
    const int rows = table_.RowCount() - 1;
    if (grid_->rowCount() != rows) grid_->setRowCount(rows);
    // Setting a text makes the view refresh the cell and its open editor, so equal texts are left
    // untouched.
    auto show = [](QTableWidgetItem* item, const QString& shown) {
        if (item->text() != shown) item->setText(shown);
    };
    for (int c = 1; c < ClubTable::ColumnCount; ++c) {
        if (!grid_->horizontalHeaderItem(c - 1)) grid_->setHorizontalHeaderItem(c - 1, new QTableWidgetItem);
        show(grid_->horizontalHeaderItem(c - 1), WordText(Say(ClubTable::Headers[static_cast<size_t>(c)])));
    }
    for (int r = 1; r <= rows; ++r) {
        // A header item gets a new item rather than new text: Qt looks a changed header item up by
        // a linear search of the header, which made filling the table quadratic in its rows.
        const QString number = QString::fromStdString(table_.Cell(0, r));
        const QTableWidgetItem* header = grid_->verticalHeaderItem(r - 1);
        // The grid deletes the header item it replaces, so `header` must not be used after this.
        if (!header || header->text() != number)
            grid_->setVerticalHeaderItem(r - 1, new QTableWidgetItem(number));
        for (int c = 1; c < ClubTable::ColumnCount; ++c) {
            QTableWidgetItem* item = grid_->item(r - 1, c - 1);
            if (!item) {
                item = new QTableWidgetItem;
                // Without the editable flag, a double click or a key press opens no editor in the
                // cell.
                Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (ClubTable::Editable(c)) flags |= Qt::ItemIsEditable;
                item->setFlags(flags);
                grid_->setItem(r - 1, c - 1, item);
            }
            // The type is worded here, in the editor's language.
            const bool type = c == ClubTable::ColumnType && table_.HasFixture(r);
            // Grid row r is device r - 1, so row 3 reads device 2. A row without a fixture must
            // not index the list and shows the table's own text.
            show(item,
                 type ? WordText(DeviceTypeName(table_.editDevices[static_cast<size_t>(r - 1)].deviceType))
                      : QString::fromStdString(table_.Cell(c, r)));
            const auto problem = table_.ProblemAt(c, r);
            // An empty tip clears the one left from a problem since corrected.
            const QString tip = problem ? WordText(ProblemSentence(*problem)) : QString();
            if (item->toolTip() != tip) item->setToolTip(tip);
        }
    }
    // Colours depend on the whole list (the fixture count), not only on the changed cells.
    grid_->viewport()->update();
    ShowProblem();
}

void FixtureTableWindow::ShowProblem() {
    // Without a current cell Qt gives -1 twice, which becomes (0, 0), a header position that
    // belongs to no fixture.
    const auto problem = table_.ProblemToShow(grid_->currentColumn() + 1, grid_->currentRow() + 1);
    problemLabel_->setText(problem ? WordText(ProblemLine(*problem)) : QString());
}

// Stays in the current column, or takes the first when there is none: row 3 then becomes Qt cell
// (2, 0). The change of the current cell opens its editor through the currentCellChanged handler;
// a cell that is already current opens none.
void FixtureTableWindow::SelectRow(int row) {
    grid_->setCurrentCell(row - 1, std::max(grid_->currentColumn(), 0));
}

// The three choices affect just the fixtures added later; AddFixture reads the value.
void FixtureTableWindow::ChooseRgb() { newDeviceType_ = RGB; }
void FixtureTableWindow::ChooseRgbw() { newDeviceType_ = RGBW; }
void FixtureTableWindow::ChooseDimmer() { newDeviceType_ = Dimmer; }

void FixtureTableWindow::AddFixture() {
    // Before the change, since this is the state that undo returns to.
    history_.Remember(table_);
    AddDevice(table_.editDevices, newDeviceType_);
    FillGrid();
    const int count = static_cast<int>(table_.editDevices.size());
    // After FillGrid, because the row must exist and because selecting a row can scroll the grid
    // as well.
    if (count > 0) grid_->scrollTo(grid_->model()->index(count - 1, 0), QAbstractItemView::PositionAtTop);
}

void FixtureTableWindow::RemoveFixture() {
    history_.Remember(table_);
    // With no current cell this passes row 0. The result is the row to select next, and 0 or less
    // selects none.
    const int row = table_.RemoveRow(grid_->currentRow() + 1);
    ShowCells();
    if (row > 0) SelectRow(row);
}

// The editor is closed even when there is nothing to undo. The reset also clears the current cell,
// so ShowCells then words the problem line as for no selected cell.
void FixtureTableWindow::UndoEdit() {
    CloseCellEditor();
    if (history_.Undo(table_)) ShowCells();
}

void FixtureTableWindow::RedoEdit() {
    CloseCellEditor();
    if (history_.Redo(table_)) ShowCells();
}

void FixtureTableWindow::CloseCellEditor() {
    // An open cell editor would go on showing the text it had.
    grid_->reset();
}

// Opens the editor without moving the current cell; the handler of currentCellChanged calls it
// after the move. In columns that cannot be edited the cell is just selected.
void FixtureTableWindow::SelectCell(int column, int row) {
    if (!ClubTable::Editable(column)) return;
    if (QTableWidgetItem* item = grid_->item(row - 1, column - 1)) grid_->editItem(item);
}

// Called for each change while typing, so unfinished text is stored too: typing 12 passes through
// 1. Nothing is refused here; faults are marked in the grid and stop the list at OK.
void FixtureTableWindow::SetCellText(int column, int row, const QString& text) {
    history_.Remember(table_, column, row);
    table_.SetEditText(column, row, text.toStdString());
    ShowCells();
}

// Red and Normal both make the delegate draw the text itself. Plain leaves the switch and returns
// an invalid colour, which the delegate takes as a sign to let Qt draw the cell.
QColor FixtureTableWindow::CellInkColour(int column, int row) const {
    switch (table_.DrawCell(column, row)) {
        case CellInk::Red:
            return {Qt::red};
        case CellInk::Normal:
            return grid_->palette().color(QPalette::Text);
        case CellInk::Plain:
            break;
    }
    return {};
}

// Addresses are checked before groups, and the first check that fails ends the attempt. With
// faults of both kinds the user sees the address message first and the other at a later OK; the
// edits stay in the table.
void FixtureTableWindow::AcceptFixtures() {
    if (const auto errors = table_.FindAddressErrors(); !errors.empty()) {
        prompts_.ShowMessageBox(InvalidAddressMessage(errors), Say(Said::ErrorCaption));
        return;
    }
    if (const auto errors = table_.FindVizIndexErrors(); !errors.empty()) {
        grid_->viewport()->update();
        prompts_.ShowMessageBox(InvalidVizIndexMessage(errors), Say(Said::ErrorCaption));
        return;
    }
    // When the working file did not take them, the table stays open with the edits (the failure has
    // been reported) and the project is as it was.
    if (!document_.ReplaceFixtures(table_.editDevices)) return;
    // The accepted list is now the one to compare with, so a close that follows finds nothing to
    // discard.
    shown_ = table_.editDevices;
    accept();
}

}  // namespace zeridud
