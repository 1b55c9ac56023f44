#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

#include "ui/named_widgets.h"

namespace zeridud::test {

// The fixture table's widgets as its user sees them, found by their object names.
struct FixtureTableWidgets {
    explicit FixtureTableWidgets(const QWidget& w)
        : rgbButton(Named<QPushButton>(w, "rgbButton")),
          rgbwButton(Named<QPushButton>(w, "rgbwButton")),
          dimmerButton(Named<QPushButton>(w, "dimmerButton")),
          addButton(Named<QToolButton>(w, "addButton")),
          removeButton(Named<QToolButton>(w, "removeButton")),
          grid(Named<QTableWidget>(w, "grid")),
          problemLabel(Named<QLabel>(w, "problemLabel")),
          okButton(Named<QPushButton>(w, "okButton")) {}

    QPushButton* rgbButton;
    QPushButton* rgbwButton;
    QPushButton* dimmerButton;
    QToolButton* addButton;
    QToolButton* removeButton;
    QTableWidget* grid;
    QLabel* problemLabel;  // why the selected cell, or else the first refused cell, is refused
    QPushButton* okButton;
};

}  // namespace zeridud::test
