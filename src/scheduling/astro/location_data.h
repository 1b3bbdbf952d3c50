#pragma once

// The project's location: latitude and longitude, the standard offset from UTC
// with the zone's name, and the daylight-saving rules. The sun computations
// and the project's own time zone are worked out from it.

#include "archive/record_code.h"
#include "pellin_core/daylight_saving_rule.h"
#include "pellin_core/geo_coord.h"

#include <QString>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// The time zone of a location: the offset in minutes (0x7FFFFFFF for none) and
// the daylight-saving rules.
struct TimeZoneData
{
    std::int32_t offset = 0x7FFFFFFF;
    DaylightSavingRule daylightSavingStart;
    DaylightSavingRule daylightSavingEnd;
};

// Stream form: the latitude and the longitude as four uint8 each, int16 offset
// in minutes, string time-zone name, each daylight-saving rule as four uint8
// and a uint16, bool; the owner frames it with tag 378.
class LocationData
{
public:
    ARCHIVE_RECORD_CODE(LocationData, 378)

    // A hemisphere byte of 255 marks a coordinate that was never set.
    static constexpr std::uint8_t UnsetHemisphere = GeoCoord::UnsetHemisphere;

    // Both coordinates start unset, as a default GeoCoord is.
    LocationData() = default;

    // No time zone (offset 0x7FFFFFFF, both rules zero) while the latitude or
    // the longitude is unset.
    TimeZoneData getTimeZoneData() const;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // Every field counts: the coordinate bytes, the offset, the zone name, each
    // byte and the minutes of both rules, and the trailing flag.
    bool operator==(const LocationData&) const = default;

    GeoCoord latitude;
    GeoCoord longitude;
    std::int16_t gmtOffset = 0;
    QString timeZoneName;
    DaylightSavingRule daylightSavingStart;
    DaylightSavingRule daylightSavingEnd;
    bool flag = false;
};

