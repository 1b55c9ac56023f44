#include "ui/widgets/panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "show/visualiser.h"

namespace zeridud {

Panel::Panel(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }

QColor Panel::ToQColor(uint32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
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

void Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(colour_));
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
    OnMouseDown(button, Tag);
}

void Panel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt reports the second press of a double click only here; it is a mouse-down all the same.
    if (!OnDblClick) return QFrame::mouseDoubleClickEvent(event);
    if (OnMouseDown) mousePressEvent(event);
    OnDblClick(Tag);
}

}  // namespace zeridud
