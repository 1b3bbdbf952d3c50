#pragma once

// What a reader of the screen hears of a plain container (a page, a row of
// fields, a stack of pages): the widget's own interface, except that it
// reports the focus only while it holds the keyboard focus itself. Qt's
// interface asks QWidget::hasFocus(), which is also true of a container
// whose focus proxy leads to the focused field, so a page and the row
// holding a field were reported focused beside the field (a reader found
// several objects focused at once). The factory gives this interface to
// widgets of no more particular class than QWidget, to stacks of pages and
// to rows of dialog buttons. Like Qt's own controls, a container is placed
// in the screen's pixels (see ScreenPlacedWidgetAccessible).

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

class QObject;

class FocusHolderAccessible : public ScreenPlacedWidgetAccessible
{
public:
    FocusHolderAccessible(QWidget* widget, QAccessible::Role role);

    // The factory to install on QAccessible: this interface for a plain
    // QWidget, a QStackedWidget or a QDialogButtonBox, null for anything
    // else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QAccessible::State state() const override;
};
