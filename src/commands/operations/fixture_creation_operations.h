#pragma once

// The operations the fixture-creating commands share: the settings a new
// fixture of a model starts from, the capacity a creation needs (fixtures,
// instances, elements and, for a model without one yet, its default group),
// taking created fixtures away again with every trace and bringing them back
// under their ids, and moving a fixture instance to another fixture. The
// checks run in the command's validity check and tell the user through the
// messages they are handed; the rest runs inside the command's edit
// transaction on the current project. Ids beyond their arrays, or naming an
// object of another class, are skipped.

#include "appengine/usage_tracker/patch_record_container.h"
#include "model/core/fixture_model_key.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/fixture_creation.h"
#include "operations/fixture_remover.h"
#include "operations/fixture_settings.h"

#include <cstdint>

class FixtureModel;
class PatchCache;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

namespace VeskoOperations {

using TarnelOperations::OperationMessages;

// What a creation made and, between its undo and the next redo, what the
// undo took away (the fixtures with their elements, instances, group places,
// scene values, timeline rows and the model's emptied default group).
struct FixtureCreationUndo
{
    TarnelOperations::CreatedFixtures created;
    TarnelOperations::FixtureRemover removed;
};

// The key, the project's model for it (none: 0xFFFFFFFF) and the output
// defaults of a new fixture of the model; whether the project has the model.
// The command adds the user name and number.
bool prepareFixtureCreation(const FixtureModelKey& key, TarnelOperations::FixtureSettings& settings);
// Fixtures, then instances, then count times the model's elements, then the
// model's default group when it has none yet; the first that does not fit
// tells the user and answers false.
bool canCreateFixtures(OperationMessages& messages, std::uint64_t count, const FixtureModel& model);

// Whether the fixture user-number pool holds `count` free numbers, counting
// `released` numbers the same edit frees first; otherwise the user is told
// how many are missing and the answer is false. Creation never makes fewer
// fixtures than asked.
bool checkFixtureNumbers(OperationMessages& messages, std::uint64_t count, std::uint64_t released = 0);

void undoFixtureCreation(FixtureCreationUndo& record, TimelineBuilder::Operations& operations);
void redoFixtureCreation(FixtureCreationUndo& record, TimelineBuilder::Operations& operations);

// The instance belongs to the fixture afterwards; an instance that already
// does, or an absent instance or fixture, changes nothing. A fixture of a
// model of another class gives the instance its model's plan shape.
void reassignFixtureInstance(std::uint32_t fixtureId, std::uint32_t instanceId);

// For a deletion of the instances: `fixtures` becomes the fixtures that would
// have no instance left (their instances all in the set), and those of them
// that still have patch move from it into `patched`. What stays in
// `fixtures` has neither instances nor patch afterwards.
void splitFixturesByPatch(const Pellin::Bitvector& instances, const PatchCache& patchCache, Pellin::Bitvector& patched,
                          Pellin::Bitvector& fixtures);

// The fixtures (2000 bits) a removal of these patch entries leaves with
// neither patch nor a placed instance: every element of the fixture that has
// patch in the cache is covered by the entries. A fixture keeping the patch of
// another element or patch point is not one of them.
Pellin::Bitvector fixturesLeftOrphaned(const PatchRecordContainer& records, const PatchCache& patchCache);

// The entries the fixture needs at the patch points and base addresses of
// `records` (their entries at offset 0 of a patch point): one per element of
// the fixture's current model that uses the patch point, at the base address
// plus the element's offset. `out` is emptied first.
void patchRecordsForFixture(PatchRecordContainer& out, const PatchRecordContainer& records, std::uint32_t fixtureId);

} // namespace VeskoOperations
