/*
 * Weighs a widget's own focus against the pop-up open when asked.
 */
#include "pellin_widgets/accessibility/reader_focus.h"

#include <QApplication>
#include <QWidget>

bool ReaderFocus::keysGoToAPopUpElsewhere(const QWidget& widget)
{
    const QWidget* popup = QApplication::activePopupWidget();
    // isAncestorOf is false for a widget and itself, so the pop-up needs the comparison before it.
    return popup && popup != &widget && !popup->isAncestorOf(&widget);
}

bool ReaderFocus::hasFocus(const QWidget& widget)
{
    return widget.hasFocus() && !keysGoToAPopUpElsewhere(widget);
}
