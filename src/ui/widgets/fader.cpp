#include "ui/widgets/fader.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace zeridud {

Fader::Fader(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
}

void Fader::SetPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    update();
    emit moved();
}

void Fader::SetRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    SetPosition(position_);
    update();
}

void Fader::SetCaption(const QString& caption) {
    // The mixer sets the caption on every 25 ms refresh; repaint only when it changes.
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void Fader::SetMinimumColour(const QColor& colour) {
    minimumColour_ = colour;
    update();
}

void Fader::SetSliderSize(int size) {
    sliderSize_ = std::max(1, size);
    update();
}

void Fader::SetMinimumAtTopLeft(bool atTop) {
    minimumAtTop_ = atTop;
    update();
}

int Fader::SliderTop() const {
    int travel = std::max(0, height() - sliderSize_);
    int span = std::max(1, max_ - min_);
    int fromMin = (position_ - min_) * travel / span;
    return minimumAtTop_ ? fromMin : travel - fromMin;
}

int Fader::PositionAtTop(int top) const {
    int travel = std::max(1, height() - sliderSize_);
    int offset = std::clamp(top, 0, travel);
    int fromMin = minimumAtTop_ ? offset : travel - offset;
    return min_ + (fromMin * (max_ - min_) + travel / 2) / travel;
}

int Fader::PositionAt(int y) const { return PositionAtTop(y - sliderSize_ / 2); }

void Fader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    int top = SliderTop();
    // The stretch from the minimum to the slider in the fader's own colour.
    QRect filled = minimumAtTop_ ? QRect(4, 0, width() - 8, top)
                                 : QRect(4, top + sliderSize_, width() - 8, height() - top - sliderSize_);
    p.fillRect(filled, isEnabled() ? minimumColour_ : QColor(100, 100, 100));
    QRect slider(1, top, width() - 2, sliderSize_);
    p.fillRect(slider, QColor(220, 220, 220));
    p.setPen(hasFocus() ? QColor(0, 0, 0) : QColor(96, 96, 96));
    p.drawRect(slider.adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    // A number being typed is drawn white on black, so it is not taken for the value in use.
    const bool typing = typed_ >= 0;
    if (typing) p.fillRect(slider.adjusted(1, 1, -1, -1), Qt::black);
    p.setPen(!isEnabled() ? QColor(150, 150, 150) : typing ? Qt::white : Qt::black);
    p.drawText(slider, Qt::AlignCenter, typing ? TypedText() : caption_);
}

void Fader::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    ApplyTyped();
    const int y = static_cast<int>(event->position().y());
    const int top = SliderTop();
    // On the slider the press only takes hold of it (the focus comes with the click).
    if (y >= top && y < top + sliderSize_) {
        grabbedAt_ = y - top;
        return;
    }
    grabbedAt_ = -1;
    SetPosition(PositionAt(y));
}

void Fader::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const int y = static_cast<int>(event->position().y());
    if (grabbedAt_ < 0) {
        SetPosition(PositionAt(y));
        return;
    }
    const int top = y - grabbedAt_;
    if (top != SliderTop()) SetPosition(PositionAtTop(top));
}

void Fader::wheelEvent(QWheelEvent* event) {
    int steps = event->angleDelta().y() / 120;
    if (steps != 0) {
        ApplyTyped();
        SetPosition(position_ + steps);
    }
    event->accept();
}

void Fader::TypeDigit(int digit) {
    // Three digits make a whole value; a fourth starts the next one. "300" stops at the maximum.
    if (typed_ < 0 || typed_ >= 100) typed_ = 0;
    typed_ = typed_ * 10 + digit;
    update();
}

void Fader::ApplyTyped() {
    if (typed_ < 0) return;
    const int typed = typed_;
    typed_ = -1;
    update();
    SetPosition(typed);
}

bool Fader::event(QEvent* event) {
    // While a number is typed, Enter, Esc and Backspace are the fader's, not the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && typed_ >= 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
            key == Qt::Key_Backspace) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void Fader::focusOutEvent(QFocusEvent* event) {
    ApplyTyped();
    QWidget::focusOutEvent(event);
}

void Fader::changeEvent(QEvent* event) {
    // A disabled fader takes nothing: what was being typed into it is dropped.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        typed_ = -1;
        grabbedAt_ = -1;
    }
    QWidget::changeEvent(event);
}

void Fader::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        TypeDigit(key - Qt::Key_0);
        return;
    }
    const bool typing = typed_ >= 0;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!typing) break;
            ApplyTyped();
            return;
        case Qt::Key_Escape:
            if (!typing) break;
            typed_ = -1;
            update();
            return;
        case Qt::Key_Backspace:
            if (!typing) break;
            typed_ = typed_ >= 10 ? typed_ / 10 : -1;
            update();
            return;
        default:
            break;
    }
    const int from = typing ? std::clamp(typed_, min_, max_) : position_;
    const int up = minimumAtTop_ ? -1 : 1;
    int to = from;
    switch (key) {
        case Qt::Key_Up:
            to = from + up;
            break;
        case Qt::Key_Down:
            to = from - up;
            break;
        case Qt::Key_PageUp:
            to = from + 16 * up;
            break;
        case Qt::Key_PageDown:
            to = from - 16 * up;
            break;
        case Qt::Key_Home:
            to = max_;
            break;
        case Qt::Key_End:
            to = min_;
            break;
        default:
            // Any other key ends the typing as leaving the fader would.
            ApplyTyped();
            QWidget::keyPressEvent(event);
            return;
    }
    typed_ = -1;
    update();
    SetPosition(to);
}

}  // namespace zeridud
