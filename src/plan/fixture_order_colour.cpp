#include "plan/fixture_order_colour.h"

#include "style/vesko_style.h"

#include <QApplication>
#include <QPalette>

// Overlay items take the accent of success from the application's style.
QColor fixtureOrderColour()
{
    if (const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style()))
        return style->colour(VeskoStyle::Positive);
    return QApplication::palette().color(QPalette::Highlight);
}
