#pragma once

// Return and keypad Enter press the focused push button, tool button,
// switch or show-more row, as Space does and as the desktop's dialogs do: a
// panel's Close, Change controller, a question's Discard. A button that takes Return itself (a
// card, a dialog's default) keeps its own handling: the key is pressed here
// only once the button has let it go by to its parent. No window shortcut
// takes Return from a focused button, and a held Return presses it once. A
// helper presses its own buttons (and ignores keys once it is closed), so
// its buttons are left to it. Watches the whole application once, as its
// event filter.

#include <QObject>

class QAbstractButton;
class QEvent;
class QWidget;

class FocusedButtonKeys : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The focused widget when Return would press it: a visible, enabled
    // button Return presses (returnPressableButton) outside any helper; null
    // otherwise.
    static QAbstractButton* pressable(QWidget* focus);
};
