#pragma once

// Opens the context menu of the focused control from the keyboard (the Menu
// key and Shift+F10, as desktop programs do), at the control's current
// entry: a list's current row, the plan's selected items, else the
// control's middle. The window system's own keyboard menu request, which
// comes at the pointer wherever it rests, is replaced by this one, so that
// one key opens one menu where the keyboard stands.

#include <QObject>
#include <QPoint>

class QWidget;

class KeyboardContextMenu : public QObject
{
public:
    // Serves `window`; the keys are its window shortcuts.
    explicit KeyboardContextMenu(QWidget& window);

    // The menu of the focused control of the window; nothing when the focus
    // lies elsewhere.
    void open();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    bool m_sending = false;
};
