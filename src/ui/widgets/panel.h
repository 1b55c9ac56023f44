#pragma once

#include <QFrame>
#include <QString>
#include <cstdint>
#include <functional>

namespace zeridud {

enum class MouseButton;

// A flat coloured panel with a centred caption, the building block of the program strip, the
// visualiser and the mixer's colour fields. Panels made at run time carry their number in `Tag`.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    int Tag = 0;
    std::function<void(MouseButton button, int tag)> OnMouseDown;
    // The keys held with the press that OnMouseDown is telling of.
    Qt::KeyboardModifiers PressModifiers() const { return pressModifiers_; }
    std::function<void(int tag)> OnDblClick;

    // Colours are platform colour values: red + green * 256 + blue * 65536.
    void SetColour(uint32_t colour);
    uint32_t Colour() const { return colour_; }
    void SetFontColour(uint32_t colour);
    uint32_t FontColour() const { return fontColour_; }
    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    // A black and white double outline, which shows on a panel of any colour.
    void SetOutlined(bool outlined);
    bool Outlined() const { return outlined_; }

    static QColor ToQColor(uint32_t colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    uint32_t colour_ = 0;
    uint32_t fontColour_ = 0;
    QString caption_;
    bool outlined_ = false;
    Qt::KeyboardModifiers pressModifiers_;
};

}  // namespace zeridud
