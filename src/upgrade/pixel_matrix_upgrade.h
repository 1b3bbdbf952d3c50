#pragma once

// Conversions of pixel matrices of older projects: entries of fixtures and
// elements that are gone, and the derived cell lists every matrix rebuilds
// once the conversions before it have changed fixtures and elements.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

namespace LegacyUpgrade {

// Up to 273: entries whose fixture is gone, or whose element is gone or
// belongs to another fixture, leave their pixel matrix. Only matrices that
// lose entries are edited.
void removeStalePixelMatrixEntries(ArchiveVersion version, Archive::DatabaseId databaseId);

// Every version: every pixel matrix rebuilds its cells from the project as
// it now stands.
void rebuildPixelMatrixCells(Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
