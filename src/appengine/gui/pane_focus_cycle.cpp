#include "appengine/gui/pane_focus_cycle.h"

#include "pellin_widgets/window_utilities.h"

#include <QApplication>

#include <algorithm>

QWidget* PaneFocusCycle::focusTarget(QWidget* pane)
{
    if (!pane || !pane->isVisible() || !pane->isEnabled())
        return nullptr;
    // The control of the pane that last had the focus.
    if (QWidget* last = pane->focusWidget(); last && last != pane && pane->isAncestorOf(last) && takesTabFocus(last))
        return last;
    return firstTabFocusControl(pane);
}

std::vector<QWidget*> PaneFocusCycle::controls(QWidget* pane)
{
    std::vector<QWidget*> found;
    if (!pane || !pane->isVisible() || !pane->isEnabled())
        return found;
    if (takesTabFocus(pane))
        found.push_back(pane);
    QWidget* widget = pane->nextInFocusChain();
    for (int steps = 0; widget && widget != pane && steps < 100000; ++steps, widget = widget->nextInFocusChain()) {
        if (pane->isAncestorOf(widget) && takesTabFocus(widget))
            found.push_back(widget);
    }
    return found;
}

bool PaneFocusCycle::tab(bool backwards)
{
    const int from = current();
    if (from < 0)
        return false;
    const Qt::FocusReason reason = backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason;
    const std::vector<QWidget*> here = controls(m_panes[std::size_t(from)]);
    // The focus on a control reached by click only counts from where it
    // stands in the chain: the next control of the pane after it.
    QWidget* focus = QApplication::focusWidget();
    std::ptrdiff_t at = std::find(here.begin(), here.end(), focus) - here.begin();
    if (at == std::ptrdiff_t(here.size())) {
        QWidget* widget = focus->nextInFocusChain();
        for (int steps = 0; widget && widget != focus && steps < 100000; ++steps, widget = widget->nextInFocusChain()) {
            if (const auto found = std::find(here.begin(), here.end(), widget); found != here.end()) {
                at = found - here.begin();
                break;
            }
        }
        if (!backwards)
            --at;
    }
    const std::ptrdiff_t next = backwards ? at - 1 : at + 1;
    if (next >= 0 && next < std::ptrdiff_t(here.size())) {
        here[std::size_t(next)]->setFocus(reason);
        return true;
    }
    // Past the pane's end: the next pane that has a control, its first (its
    // last backwards); round to this pane's other end when no other has one.
    const int count = int(m_panes.size());
    for (int tried = 1; tried <= count; ++tried) {
        const int index = ((from + (backwards ? -tried : tried)) % count + count) % count;
        const std::vector<QWidget*> there = index == from ? here : controls(m_panes[std::size_t(index)]);
        if (!there.empty()) {
            (backwards ? there.back() : there.front())->setFocus(reason);
            return true;
        }
    }
    return false;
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
