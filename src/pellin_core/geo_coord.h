#pragma once

#include <cstdint>

class QString;

// One geographic coordinate, latitude or longitude, in whole degrees, minutes
// and seconds. The hemisphere byte is 1 for south or west, 0 for north or east.
struct GeoCoord
{
    enum Axis : std::uint8_t {
        Longitude = 0,
        Latitude = 1,
    };

    std::uint8_t negative = 0;
    std::uint8_t degrees = 0;
    std::uint8_t minutes = 0;
    std::uint8_t seconds = 0;

    // For example 51° 30′ 26″ N.
    QString toString(Axis axis) const;

    bool operator==(const GeoCoord& other) const = default;
};
