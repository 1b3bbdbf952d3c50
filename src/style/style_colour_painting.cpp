// The icon and painting helpers (icons.h, shared_painting.h) that read the
// application style's own colours. They are made here, above VeskoStyle, so
// that the helpers VeskoStyle itself draws with do not depend on it.

#include "style/icons.h"
#include "style/shared_painting.h"
#include "style/vesko_style.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

namespace Icons {

QPixmap colourSwatchPixmap(const VeskoStyle* style, const QColor& colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor outline = style ? style->stylePalette().color(QPalette::WindowText) : QColor();
    QPen pen(outline, 1);
    pen.setCosmetic(true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(outline.isValid() ? pen : QPen(Qt::NoPen));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(pixmap.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 50, 50, Qt::RelativeSize);
    return pixmap;
}

QIcon colourSwatchIcon(const VeskoStyle* style, const QColor& colour, int size)
{
    QIcon icon;
    icon.addPixmap(colourSwatchPixmap(style, colour, size), QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace Icons

QBrush stateBandBrush(const VeskoStyle* style, int state, double ratio)
{
    const QPalette application;
    const QColor positive = style ? style->colour(VeskoStyle::Positive) : QColor();
    switch (state) {
    case 1:
        return QBrush(positive);
    case 2:
        return stripedBrush(8, positive, application.color(QPalette::AlternateBase), ratio);
    case 3:
        return stripedBrush(8, application.color(QPalette::Text), application.color(QPalette::AlternateBase), ratio);
    default:
        return QBrush(Qt::NoBrush);
    }
}
