#pragma once

// The texts the user sees for engine values: names of log categories and
// levels, and (as the display-text layer grows) display names of objects.
// Translated in the context "TextUtils".

#include <QString>

#include <cstdint>

namespace TextUtils {

// 0 "System" .. 7 "DALI"; empty for any other value.
QString logCategoryName(std::uint32_t category);
// 0 "Critical" .. 5 "Debug"; empty for any other value.
QString logLevelName(std::uint32_t level);

} // namespace TextUtils
