#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

namespace zeridud {

// Vertical fader with its value drawn on it. Focused, it takes the arrows (±1), PgUp/PgDn (±16),
// Home and End (maximum and minimum) and typed digits: each digit sets the number typed so far, and
// a pause of a second or any other key starts a new number. The position is clamped to the range; OnChange
// fires only when the position really changes, and only while a handler is attached, so the program can set a
// fader quietly by detaching the handler first.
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
    void SetCaption(const QString& caption);
    void SetMinimumColour(const QColor& colour);
    QColor MinimumColour() const { return minimumColour_; }
    void SetSliderSize(int size);
    int SliderSize() const { return sliderSize_; }
    // Minimum at the bottom unless set.
    void SetMinimumAtTopLeft(bool atTop);

    std::function<void()> OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool TypeDigit(int digit, qint64 atMs);
    int PositionAt(int y) const;
    int SliderTop() const;

    int min_ = 0;
    int max_ = 255;
    int position_ = 0;
    int sliderSize_ = 17;
    bool minimumAtTop_ = false;
    QString caption_;
    QColor minimumColour_ = Qt::red;
    int typed_ = -1;  // the number being typed; -1 when none
    qint64 typedAtMs_ = 0;
};

}  // namespace zeridud
