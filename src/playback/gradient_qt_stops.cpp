#include "playback/gradient_qt_stops.h"

#include <algorithm>

bool qcolorLess(const QColor& a, const QColor& b)
{
    return static_cast<unsigned>(a.rgba()) < static_cast<unsigned>(b.rgba());
}

QGradientStops gradientToQtStops(const Gradient::Stops& stops)
{
    constexpr std::uint8_t colourBits = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue | RGBData::MaskAlpha;
    QGradientStops result;
    result.reserve(static_cast<qsizetype>(stops.size()));
    for (const Gradient::Stop& stop : stops) {
        const RGBData& c = stop.second;
        QColor colour;
        if ((c.mask & colourBits) == colourBits)
            colour = QColor::fromRgba64(static_cast<quint16>(c.red * 257), static_cast<quint16>(c.green * 257),
                                        static_cast<quint16>(c.blue * 257), static_cast<quint16>(c.alpha * 257));
        result.append(QGradientStop(stop.first, colour));
    }
    return result;
}

Gradient::Stops gradientFromQtStops(const QGradientStops& stops)
{
    Gradient::Stops result;
    for (const QGradientStop& stop : stops) {
        RGBData c;
        c.temperature = 128;
        if (stop.second.isValid()) {
            c.red = static_cast<std::uint8_t>(std::min(stop.second.red(), 255));
            c.green = static_cast<std::uint8_t>(std::min(stop.second.green(), 255));
            c.blue = static_cast<std::uint8_t>(std::min(stop.second.blue(), 255));
            c.alpha = static_cast<std::uint8_t>(std::min(stop.second.alpha(), 255));
            c.mask = RGBData::MaskAll;
        } else {
            c.red = c.green = c.blue = 0;
            c.alpha = 255;
            c.mask = RGBData::MaskAlpha | RGBData::MaskTemperature;
        }
        result.insert(Gradient::Stop(stop.first, c));
    }
    return result;
}
