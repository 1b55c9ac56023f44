/*
 * Paints a flat field of one colour with an optional outline and caption, and turns mouse presses
 * into calls of the handlers its owner sets. The setters store a value and ask for a repaint only
 * when it differs; paintEvent draws from what they stored. A press without a handler goes on to
 * QFrame.
 */
#include "ui/widgets/panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "show/visualiser.h"

namespace zeridud {

Panel::Panel(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }

QColor Panel::ToQColor(uint32_t colour) {
    // The lowest byte is red: 0x0080FF gives red 255, green 128, blue 0.
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

void Panel::SetColour(uint32_t colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void Panel::SetFontColour(uint32_t colour) {
    if (colour == fontColour_) return;
    fontColour_ = colour;
    update();
}

void Panel::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void Panel::SetOutlined(bool outlined) {
    if (outlined == outlined_) return;
    outlined_ = outlined;
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(colour_));
    if (outlined_) {
        // Black then white: one of the two stands out on any colour the group shows.
        p.setPen(QPen(Qt::black, 3));
        // A 3 pixel pen is centred on its line: inset by 1, the black ring covers pixels 0 to 2,
        // and the white one, inset by 4, pixels 3 to 5.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(rect().adjusted(4, 4, -5, -5));
    }
    if (!caption_.isEmpty()) {
        p.setPen(ToQColor(fontColour_));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}

void Panel::mousePressEvent(QMouseEvent* event) {
    if (!OnMouseDown) return QFrame::mousePressEvent(event);
    MouseButton button = event->button() == Qt::LeftButton    ? MouseButton::Left
                         : event->button() == Qt::RightButton ? MouseButton::Right
                                                              : MouseButton::Middle;
    // Stored before the call, so that the handler can read PressModifiers().
    pressModifiers_ = event->modifiers();
    OnMouseDown(button, Tag);
}

void Panel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt reports the second press of a double click only here; it is a mouse-down all the same.
    if (!OnDblClick) return QFrame::mouseDoubleClickEvent(event);
    if (OnMouseDown) mousePressEvent(event);
    OnDblClick(Tag);
}

}  // namespace zeridud
