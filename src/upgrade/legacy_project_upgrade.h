#pragma once

// The conversions of an older project, one pass in their fixed order over
// the database just loaded, inside the open's edit transaction: each acts
// only where the stored archive version says its old form can be present.
// Archive errors pass through (the open then fails and nothing is kept).

#include "archive/archive_error.h"
#include "upgrade/model_upgrade.h"
#include "upgrade/upgrade_versions.h"

#include <QString>
#include <QStringList>

#include <functional>

class LegacyStreamedData;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

namespace LegacyUpgrade {

class PowerSupplyModels;

// Told the number of each step just before it runs (steps are numbered in
// the order of the pass, with gaps for conversions the pass does not hold).
using StepObserver = std::function<void(int step)>;

// The working folder holds the project's files (the resource files of the
// oldest projects move there into the resource store). The lines of what was
// repaired go to repairs. Fixture models take their manufacturer's name
// from `manufacturerNames` (the fixture library's). What the user must be
// told goes to `messages` (the application's message box; a tool passes the
// log bus).
void upgradeProject(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy,
                    const QString& workingFolder, const PowerSupplyModels& powerSupplies,
                    TarnelOperations::OperationMessages& messages, QStringList& repairs,
                    const StepObserver& observer = StepObserver(),
                    const ManufacturerNames& manufacturerNames = ManufacturerNames());

} // namespace LegacyUpgrade
