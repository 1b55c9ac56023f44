#include "ui/widgets/fader.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>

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
    if (OnChange) OnChange();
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

int Fader::PositionAt(int y) const {
    int travel = std::max(1, height() - sliderSize_);
    int offset = std::clamp(y - sliderSize_ / 2, 0, travel);
    int fromMin = minimumAtTop_ ? offset : travel - offset;
    return min_ + (fromMin * (max_ - min_) + travel / 2) / travel;
}

void Fader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    int top = SliderTop();
    // The stretch from the minimum to the slider in the fader's own colour.
    QRect filled = minimumAtTop_ ? QRect(4, 0, width() - 8, top)
                                 : QRect(4, top + sliderSize_, width() - 8, height() - top - sliderSize_);
    p.fillRect(filled, minimumColour_);
    QRect slider(1, top, width() - 2, sliderSize_);
    p.fillRect(slider, QColor(220, 220, 220));
    p.setPen(hasFocus() ? QColor(0, 0, 0) : QColor(96, 96, 96));
    p.drawRect(slider.adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(slider, Qt::AlignCenter, caption_);
}

void Fader::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) SetPosition(PositionAt(static_cast<int>(event->position().y())));
}

void Fader::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) SetPosition(PositionAt(static_cast<int>(event->position().y())));
}

void Fader::wheelEvent(QWheelEvent* event) {
    int steps = event->angleDelta().y() / 120;
    if (steps != 0) SetPosition(position_ + steps);
    event->accept();
}

bool Fader::TypeDigit(int digit, qint64 atMs) {
    constexpr qint64 PauseMs = 1000;
    // Three digits make a whole value; a fourth starts the next one. "300" stops at the maximum.
    if (typed_ < 0 || atMs - typedAtMs_ > PauseMs || typed_ >= 100) typed_ = 0;
    typed_ = typed_ * 10 + digit;
    typedAtMs_ = atMs;
    SetPosition(typed_);
    return true;
}

void Fader::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        TypeDigit(key - Qt::Key_0, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        return;
    }
    typed_ = -1;
    int up = minimumAtTop_ ? -1 : 1;
    switch (key) {
        case Qt::Key_Up:
            SetPosition(position_ + up);
            break;
        case Qt::Key_Down:
            SetPosition(position_ - up);
            break;
        case Qt::Key_PageUp:
            SetPosition(position_ + 16 * up);
            break;
        case Qt::Key_PageDown:
            SetPosition(position_ - 16 * up);
            break;
        case Qt::Key_Home:
            SetPosition(max_);
            break;
        case Qt::Key_End:
            SetPosition(min_);
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace zeridud
