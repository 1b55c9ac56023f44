/*
 * Gathers the lookups of one window's widgets in a constructor, so tests can read a label or click
 * a button through a typed pointer without repeating object names.
 */
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "ui/named_widgets.h"
#include "ui/widgets/panel.h"

namespace zeridud::test {

// The programming window's widgets as its user sees them, found by their object names.
struct ProgrammingWindowWidgets {
    // Every construction runs all nine lookups, even for a temporary made to read one widget; the
    // strings must match the object names exactly.
    explicit ProgrammingWindowWidgets(const QWidget& w)
        : progressBar(Named<QProgressBar>(w, "progressBar")),
          startButton(Named<QPushButton>(w, "startButton")),
          sceneCountLabel(Named<QLabel>(w, "sceneCountLabel")),
          flickerWarning(Named<QLabel>(w, "flickerWarning")),
          progressLabel(Named<QLabel>(w, "progressLabel")),
          signatureLabel(Named<QLabel>(w, "signatureLabel")),
          firmwareLabel(Named<QLabel>(w, "firmwareLabel")),
          memoryBar(Named<Panel>(w, "memoryBar")),
          memoryUsedBar(Named<Panel>(w, "memoryUsedBar")) {}

    // Plain pointers that the struct never deletes, valid only while the widgets exist.
    QProgressBar* progressBar;
    QPushButton* startButton;
    QLabel* sceneCountLabel;
    QLabel* flickerWarning;
    QLabel* progressLabel;
    QLabel* signatureLabel;
    QLabel* firmwareLabel;
    Panel* memoryBar;
    Panel* memoryUsedBar;
};

}  // namespace zeridud::test
