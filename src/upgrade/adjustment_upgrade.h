#pragma once

// The output adjustments of older projects: up to 171 a video controller kept
// its adjustments as records of its own; they become adjustment objects. An
// adjustment whose target was stored in the older two-value form gets the
// target those values select.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

class LegacyStreamedData;

namespace LegacyUpgrade {

// Up to 171: one adjustment per record a controller kept (numbered after the
// record's key, counting from 1, on that controller). Every version: the
// adjustments the loader marked get their indexed target over their size.
void addLegacyAdjustments(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy);

} // namespace LegacyUpgrade
