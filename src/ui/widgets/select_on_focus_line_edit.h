#pragma once

#include <QLineEdit>

namespace zeridud {

// A field whose text is replaced rather than edited: taking the focus, by a click or otherwise, selects
// it all, so typing starts afresh. A click in a field being typed in still places the cursor, and a
// drag keeps the part it selected.
class SelectOnFocusLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool selectOnRelease_ = false;
};

}  // namespace zeridud
