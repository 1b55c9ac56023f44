#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace zeridud {

// A pair of small up and down buttons stacked on top of each other. Holding a button repeats it.
// One handler may serve several pairs and tell them apart by Tag.
class SpinButton : public QWidget {
public:
    explicit SpinButton(QWidget* parent = nullptr);

    std::function<void()> OnUpClick;
    std::function<void()> OnDownClick;
    int Tag = 0;

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace zeridud
