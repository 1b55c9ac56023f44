#include "ui/widgets/select_on_focus_line_edit.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace zeridud {

void SelectOnFocusLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The press that brought the focus would place the cursor over the selection: select after it.
    if (event->reason() == Qt::MouseFocusReason)
        selectOnRelease_ = true;
    else
        selectAll();
}

void SelectOnFocusLineEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !isModified()) selectOnRelease_ = true;
}

void SelectOnFocusLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease_ && !hasSelectedText()) selectAll();
    selectOnRelease_ = false;
}

}  // namespace zeridud
