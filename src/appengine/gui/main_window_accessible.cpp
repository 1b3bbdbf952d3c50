/*
 * Supplies the accessible interface for a VeskoGui and returns null for any other class name or
 * object, so that the factory claims nothing else.
 */
#include "appengine/gui/main_window_accessible.h"

#include "appengine/gui/vesko_gui.h"

MainWindowAccessible::MainWindowAccessible(QWidget* window)
    : WindowAccessible(window, QAccessible::Window)
{
}

QAccessibleInterface* MainWindowAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("VeskoGui"))
        return nullptr;
    auto* window = qobject_cast<VeskoGui*>(object);
    return window ? new MainWindowAccessible(window) : nullptr;
}
