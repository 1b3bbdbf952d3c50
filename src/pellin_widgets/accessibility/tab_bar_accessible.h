#pragma once

// What a reader of the screen hears of a tab bar: a list of page tabs, each
// named by its text (the mnemonic's '&' left out) and described by its tool
// tip, the current one selected, pressed as a click chooses it. The current
// tab reports the focus only while the bar has it (Qt's own interface gave
// every current tab the focused state wherever the focus was, so a reader
// found several objects focused at once); while one of its tabs reports the
// focus, the bar itself does not. The tab bar tells the readers of the focus
// and selection moving by the tab's index, which is the child's index here.
// The factory gives this interface to every QTabBar.

#include "pellin_widgets/accessibility/virtual_items_accessible.h"

class QObject;
class QTabBar;

class TabBarAccessible : public VirtualItemsAccessible
{
public:
    explicit TabBarAccessible(QTabBar* bar);

    // The factory to install on QAccessible: this interface for a QTabBar,
    // null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QTabBar* tabBar() const;

    int itemCount() const override;
    QString itemText(int item, QAccessible::Text kind) const override;
    QAccessible::State itemState(int item) const override;
    QAccessible::Role itemRole(int) const override { return QAccessible::PageTab; }
    QRect itemRect(int item) const override;
    int focusItem() const override;
    void pressItem(int item) override;
    bool canPressItem(int item) const override;
};
