#pragma once

// What the display shows of one parameter of a fixture element: the name of
// the range its value is in (and, on wheels, the neighbouring slot), the
// position as a percentage and the range's mode flags.

#include <QString>

#include <cstdint>

namespace PlaybackAPI {

struct ParameterInfo
{
    static constexpr std::int32_t NoValue = 0x7FFFFFFF;
    static constexpr std::int32_t Hundred = 6553600; // 100 % in 16.16

    QString name;
    std::int32_t percentage = 0; // 16.16, NoValue for none
    std::uint16_t rangeFlags = 0;
    QString secondName;
    std::int32_t splitValue = 0;
};

} // namespace PlaybackAPI
