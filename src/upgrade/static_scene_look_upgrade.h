#pragma once

// The looks of static scenes and cues of older projects: values of fixture
// elements that are gone are dropped, colour-component values of models with
// hue tables release at once, as those models always did, and element row
// keys get their fixture's element byte.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

namespace LegacyUpgrade {

// Up to 261: every static scene's look loses the values of elements that no
// longer exist; a value of a colour-component function (kind 0x80) on an
// element whose fixture model has hue tables, other than a release, gets
// the snap-release flag. Whole-scene references stay. Only looks that change
// are stored.
void checkStaticSceneLooks(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 149: the fixture-element row keys of the looks of static scenes and
// of every cue of every cuelist carry their fixture's element byte. Only
// looks that held such keys are stored.
void rekeySceneAndCueLooks(ArchiveVersion version, Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
