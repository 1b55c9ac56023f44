#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace zeridud {

// Vertical fader with its value drawn on the slider, which is also the box the value is typed into.
// A click on the slider takes the focus and changes nothing; dragging it moves the fader from where
// it was grabbed, and a click on the track beside it jumps there. Focused, it takes the arrows (±1),
// PgUp/PgDn (±16), Home and End (maximum and minimum) and typed digits: the number typed so far shows
// on the slider and is applied once, on Enter or when the fader loses the focus; Backspace takes back
// a digit, Esc drops the number, three digits make a whole value and a fourth starts the next. An
// arrow or page key steps from the typed number. The position is clamped to the range; `moved` is
// emitted only when the position really changes (a QSignalBlocker sets a fader quietly).
class Fader : public QWidget {
    Q_OBJECT
public:
    explicit Fader(QWidget* parent = nullptr);

    int Position() const { return position_; }
    void SetPosition(int position);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);

    QString Caption() const { return caption_; }
    // The number being typed, shown on the slider instead of the caption; empty when none.
    QString TypedText() const { return typed_ < 0 ? QString() : QString::number(typed_); }
    // Applies the typed number, if any, and ends the typing.
    void ApplyTyped();
    void SetCaption(const QString& caption);
    void SetMinimumColour(const QColor& colour);
    QColor MinimumColour() const { return minimumColour_; }
    void SetSliderSize(int size);
    int SliderSize() const { return sliderSize_; }
    // Minimum at the bottom unless set.
    void SetMinimumAtTopLeft(bool atTop);

signals:
    void moved();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void TypeDigit(int digit);
    int PositionAt(int y) const;
    // The position that puts the slider's top edge at `top`.
    int PositionAtTop(int top) const;
    int SliderTop() const;

    int min_ = 0;
    int max_ = 255;
    int position_ = 0;
    int sliderSize_ = 17;
    bool minimumAtTop_ = false;
    QString caption_;
    QColor minimumColour_ = Qt::red;
    int typed_ = -1;      // the number being typed; -1 when none
    int grabbedAt_ = -1;  // while the slider is dragged: the press's distance from its top edge
};

}  // namespace zeridud
