/*
 * Sets the left-band flag and brush together; with no VeskoStyle on the card or the application,
 * the band is plain red.
 */
#include "style/negative_band.h"

#include "style/card_style.h"
#include "style/vesko_style.h"

#include <QApplication>

void setNegativeLeftBand(CardStyle& card)
{
    const VeskoStyle* style = card.style ? card.style : qobject_cast<const VeskoStyle*>(QApplication::style());
    card.flags |= CardStyle::HasLeftBand;
    card.leftBandBrush = QBrush(style ? style->colour(VeskoStyle::Negative) : QColor(Qt::red));
}
