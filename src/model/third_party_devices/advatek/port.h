#pragma once

// The settings of one output port. A default port (as made when a loaded
// port list grows) has an empty name and start universe 0.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Advatek {

// Colour components in output order.
enum PixelColour : std::uint8_t {
    Red = 0,
    Green = 1,
    Blue = 2,
    White = 3,
};

using ColourOrder = std::vector<std::uint8_t>;

struct Port
{
    QString portName;
    std::uint16_t pixelCount = 0xFFFF;
    std::uint16_t startUniverse = 0;
    std::uint16_t startChannel = 0;
    std::uint16_t nullPixels = 0;
    std::uint16_t portOption = 1;
    std::uint16_t groupSize = 1;
    ColourOrder portColourOrder{Red, Green, Blue};
    float brightness = 1.0f;
    bool portFlag = false;

    bool operator==(const Port&) const = default;
};

// Bytes of one pixel: 3 or 4 channels, doubled for two bytes per channel.
std::uint32_t bytesPerPixel(bool fourChannels, bool twoBytesPerChannel);

// One letter per entry: "R", "G", "B", "W"; any other entry gives "?" and is
// reported as "Unhandled PixelColour".
QString colourOrderText(const ColourOrder& order);
// 3 or 4 letters, each one of R, G, B, W in either case; nothing otherwise.
std::optional<ColourOrder> parseColourOrder(const QString& text);

} // namespace Advatek
