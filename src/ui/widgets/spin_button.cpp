/*
 * Stacks two auto-repeating arrow buttons and passes their clicks to the owner's handlers.
 */
#include "ui/widgets/spin_button.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace zeridud {

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    // While held, the button emits clicked() again and again, so the handler runs once per repeat.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(18, 12);
    return button;
}

}  // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    // The handler is looked up at each click, so it may be set late, changed or left empty.
    connect(up_, &QToolButton::clicked, this, [this] {
        if (OnUpClick) OnUpClick();
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        if (OnDownClick) OnDownClick();
    });
}

}  // namespace zeridud
