/*
 * Presents the tabs of a bar as items numbered by tab index, each answer read from the bar when
 * asked. The current index gives both the selected tab and the one that may have the focus. A
 * press changes that index after the same check that tells a reader whether the tab can be
 * pressed.
 */
#include "pellin_widgets/accessibility/tab_bar_accessible.h"

#include "pellin_widgets/accessibility/accessible_names.h"
#include "pellin_widgets/accessibility/menu_accessible.h"
#include "pellin_widgets/accessibility/reader_focus.h"

#include <QTabBar>

TabBarAccessible::TabBarAccessible(QTabBar* bar)
    : VirtualItemsAccessible(bar, QAccessible::PageTabList)
{
}

QAccessibleInterface* TabBarAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("QTabBar"))
        return nullptr;
    auto* bar = qobject_cast<QTabBar*>(object);
    return bar ? new TabBarAccessible(bar) : nullptr;
}

QTabBar* TabBarAccessible::tabBar() const
{
    return static_cast<QTabBar*>(widget());
}

int TabBarAccessible::itemCount() const
{
    return tabBar()->count();
}

QString TabBarAccessible::itemText(int item, QAccessible::Text kind) const
{
    const QTabBar& bar = *tabBar();
    if (kind == QAccessible::Name) {
        const QString text = MenuAccessible::spokenText(bar.tabText(item));
        // A tab with only an icon and the tool tip "Search" is named "Search" and has no
        // description, so the tip is heard once.
        return text.isEmpty() ? AccessibleNames::plainToolTip(bar.tabToolTip(item)) : text;
    }
    if (kind == QAccessible::Description && !bar.tabText(item).isEmpty())
        return AccessibleNames::plainToolTip(bar.tabToolTip(item));
    return {};
}

QAccessible::State TabBarAccessible::itemState(int item) const
{
    const QTabBar& bar = *tabBar();
    QAccessible::State state;
    state.selectable = true;
    state.focusable = bar.focusPolicy() != Qt::NoFocus;
    state.selected = bar.currentIndex() == item;
    state.focused = state.selected && ReaderFocus::hasFocus(bar);
    state.disabled = !bar.isTabEnabled(item);
    // A tab scrolled out of the bar is still counted but told as invisible, as its rectangle no
    // longer meets the bar's.
    state.invisible = !bar.isTabVisible(item) || !bar.rect().intersects(bar.tabRect(item));
    return state;
}

QRect TabBarAccessible::itemRect(int item) const
{
    return tabBar()->tabRect(item);
}

int TabBarAccessible::focusItem() const
{
    return tabBar()->currentIndex();
}

bool TabBarAccessible::canPressItem(int item) const
{
    // The range is checked before the bar is asked about the tab.
    return item >= 0 && item < itemCount() && tabBar()->isTabEnabled(item);
}

void TabBarAccessible::pressItem(int item)
{
    // Checked again here, so that a request for a disabled tab or an index out of range does
    // nothing.
    if (canPressItem(item))
        tabBar()->setCurrentIndex(item);
}
