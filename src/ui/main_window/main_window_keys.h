#pragma once

namespace zeridud {

class MainWindow;

// The main window's keys and tooltips. Each key clicks the button it stands for, or does what a
// click on a program panel does.
void BindMainWindowKeys(MainWindow& window);

// Tooltips of the panels that every reload makes anew.
void SetProgramPanelTip(MainWindow& window, int program);
void SetVisualiserTips(MainWindow& window);

}  // namespace zeridud
