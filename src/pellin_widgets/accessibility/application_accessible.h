#pragma once

// What a reader of the screen finds at the top of the program: its windows,
// as Qt's interface of the application lists them, and after them each menu
// open as a pop-up. Qt's interface leaves pop-up windows out, so a reader
// walking the program's windows never found the open main menu or a
// context menu, though the focus was in it. The factory gives this
// interface to the application object.

#include <QAccessibleObject>
#include <QList>

class QMenu;
class QObject;

class ApplicationAccessible : public QAccessibleApplication
{
public:
    ApplicationAccessible() = default;

    // The factory to install on QAccessible: this interface for the
    // application, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    // The menus open as pop-ups now, in the order they opened.
    static QList<QMenu*> openMenus();
};
