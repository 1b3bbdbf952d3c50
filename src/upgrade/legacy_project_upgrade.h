#pragma once

// The conversions of an older project, one pass in their fixed order over
// the database just loaded, inside the open's edit transaction: each acts
// only where the stored archive version says its old form can be present.
// Archive errors pass through (the open then fails and nothing is kept).

#include "archive/archive_error.h"
#include "upgrade/upgrade_versions.h"

#include <QStringList>

class LegacyStreamedData;

namespace LegacyUpgrade {

class PowerSupplyModels;

// The lines of what was repaired go to repairs.
void upgradeProject(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy,
                    const PowerSupplyModels& powerSupplies, QStringList& repairs);

} // namespace LegacyUpgrade
