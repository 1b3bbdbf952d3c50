#pragma once

// Conversions of the oldest geometry and device data: KiNET power supplies
// (user numbers, model data from the retired type index), plan layouts that
// become spaces with ten times finer coordinates, pixel matrices outside the
// pixel-matrix group, a scene for every space and closed space outlines.

#include "archive/object_base.h"
#include "pellin_core/id_set.h"
#include "upgrade/upgrade_versions.h"

#include <QString>

#include <optional>

class LegacyStreamedData;

namespace LegacyUpgrade {

// The power-supply library as the conversion needs it: the model identifier
// of a model name, none when the library does not know it. Names are
// compared as `normalisedPowerSupplyName` gives them.
class PowerSupplyModels
{
public:
    virtual ~PowerSupplyModels() = default;
    virtual std::optional<QString> modelIdentifier(const QString& modelName) const = 0;
};

// Lower case, every character outside a-z and 0-9 dropped.
QString normalisedPowerSupplyName(const QString& name);

// Up to 299: the layouts that a video controller (model types 4 and 5)
// shows; they keep their coordinates and get no space. The set is sized by
// the layout array.
Pellin::Bitvector controllerLayouts(ArchiveVersion version, Archive::DatabaseId databaseId);

// User numbers for supplies of archives up to 33; up to 100 the model data
// of the retired type index the loader kept (an index past the table: no
// outputs, protocol 2, not chromatic).
void fixupPowerSupplies(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy,
                        const PowerSupplyModels& models);

// Up to 299: every layout not in `controllerLayouts` is scaled by 10 and gets
// a space of its own under its id, outlined by the scaled size. From 300 to
// 308: pixel matrices that the pixel-matrix group (group 2) does not hold go,
// with their samplers, and spaces lose a sampler that is gone.
void fixupLayouts(ArchiveVersion version, Archive::DatabaseId databaseId, const Pellin::Bitvector& controllerLayouts);

// Up to 356: every space gets a scene of its own (type 3) playing a new
// static scene.
void addSpaceScenes(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 430: an outline whose last point is not its first is closed.
void closeSpaceOutlines(ArchiveVersion version, Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
