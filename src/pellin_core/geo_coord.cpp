#include "pellin_core/geo_coord.h"

#include <QString>

QString GeoCoord::toString(Axis axis) const
{
    QString hemisphere;
    if (axis == Latitude)
        hemisphere = negative == 1 ? QStringLiteral("S") : QStringLiteral("N");
    else
        hemisphere = negative == 1 ? QStringLiteral("W") : QStringLiteral("E");
    return QString::number(degrees) + QChar(0x00B0) + QLatin1Char(' ')
        + QString::number(minutes) + QChar(0x2032) + QLatin1Char(' ')
        + QString::number(seconds) + QChar(0x2033) + QLatin1Char(' ') + hemisphere;
}
