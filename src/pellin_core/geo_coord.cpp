/*
 * Turns a coordinate held as whole degrees, minutes and seconds into text or into a signed number;
 * both number forms add up the magnitude first and apply the hemisphere's sign last.
 */
#include "pellin_core/geo_coord.h"

#include "pellin_core/calendar_names.h"

#include <QLocale>
#include <QString>

QString GeoCoord::toString(Axis axis) const
{
    return toString(axis, QLocale::c());
}

QString GeoCoord::toString(Axis axis, const QLocale& locale) const
{
    QString hemisphere;
    if (axis == Latitude)
        hemisphere = negative == 1 ? QStringLiteral("S") : QStringLiteral("N");
    else
        hemisphere = negative == 1 ? QStringLiteral("W") : QStringLiteral("E");
    return Pellin::numberText(degrees, locale) + QChar(0x00B0) + QLatin1Char(' ')
        + Pellin::numberText(minutes, locale) + QChar(0x2032) + QLatin1Char(' ')
        + Pellin::numberText(seconds, locale) + QChar(0x2033) + QLatin1Char(' ') + hemisphere;
}

float GeoCoord::toDegrees() const
{
    const float value = float(degrees) + float(minutes) / 60.0f + float(seconds) / 3600.0f;
    return negative != 0 ? -value : value;
}

std::int32_t GeoCoord::toFixedDegrees() const
{
    // The parts are never negative, so integer division rounds down here.
    const std::int32_t value = std::int32_t(degrees) * 65536 + std::int32_t(minutes) * 65536 / 60
        + std::int32_t(seconds) * 65536 / 3600;
    // Negating after the rounding makes south mirror north exactly: 51° 30′ 26″ gives 3342336 +
    // 32768 + 473 = 3375577, or -3375577.
    return negative != 0 ? -value : value;
}
