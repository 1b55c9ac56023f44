#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/club_table.h"
#include "fixtures/club_table_history.h"
#include "model/show_model.h"
#include "platform/ui_prompts.h"
#include "show/project_document.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace zeridud {

// The fixture table. It edits a copy of the project document's fixtures and hands them back to the
// document at OK, which mirrors them into the working file and tells the main window. Its widgets
// are its own; tests find them by object name.
// grid cells are addressed as (column, row) with the header row 0 and the row-number column 0,
// which Qt shows as the table's headers; fixture rows start at 1.
class FixtureTableWindow : public QDialog {
    Q_OBJECT

public:
    FixtureTableWindow(UiPrompts& prompts, ProjectDocument& document, QWidget* parent = nullptr);

    const std::vector<Fixture>& editDevices() const { return table_.editDevices; }
    // The text the grid shows in a cell, headers and row numbers included.
    QString CellText(int column, int row) const;

    void LoadFixtures();
    void FillGrid();
    void ChooseRgb();
    void ChooseRgbw();
    void ChooseDimmer();
    void AddFixture();
    void RemoveFixture();
    void SelectCell(int column, int row);
    void SetCellText(int column, int row, const QString& text);
    // Text colour of the start-address and visualiser cells; invalid for cells drawn as usual.
    QColor CellInkColour(int column, int row) const;
    // Ctrl+Z, Ctrl+Y / Ctrl+Shift+Z.
    void UndoEdit();
    void RedoEdit();
    void AcceptFixtures();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Only OK and the close box close the table; the close box asks before edits are thrown away.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ShowCells();
    void ShowProblem();
    void SelectRow(int row);

    UiPrompts& prompts_;
    ProjectDocument& document_;
    std::vector<Fixture> shown_;  // as the document held them when the table was opened
    ClubTable table_;
    ClubTableHistory history_;
    void CloseCellEditor();
    QAbstractButton* corner_ = nullptr;

    int32_t newDeviceType_ = RGB;

    QFrame* background_;
    QPushButton* rgbButton_;
    QPushButton* rgbwButton_;
    QPushButton* dimmerButton_;
    QToolButton* addButton_;
    QToolButton* removeButton_;
    QTableWidget* grid_;
    // Under the grid: why the selected cell, or else the first refused cell, is refused.
    QLabel* problemLabel_;
    QPushButton* okButton_;
};

}  // namespace zeridud
