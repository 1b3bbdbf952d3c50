#pragma once

#include <cstdint>

class QLocale;
class QString;

// One geographic coordinate, latitude or longitude, in whole degrees, minutes
// and seconds. The hemisphere byte is 0 for north or east and any other value
// for south or west (1 as written); 255 marks a coordinate that was never set.
struct GeoCoord
{
    enum Axis : std::uint8_t {
        Longitude = 0,
        Latitude = 1,
    };

    // The hemisphere byte of a coordinate nobody has set, which a default one
    // is: an unset location must not read as 0 degrees north or east.
    static constexpr std::uint8_t UnsetHemisphere = 255;

    std::uint8_t negative = UnsetHemisphere;
    std::uint8_t degrees = 0;
    std::uint8_t minutes = 0;
    std::uint8_t seconds = 0;

    // For example 51° 30′ 26″ N: the form a stored or logged text keeps.
    QString toString(Axis axis) const;
    // As a user reads it, in the digits `locale` writes numbers in
    // (۵۱° ۳۰′ ۲۶″ N), as the rest of the program's texts are.
    QString toString(Axis axis, const QLocale& locale) const;

    // Signed decimal degrees in single precision: degrees + minutes / 60 +
    // seconds / 3600, negated for south or west.
    float toDegrees() const;
    // Signed degrees in 16.16 fixed point, each part rounded down on its own:
    // degrees x 65536 + floor(minutes x 65536 / 60) + floor(seconds x 65536 / 3600).
    std::int32_t toFixedDegrees() const;

    bool operator==(const GeoCoord& other) const = default;
};
