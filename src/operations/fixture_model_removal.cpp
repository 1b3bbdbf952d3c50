/*
 * Takes unused fixture models out of the project and puts them back. The two orphan functions ask
 * the usage tracker first and pass what is unused to removeFixtureModels, which itself does not
 * check for use. Removal and restoring mirror each other in three places: the archive, the usage
 * records and the reference count of the model file.
 */
#include "operations/fixture_model_removal.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture_model.h"
#include "operations/project_ids.h"

namespace TarnelOperations {

namespace {

// Adds or drops one reference to the model's file; a model without a resource key has nothing to
// count.
void countModelFile(const FixtureModel& model, bool add)
{
    const QUuid& key = model.getDefinitionResourceKey();
    if (key.isNull())
        return;
    if (TarnelProjectResourceManager* manager = TarnelProjectResourceManager::ensure())
        manager->resources().addReference(key, FixtureModelResourceType, add);
}

} // namespace

void removeFixtureModelIfOrphan(std::uint32_t modelId, FixtureModelUndo& undo)
{
    if (UsageTracker::isUsed(ProjectArrays::FixtureModel, modelId))
        return;
    // The mask needs room for the id's own bit: model 5 takes 6 bits.
    Pellin::Bitvector mask(static_cast<std::size_t>(modelId) + 1);
    mask.set(modelId);
    removeFixtureModels(mask, undo);
}

void removeOrphanFixtureModels(Pellin::Bitvector& models, FixtureModelUndo& undo)
{
    for (auto id = models.find_first(); id != Pellin::Bitvector::npos; id = models.find_next(id)) {
        // Clearing the current bit does not disturb the walk, since find_next looks past id.
        if (UsageTracker::isUsed(ProjectArrays::FixtureModel, static_cast<std::uint32_t>(id)))
            models.reset(id);
    }
    if (models.any())
        removeFixtureModels(models, undo);
}

void removeFixtureModels(const Pellin::Bitvector& models, FixtureModelUndo& undo)
{
    for (auto id = models.find_first(); id != Pellin::Bitvector::npos; id = models.find_next(id)) {
        // The handle keeps the object alive after it leaves the archive, so the model can still be
        // read below and goes into the undo list.
        Archive::PointerBase kept =
            Archive::getFromContext(ProjectArrays::FixtureModel, static_cast<Archive::ObjectId>(id));
        const Archive::ConstObjectPtr<FixtureModel> model(kept);
        if (!model)
            continue;
        UsageTracker::removeFixtureModel(*model);
        Archive::removeObject(ProjectArrays::FixtureModel, kept);
        countModelFile(*model, false);
        undo.push_back(std::move(kept));
    }
}

// Leaves no undo record, unlike removeFixtureModels.
bool releaseFixtureModel(std::uint32_t modelId)
{
    const Archive::ConstObjectPtr<FixtureModel> model(Archive::getFromContext(ProjectArrays::FixtureModel, modelId));
    if (!model)
        return false;
    UsageTracker::removeFixtureModel(*model);
    countModelFile(*model, false);
    return true;
}

void restoreFixtureModels(FixtureModelUndo& undo)
{
    for (const Archive::PointerBase& kept : undo) {
        const Archive::ConstObjectPtr<FixtureModel> model(kept);
        if (!model)
            continue;
        Archive::restoreObject(ProjectArrays::FixtureModel, kept, Archive::NO_ID);
        UsageTracker::addFixtureModel(*model);
        countModelFile(*model, true);
    }
    // A second call finds nothing, so usage and file references are not counted twice.
    undo.clear();
}

} // namespace TarnelOperations
