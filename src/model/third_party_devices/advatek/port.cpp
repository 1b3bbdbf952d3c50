/*
 * Gives the size of a pixel in bytes and converts colour orders to and from letters. The
 * conversions undo each other for orders of 3 or 4 known colours; the "?" that stands for an
 * unknown entry is refused when parsed back.
 */
#include "model/third_party_devices/advatek/port.h"

#include "pellin_core/diagnostics.h"

namespace Advatek {
namespace {

const char* const SourcePath = "third_party_devices/advatek/advatek_config";

} // namespace

std::uint32_t bytesPerPixel(bool fourChannels, bool twoBytesPerChannel)
{
    const std::uint32_t channels = fourChannels ? 4 : 3;
    // The result is 3, 4, 6 or 8.
    return twoBytesPerChannel ? channels * 2 : channels;
}

QString colourOrderText(const ColourOrder& order)
{
    QString text;
    for (const std::uint8_t entry : order) {
        switch (entry) {
        case Red:
            text += QLatin1Char('R');
            break;
        case Green:
            text += QLatin1Char('G');
            break;
        case Blue:
            text += QLatin1Char('B');
            break;
        case White:
            text += QLatin1Char('W');
            break;
        default:
            // An unknown entry is reported yet still gets a character, so the text stays as long
            // as the order.
            reportError("Unhandled PixelColour", __LINE__, SourcePath);
            text += QLatin1Char('?');
            break;
        }
    }
    return text;
}

std::optional<ColourOrder> parseColourOrder(const QString& text)
{
    if (text.size() != 3 && text.size() != 4)
        return std::nullopt;
    ColourOrder order;
    for (const QChar c : text) {
        switch (c.toUpper().unicode()) {
        case 'R':
            order.push_back(Red);
            break;
        case 'G':
            order.push_back(Green);
            break;
        case 'B':
            order.push_back(Blue);
            break;
        case 'W':
            order.push_back(White);
            break;
        default:
            return std::nullopt;
        }
    }
    // Repeated letters are accepted: "grb" gives 1, 0, 2 and "RRR" gives 0, 0, 0.
    return order;
}

} // namespace Advatek
