#pragma once

// Moves the keyboard focus between the panes of a window (F6 and Shift+F6,
// as desktop programs do): each pane in reading order, skipping the hidden
// ones and those with nothing that takes the focus by key. A pane gets the
// focus on its first control, wherever the focus last was in it. Tab and
// Shift+Tab go through the controls of a pane in the window's focus chain
// and from a pane's last control on to the next pane's first, so that the
// window's Tab order is the panes' reading order whatever order the panes
// were built in. A pane may hold another (the tabs below the plan, and the
// page they show): each is a stop of its own, the outer one's controls
// those outside the inner one. A mode may bring its own pane next after
// another (the array's fields after the plan it is laid out on), for as long
// as the mode lasts.

#include <QPointer>
#include <QWidget>

#include <vector>

class PaneFocusCycle
{
public:
    explicit PaneFocusCycle(std::vector<QPointer<QWidget>> panes) : m_panes(std::move(panes)) {}

    // To the next pane after the one holding the focus (the previous one
    // backwards); false when no other pane can take it.
    bool move(bool backwards);

    // Tab (Shift+Tab backwards) from the control holding the focus; false
    // when the focus is in none of the panes, leaving the key to the
    // window's own chain.
    bool tab(bool backwards);

    // From now on `next` follows `after` in the cycle (F6, and Tab past the
    // end of `after`), the others in their order; null for either puts the
    // panes back in the order they were given. `next` may also be a part
    // of one of the panes, a pane of its own (inside that one) meanwhile.
    void bringNext(QWidget* after, QWidget* next);

    // Where the focus goes in `pane`; null when nothing there takes it.
    QWidget* focusTarget(QWidget* pane) const;
    // The controls of `pane` that take the focus by key, in the window's
    // focus chain from the pane on, less those of a pane inside it.
    std::vector<QWidget*> controls(QWidget* pane) const;

private:
    // The panes in the cycle's order now.
    std::vector<QWidget*> order() const;
    // The index in `panes` of the pane holding the focus; -1 when none does.
    int current(const std::vector<QWidget*>& panes) const;
    // The innermost of the panes holding the widget; null when none does.
    const QWidget* innermost(const QWidget* widget) const;

    std::vector<QPointer<QWidget>> m_panes;
    QPointer<QWidget> m_after;
    QPointer<QWidget> m_next;
};
