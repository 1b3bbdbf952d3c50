#include "programming/presets/white_preset.h"

#include "model/programming/colour_parameters.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QColor WhitePreset::whiteColour(int i, int d)
{
    const int red = i * (d >= 128 ? 510 - 2 * d : 255) / 255;
    const int green = i * (d >= 128 ? 383 - d : d + 128) / 255;
    const int blue = i * (d >= 128 ? 255 : 2 * d) / 255;
    if (std::max({red, green, blue}) > 255 || std::min({red, green, blue}) < 0)
        return {};
    return QColor::fromRgba64(static_cast<quint16>(red * 257), static_cast<quint16>(green * 257),
                              static_cast<quint16>(blue * 257));
}

QPixmap WhitePreset::preview(const ColourParameters& parameters, int width, int height)
{
    QPixmap pixmap(std::max(width, 0), std::max(height, 0));
    pixmap.fill(Qt::transparent);
    if (pixmap.isNull())
        return pixmap;
    const RGBData& colour = parameters.colour;
    const int m = std::max({colour.red, colour.green, colour.blue});
    const int level = static_cast<int>(std::round(m * 65536.0 / 255.0));
    const int intensity = level * 255 / 65536;
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    const QColor white = whiteColour(intensity, colour.temperature);
    painter.setBrush(white.isValid() ? white : QColor(Qt::transparent));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width - 2, height - 2)));
    return pixmap;
}
