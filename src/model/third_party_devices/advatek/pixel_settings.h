#pragma once

// The pixel IC and its format: one group, settable as a whole.

#include <QString>

#include <cstdint>

namespace Advatek {

struct PixelSettings
{
    std::uint8_t icMode = 0;
    QString pixelIc = QStringLiteral("WS2812B");
    std::uint8_t fourthChannel = 0; // non-zero: four colour channels per pixel
    std::uint16_t icSetting = 1500;
    std::uint8_t sixteenBit = 0; // non-zero: two bytes per colour channel
    bool icFlagA = false;
    bool icFlagB = false;

    bool operator==(const PixelSettings&) const = default;
};

} // namespace Advatek
