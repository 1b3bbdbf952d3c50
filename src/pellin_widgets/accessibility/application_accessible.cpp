#include "pellin_widgets/accessibility/application_accessible.h"

#include <QApplication>
#include <QMenu>

QAccessibleInterface* ApplicationAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("QApplication") || !object || object != qApp)
        return nullptr;
    return new ApplicationAccessible;
}

QList<QMenu*> ApplicationAccessible::openMenus()
{
    QList<QMenu*> menus;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible() && menu->windowType() == Qt::Popup)
            menus.append(menu);
    return menus;
}

int ApplicationAccessible::childCount() const
{
    return QAccessibleApplication::childCount() + static_cast<int>(openMenus().size());
}

QAccessibleInterface* ApplicationAccessible::child(int index) const
{
    const int windows = QAccessibleApplication::childCount();
    if (index < windows)
        return QAccessibleApplication::child(index);
    const QList<QMenu*> menus = openMenus();
    return index - windows < menus.size() ? QAccessible::queryAccessibleInterface(menus.at(index - windows)) : nullptr;
}

int ApplicationAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    const auto* menu = qobject_cast<const QMenu*>(child->object());
    const int at = menu ? static_cast<int>(openMenus().indexOf(const_cast<QMenu*>(menu))) : -1;
    return at >= 0 ? QAccessibleApplication::childCount() + at : QAccessibleApplication::indexOfChild(child);
}
