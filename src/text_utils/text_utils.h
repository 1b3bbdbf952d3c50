#pragma once

// The texts the user sees for engine values: names of log categories and
// levels, and (as the display-text layer grows) display names of objects.
// Translated in the context "TextUtils".

#include "archive/archive_error.h"

#include <QString>

#include <cstdint>

class TriggerScript;

namespace TextUtils {

// 0 "System" .. 7 "DALI"; empty for any other value.
QString logCategoryName(std::uint32_t category);
// 0 "Critical" .. 5 "Debug"; empty for any other value.
QString logLevelName(std::uint32_t level);

// The trigger script's own name, else "Trigger Script %1" with its number.
QString triggerScriptName(const TriggerScript& script);
// The same for the script of that id in the database (0: the current one);
// empty for id -1 and for an id that names no trigger script.
QString triggerScriptName(std::uint32_t scriptId, Archive::DatabaseId databaseId = 0);

} // namespace TextUtils
