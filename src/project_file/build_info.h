#pragma once

// When and from which source the running program was built, as texts: the
// About page shows them, saved projects record the revision and the date.
// Fixed by the build system when the build folder is configured, so a cached
// object never carries another build's values.

#include "pellin_core/software_version.h"

#include <QString>

namespace BuildInfo {

// "Dec 18 2026": three-letter English month, the day padded with a blank to two, the year.
QString date();
// "hh:mm:ss".
QString time();
// The source revision as a 7-digit hexadecimal commit id; "0000000" when the
// program was not built from a git checkout.
QString commit();
// The running program's own version.
inline constexpr SoftwareVersion version = SoftwareVersion::program();

} // namespace BuildInfo
