#pragma once

// A spin box that can show nothing: clear() first sets the value to the
// minimum and then empties the text, so the value stays in range while the
// box is blank, and leaving a blank box keeps it blank instead of restoring
// the last value, and Return on it reaches the dialog (which decides what
// blank means).
// placeCursor puts the text cursor where a dialog wants typing to go on.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

template <typename Box>
class ClearableSpinBox : public Box
{
public:
    using Box::Box;

    // 0 selects the whole number, 1 puts the cursor before it, 2 after it;
    // any other value leaves the cursor alone.
    void placeCursor(int selection)
    {
        QLineEdit* edit = Box::lineEdit();
        const int start = int(Box::prefix().size());
        if (selection == 0)
            Box::selectAll();
        else if (selection == 1)
            edit->setCursorPosition(start);
        else if (selection == 2)
            edit->setCursorPosition(start + int(Box::cleanText().size()));
    }

    void clear() override
    {
        Box::setValue(Box::minimum());
        Box::clear();
    }

    bool isBlank() const { return Box::cleanText().isEmpty(); }

protected:
    // Return on a blank box goes to the dialog as it is, not restored first.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (isBlank() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
            event->ignore();
        else
            Box::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        if (isBlank())
            QWidget::focusOutEvent(event);
        else
            Box::focusOutEvent(event);
    }
};
