/*
 * Gives UI tests typed pointers to the widgets inside a main window. Construction does the work:
 * it searches the window's child tree, mostly through Named and AllNamed, and the struct then
 * holds only the results. It owns no widget, so a test may build it as a temporary and keep a
 * pointer from it, but that pointer is good only as long as the widget lives. After a step that
 * rebuilds panels, construct a new one instead of reusing the old.
 */
#pragma once

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <vector>

#include "ui/main_window/output_choice_control.h"
#include "ui/main_window/output_status_label.h"
#include "ui/named_widgets.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/panel.h"

namespace zeridud::test {

// The main window's widgets as its user sees them, found by their object names. The panels are those
// of the moment: a reload makes the strip and the visualiser anew.
struct MainWindowWidgets {
    // A lookup matches class and object name together, at any depth, so a widget that changes its
    // class is missed even if its name stays. Named records a failure and still returns null, and
    // the test runs on, so a later dereference can crash after the message. outputChoice goes
    // straight to findChild because its absence is allowed and must not count as a failure.
    explicit MainWindowWidgets(const QWidget& w)
        : openButton(Named<QToolButton>(w, "openButton")),
          saveButton(Named<QToolButton>(w, "saveButton")),
          saveAsButton(Named<QToolButton>(w, "saveAsButton")),
          fixturesButton(Named<QToolButton>(w, "fixturesButton")),
          editProgramButton(Named<QToolButton>(w, "editProgramButton")),
          programButton(Named<QToolButton>(w, "programButton")),
          versionLabel(Named<QLabel>(w, "versionLabel")),
          outputStatusLabel(Named<OutputStatusLabel>(w, "outputStatusLabel")),
          outputPollTimer(Named<QTimer>(w, "outputPollTimer")),
          outputChoice(w.findChild<OutputChoiceControl*>("outputChoice")),
          programsLabel(Named<QLabel>(w, "programsLabel")),
          programStrip(Named<QGroupBox>(w, "programStrip")),
          visualiserPanel(Named<Panel>(w, "visualiserPanel")),
          mixerPanel(Named<QWidget>(w, "mixerPanel")),
          fixtureNameLabel(Named<QLabel>(w, "fixtureNameLabel")),
          redFader(Named<Fader>(w, "redFader")),
          greenFader(Named<Fader>(w, "greenFader")),
          blueFader(Named<Fader>(w, "blueFader")),
          whiteFader(Named<Fader>(w, "whiteFader")),
          faderLetters{Named<QLabel>(w, "faderLetterR"), Named<QLabel>(w, "faderLetterG"),
                       Named<QLabel>(w, "faderLetterB"), Named<QLabel>(w, "faderLetterW")},
          colourPanel(Named<Panel>(w, "colourPanel")),
          whitePanel(Named<Panel>(w, "whitePanel")),
          programPanels(AllNamed<Panel>(w, "programPanel")),
          vizColourPanels(AllNamed<Panel>(w, "vizColourPanel")),
          vizWhitePanels(AllNamed<Panel>(w, "vizWhitePanel")),
          vizNamePanels(AllNamed<Panel>(w, "vizNamePanel")) {}

    QToolButton* openButton;
    QToolButton* saveButton;
    QToolButton* saveAsButton;
    QToolButton* fixturesButton;
    QToolButton* editProgramButton;
    QToolButton* programButton;
    QLabel* versionLabel;
    OutputStatusLabel* outputStatusLabel;
    QTimer* outputPollTimer;
    OutputChoiceControl* outputChoice;  // null where there is nothing to choose
    QLabel* programsLabel;
    QGroupBox* programStrip;
    Panel* visualiserPanel;
    QWidget* mixerPanel;
    QLabel* fixtureNameLabel;
    Fader* redFader;
    Fader* greenFader;
    Fader* blueFader;
    Fader* whiteFader;
    // Red, green, blue, white, as with the faders above: index 0 is faderLetterR, index 3 is
    // faderLetterW.
    std::array<QLabel*, 4> faderLetters;
    Panel* colourPanel;
    Panel* whitePanel;
    // Indexed from 0, so at(1) is the panel that opens program 2. AllNamed records no failure when
    // nothing matches; the list is just empty.
    std::vector<Panel*> programPanels;
    std::vector<Panel*> vizColourPanels;
    std::vector<Panel*> vizWhitePanels;
    std::vector<Panel*> vizNamePanels;
};

}  // namespace zeridud::test
