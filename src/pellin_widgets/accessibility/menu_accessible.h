#pragma once

// What a reader of the screen hears of a menu or a menu bar: one item per
// action, named by its text alone (the "&" of its letter and the shortcut a
// menu shows after a tab left out: "Undo", not "Undo\tCtrl+Z"), the shortcut
// given as the item's key binding; separators as separators, a submenu's
// entry as an item with a pop-up, checked and disabled entries so, the
// active entry focused. Pressing an item does what choosing it does. An
// open menu is named by its title, or where it has none by the button that
// opens it, as a reader says which menu opened.
// Qt's own interface of a menu is asked before any installed factory, so
// each menu is given this one as it is polished (take); the factory answers
// for the menus asked before that.

#include "pellin_widgets/accessibility/virtual_items_accessible.h"

class QAction;
class QObject;

class MenuAccessible : public VirtualItemsAccessible
{
public:
    explicit MenuAccessible(QWidget* menu);

    // The factory to install on QAccessible: this interface for a QMenu or
    // a QMenuBar, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);
    // Registers this interface for the widget when it is a QMenu or a
    // QMenuBar not taken yet.
    static void take(QWidget& widget);

    // An action's text as a reader hears it: without its letter's "&" and
    // without what follows a tab.
    static QString spokenText(const QString& text);

    QString text(QAccessible::Text kind) const override;
    QAccessibleInterface* focusChild() const override;

    int itemCount() const override;
    QString itemText(int item, QAccessible::Text kind) const override;
    QAccessible::State itemState(int item) const override;
    QAccessible::Role itemRole(int item) const override;
    QRect itemRect(int item) const override;
    int focusItem() const override;
    QStringList itemKeyBindings(int item) const override;
    void pressItem(int item) override;
    bool canPressItem(int item) const override;

private:
    QAction* actionAt(int item) const;
    QAction* activeAction() const;
};
