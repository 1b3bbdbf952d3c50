#pragma once

// Conversions of output universes, project properties and controller
// universes of older projects: DALI patch entries of one slot, patch entries
// that overlap or overrun, the project's controller and option bits, and the
// output universes that old video and DMX controllers lacked.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

class LegacyStreamedData;

namespace LegacyUpgrade {

// Up to 392: every DALI interface gets a DALI universe (number: the
// interface id; owner: the controller that hosts it, directly or through a
// DALI unit, else -1) unless it has one, and its old patch moves there: the
// fixture at position n patches its first element at slot n. Up to 361 the
// patch records fixture elements kept go into their universes. Records
// naming fixtures or universes that are gone are skipped.
void addDaliUniverses(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy);

// Every version: below 390, and in 400 and 401, a DALI universe's patch
// entries take one slot each; then every universe drops the entries that
// overlap an earlier one or run past its slots. Only universes that change
// are edited.
void cleanUniversePatches(ArchiveVersion version, Archive::DatabaseId databaseId);

// Every version: a project controller that no longer exists becomes the
// first controller, or -1 without one; a plan-unit scheme of 0 becomes 1.
// Up to 464 and up to 607 option bits 0x20 and 0x80 are set; up to 303 the
// default layout gets ten times finer coordinates; up to 653 a fresh
// password register is drawn.
void fixupProjectProperties(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 271: a DMX controller (model type 2) and a video controller (type 5)
// with its output switched on get the output universe they lack (number 0
// and 1). Universe owners outside the controller range are ignored.
void addControllerUniverses(ArchiveVersion version, Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
