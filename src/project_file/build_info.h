#pragma once

// Which program was built, when and from which source: the About page shows
// them, saved projects record the revision and the date, the release notices
// compare against the version. Fixed by the build system when the build
// folder is configured (the revision from git, the date and time from
// SOURCE_DATE_EPOCH when it is set), so a cached object never carries another
// build's values.

#include "pellin_core/software_version.h"

#include <QString>

namespace BuildInfo {

// The running program's own version.
constexpr SoftwareVersion version = SoftwareVersion::program();
// "Dec 18 2026": three-letter English month, the day padded with a blank to two, the year.
QString buildDate();
// "hh:mm:ss".
QString buildTime();
// The source revision as a 7-digit hexadecimal commit id; "0000000" when the
// program was not built from a git checkout.
QString commit();

} // namespace BuildInfo
