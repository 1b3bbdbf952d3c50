#pragma once

// Patch entries as the patch cache and the commands hold them, written to
// and taken off the universes they name: the fixture entries of a container
// become the universes' patch records (entries of a video controller's
// pixel containers are not fixture patch and are passed over). Inside the
// caller's edit transaction; the rebuild work goes into the caller's map.

#include "model/programming/timeline_build_keys.h"
#include "operations/patch_operations.h"

class Fixture;
class FixtureModel;
class PatchRecordContainer;

namespace VeskoOperations {

// The fixture entries of the container, in its order.
TarnelOperations::FixturePatch fixturePatchOf(const PatchRecordContainer& records);
void patchEntries(const PatchRecordContainer& records, TimelineBuilder::Operations& operations);
void unpatchEntries(const PatchRecordContainer& records, TimelineBuilder::Operations& operations);

// The entries the fixture needs, laid out by the given model, at the patch
// points and base addresses where the records' patch points begin (their
// entries at offset 0). `out` is emptied first.
void patchEntriesForModel(PatchRecordContainer& out, const PatchRecordContainer& records, const Fixture& fixture,
                          const FixtureModel& model);

} // namespace VeskoOperations
