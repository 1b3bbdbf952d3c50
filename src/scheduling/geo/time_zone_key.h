#pragma once

// Names one entry of the time-zone list: a standard offset from UTC and a
// daylight-saving rule name, ordered by offset, then by name.

#include <QString>

#include <cstdint>
#include <tuple>

namespace Scheduling::Geo {

struct TimeZoneKey
{
    std::int32_t offsetMinutes = 0;
    QString ruleName;

    bool operator==(const TimeZoneKey& other) const = default;
    bool operator<(const TimeZoneKey& other) const
    {
        return std::tie(offsetMinutes, ruleName) < std::tie(other.offsetMinutes, other.ruleName);
    }
};

} // namespace Scheduling::Geo
