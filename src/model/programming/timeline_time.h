#pragma once

// Timeline times are milliseconds that fall on whole hundredths of a second.

#include <cstdint>

namespace TimelineTime {

constexpr std::int32_t roundDownToHundredth(std::int32_t time) { return time / 10 * 10; }

} // namespace TimelineTime
