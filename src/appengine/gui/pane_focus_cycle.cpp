#include "appengine/gui/pane_focus_cycle.h"

#include <QApplication>

namespace {

bool takesKeyFocus(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
           !widget->focusProxy();
}

} // namespace

QWidget* PaneFocusCycle::focusTarget(QWidget* pane)
{
    if (!pane || !pane->isVisible() || !pane->isEnabled())
        return nullptr;
    // The control of the pane that last had the focus.
    if (QWidget* last = pane->focusWidget(); last && last != pane && pane->isAncestorOf(last) && takesKeyFocus(last))
        return last;
    if (takesKeyFocus(pane))
        return pane;
    // The window's focus chain in Tab order; one round at most.
    QWidget* widget = pane->nextInFocusChain();
    for (int steps = 0; widget && widget != pane && steps < 100000; ++steps, widget = widget->nextInFocusChain()) {
        if (pane->isAncestorOf(widget) && takesKeyFocus(widget))
            return widget;
    }
    return nullptr;
}

int PaneFocusCycle::current() const
{
    const QWidget* focus = QApplication::focusWidget();
    for (std::size_t i = 0; focus && i < m_panes.size(); ++i)
        if (m_panes[i] && (m_panes[i] == focus || m_panes[i]->isAncestorOf(focus)))
            return int(i);
    return -1;
}

bool PaneFocusCycle::move(bool backwards)
{
    const int count = int(m_panes.size());
    if (count == 0)
        return false;
    const int from = current();
    const int step = backwards ? count - 1 : 1;
    int index = from < 0 ? (backwards ? 0 : count - 1) : from;
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step) % count;
        if (index == from)
            break;
        if (QWidget* target = focusTarget(m_panes[std::size_t(index)])) {
            target->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}
