#pragma once

// The looks of static scenes of older projects: values of fixture elements
// that are gone are dropped, and colour-component values of models with hue
// tables release at once, as those models always did.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

namespace LegacyUpgrade {

// Up to 261: every static scene's look loses the values of elements that no
// longer exist; a value of a colour-component function (kind 0x80) on an
// element whose fixture model has hue tables, other than a release, gets
// the snap-release flag. Whole-scene references stay. Only looks that change
// are stored.
void checkStaticSceneLooks(ArchiveVersion version, Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
