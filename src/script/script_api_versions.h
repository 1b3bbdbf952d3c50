#pragma once

// The versions of the controller script interface as the user picks them:
// the current one and the display name of each.

#include <QString>

namespace ScriptApi {

// The newest version; registerFunctions installs it for any higher number.
inline constexpr unsigned short currentVersion = 12;

unsigned short currentApiVersion();
// "Legacy", "1.0" ... "11.0", "12.0 (latest)"; empty for any other number.
// Translated once, on first use.
QString apiVersionName(unsigned short version);

// The last version of a function or constant group that stays in every
// version from its first one on.
inline constexpr unsigned short allVersions = 0xFFFF;

} // namespace ScriptApi
