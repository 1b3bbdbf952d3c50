#pragma once

// Conversions of the editors' view states of older projects: the single
// user-interface state of the oldest projects split into the per-view
// states, the colour palette reset, and the tabs and plan transforms of
// objects that no longer exist dropped.

#include "archive/object_base.h"
#include "pellin_core/id_set.h"
#include "upgrade/upgrade_versions.h"

namespace LegacyUpgrade {

// Up to 66 the user-interface state becomes the view states and goes; up to
// 550 the colour state gets the default palette and loses its stored colours.
void splitViewStates(ArchiveVersion version, Archive::DatabaseId databaseId);

// Every version: the layout, DALI, pixel-matrix, timeline, interface and
// trigger views forget the tabs (and transforms) of layouts, DALI
// interfaces, pixel matrices, timelines, interface configurations and
// trigger scripts that are gone; up to 199 the timeline view drops its
// values 5; up to 299 the plan transforms of layouts that no controller
// shows (the set taken before the layouts changed) follow the ten times
// finer layout; up to 267 the interface manager's new-interface record is
// stored again as its setter keeps it. Only states that change are edited.
void pruneViewStates(ArchiveVersion version, Archive::DatabaseId databaseId, const Pellin::Bitvector& shownLayouts);

} // namespace LegacyUpgrade
