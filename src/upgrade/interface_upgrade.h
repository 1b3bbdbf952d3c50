#pragma once

// Conversions of touch-interface configurations of older projects: the page
// switchers a configuration lists, and its font slots.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

namespace LegacyUpgrade {

// Below 54 and from 60 to 62: a configuration forgets the page switchers
// that are gone or belong to another configuration; up to 13 its own
// switchers are numbered 1, 2, 3 ... in id order.
void fixupPageSwitchers(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 127: a configuration's empty font slots are freed; up to 120 a font
// named "Default" in slot 0 goes from the project and its slot is freed.
void fixupInterfaceFonts(ArchiveVersion version, Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
