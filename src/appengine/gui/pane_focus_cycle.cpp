#include "appengine/gui/pane_focus_cycle.h"

#include "pellin_widgets/layout/semi_scroll_area.h"
#include "pellin_widgets/window_utilities.h"

#include <QApplication>
#include <QScrollArea>

#include <algorithm>

namespace {

// The keys' focus moved by hand, past the scroll areas' own Tab handling
// that shows the control: it is scrolled into view, where a user sees the
// focus arrive (a pane's first field above a panel scrolled down).
void focusInView(QWidget* target, Qt::FocusReason reason)
{
    target->setFocus(reason);
    for (QWidget* holder = target->parentWidget(); holder; holder = holder->parentWidget()) {
        if (auto* semi = dynamic_cast<SemiScrollArea*>(holder))
            semi->ensureWidgetVisible(target, 0);
        else if (auto* area = qobject_cast<QScrollArea*>(holder))
            area->ensureWidgetVisible(target, 0, 0);
    }
}

} // namespace

QWidget* PaneFocusCycle::focusTarget(QWidget* pane) const
{
    if (!pane || !pane->isVisible() || !pane->isEnabled())
        return nullptr;
    // Always the pane's first control, never where the focus last was in
    // it: that came back to stops a user never meant to keep (a tool bar's
    // menu button, a header's icon), from which Tab left the pane. A first
    // control inside a pane of its own is reached by that pane's stop.
    if (QWidget* first = firstTabFocusControl(pane); !first || innermost(first) == pane)
        return first;
    const std::vector<QWidget*> own = controls(pane);
    return own.empty() ? nullptr : own.front();
}

const QWidget* PaneFocusCycle::innermost(const QWidget* widget) const
{
    const QWidget* found = nullptr;
    for (const QWidget* pane : order())
        if (pane && (pane == widget || pane->isAncestorOf(widget)) && (!found || found->isAncestorOf(pane)))
            found = pane;
    return found;
}

std::vector<QWidget*> PaneFocusCycle::controls(QWidget* pane) const
{
    std::vector<QWidget*> found;
    if (!pane || !pane->isVisible() || !pane->isEnabled())
        return found;
    if (takesTabFocus(pane))
        found.push_back(pane);
    QWidget* widget = pane->nextInFocusChain();
    for (int steps = 0; widget && widget != pane && steps < 100000; ++steps, widget = widget->nextInFocusChain()) {
        if (pane->isAncestorOf(widget) && takesTabFocus(widget) && innermost(widget) == pane)
            found.push_back(widget);
    }
    return found;
}

void PaneFocusCycle::bringNext(QWidget* after, QWidget* next)
{
    m_after = after;
    m_next = next;
}

std::vector<QWidget*> PaneFocusCycle::order() const
{
    std::vector<QWidget*> panes;
    for (const QPointer<QWidget>& pane : m_panes)
        if (!(m_after && m_next && pane == m_next))
            panes.push_back(pane);
    if (!m_after || !m_next)
        return panes;
    // The pane brought next may be one of the cycle's or a part of one (a
    // mode's fields inside the panel that holds them), a pane of its own
    // while it is brought.
    const auto at = std::find(panes.begin(), panes.end(), m_after.data());
    if (at == panes.end()) // the pane to follow is none of the cycle's
        return std::vector<QWidget*>(m_panes.begin(), m_panes.end());
    panes.insert(at + 1, m_next);
    return panes;
}

bool PaneFocusCycle::tab(bool backwards)
{
    const std::vector<QWidget*> panes = order();
    const int from = current(panes);
    if (from < 0)
        return false;
    const Qt::FocusReason reason = backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason;
    const std::vector<QWidget*> here = controls(panes[std::size_t(from)]);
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
        focusInView(here[std::size_t(next)], reason);
        return true;
    }
    // Past the pane's end: the next pane that has a control, its first (its
    // last backwards); round to this pane's other end when no other has one.
    const int count = int(panes.size());
    for (int tried = 1; tried <= count; ++tried) {
        const int index = ((from + (backwards ? -tried : tried)) % count + count) % count;
        const std::vector<QWidget*> there = index == from ? here : controls(panes[std::size_t(index)]);
        if (!there.empty()) {
            focusInView(backwards ? there.back() : there.front(), reason);
            return true;
        }
    }
    return false;
}

int PaneFocusCycle::current(const std::vector<QWidget*>& panes) const
{
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* pane = focus ? innermost(focus) : nullptr;
    for (std::size_t i = 0; pane && i < panes.size(); ++i)
        if (panes[i] == pane)
            return int(i);
    return -1;
}

bool PaneFocusCycle::move(bool backwards)
{
    const std::vector<QWidget*> panes = order();
    const int count = int(panes.size());
    if (count == 0)
        return false;
    const int from = current(panes);
    const int step = backwards ? count - 1 : 1;
    int index = from < 0 ? (backwards ? 0 : count - 1) : from;
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step) % count;
        if (index == from)
            break;
        if (QWidget* target = focusTarget(panes[std::size_t(index)])) {
            focusInView(target, backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}
