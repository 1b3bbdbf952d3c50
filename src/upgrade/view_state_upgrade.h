#pragma once

// Conversions of the editors' view states of older projects: the single
// user-interface state of the oldest projects split into the per-view
// states, the colour palette reset, and the tabs and plan transforms of
// objects that no longer exist dropped.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

namespace LegacyUpgrade {

// Up to 66 the user-interface state becomes the view states and goes; up to
// 550 the colour state gets the default palette and loses its stored colours.
void splitViewStates(ArchiveVersion version, Archive::DatabaseId databaseId);

// Every version: the layout, DALI, pixel-matrix, timeline, interface and
// trigger views forget the tabs (and transforms) of layouts, DALI
// interfaces, pixel matrices, timelines, interface configurations and
// trigger scripts that are gone; up to 199 the timeline view drops its
// values 5. Only states that change are edited.
void pruneViewStates(ArchiveVersion version, Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
