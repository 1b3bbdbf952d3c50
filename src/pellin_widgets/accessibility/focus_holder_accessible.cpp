#include "pellin_widgets/accessibility/focus_holder_accessible.h"
#include "pellin_widgets/accessibility/reader_focus.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QStackedWidget>

FocusHolderAccessible::FocusHolderAccessible(QWidget* widget, QAccessible::Role role)
    : ScreenPlacedWidgetAccessible(widget, role)
{
}

QAccessibleInterface* FocusHolderAccessible::create(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The class names are those the factory is asked for while Qt walks up
    // the widget's classes: a class with an interface of its own (a field,
    // a button, a view) is answered before its walk reaches these.
    if (className == QLatin1String("QStackedWidget") && qobject_cast<QStackedWidget*>(widget))
        return new FocusHolderAccessible(widget, QAccessible::LayeredPane);
    if (className == QLatin1String("QDialogButtonBox") && qobject_cast<QDialogButtonBox*>(widget))
        return new FocusHolderAccessible(widget, QAccessible::Grouping);
    if (className == QLatin1String("QWidget"))
        return new FocusHolderAccessible(widget, QAccessible::Client);
    return nullptr;
}

QAccessible::State FocusHolderAccessible::state() const
{
    if (!isValid())
        return invalidState();
    QAccessible::State state = ScreenPlacedWidgetAccessible::state();
    state.focused = QApplication::focusWidget() == widget() && !ReaderFocus::keysGoToAPopUpElsewhere(*widget());
    return state;
}
