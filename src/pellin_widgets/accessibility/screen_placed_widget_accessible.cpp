/*
 * Gives a widget's place in the screen's pixels, and its state without the focus while a pop-up
 * elsewhere takes the keys. rect passes Qt's own rectangle from placeInQt through onScreen; inQt
 * leads a point the opposite way.
 */
#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

#include "pellin_widgets/accessibility/reader_focus.h"
#include "pellin_widgets/accessibility/screen_pixels.h"

#include <QWidget>

ScreenPlacedWidgetAccessible::ScreenPlacedWidgetAccessible(QWidget* widget, QAccessible::Role role, const QString& name)
    : ViewAccessible(widget, role, name)
{
}

bool ScreenPlacedWidgetAccessible::placesNeedScaling(const QWidget& widget)
{
    // The exact comparison holds because factorFor returns the literal 1.0 where nothing is to be
    // scaled.
    return ScreenPixels::factorFor(widget) != 1.0;
}

QAccessible::State ScreenPlacedWidgetAccessible::state() const
{
    // An interface can outlive its widget, so this comes before widget() is dereferenced below.
    if (!isValid())
        return invalidState();
    QAccessible::State state = QAccessibleWidget::state();
    if (state.focused && ReaderFocus::keysGoToAPopUpElsewhere(*widget()))
        state.focused = false;
    return state;
}

QRect ScreenPlacedWidgetAccessible::rect() const
{
    if (!isValid())
        return {};
    return onScreen(placeInQt());
}

QRect ScreenPlacedWidgetAccessible::placeInQt() const
{
    return QAccessibleWidget::rect();
}

QRect ScreenPlacedWidgetAccessible::onScreen(const QRect& global) const
{
    // A control not shown has no place, at any scale.
    if (global.isNull())
        return global;
    return ScreenPixels::toScreen(*widget(), global);
}

QPoint ScreenPlacedWidgetAccessible::inQt(const QPoint& pixel) const
{
    return ScreenPixels::fromScreen(*widget(), pixel);
}
