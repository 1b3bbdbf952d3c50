/*
 * Adds fixture samplers to the project and takes them out in batches. A deletion hands its objects
 * to the caller in a vector, and the restoring call consumes that vector.
 */
#include "operations/fixture_sampler_operations.h"

#include "archive/access.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture_sampler.h"

#include <memory>

namespace TarnelOperations {

void createFixtureSampler(std::uint32_t id)
{
    // The id goes in preset, so the sampler gets the caller's id instead of one chosen by the
    // archive.
    Archive::ObjectId objectId = id;
    Archive::addObject(ProjectArrays::FixtureSampler, objectId,
                       Archive::PointerBase(std::make_shared<FixtureSampler>()));
}

std::vector<Archive::PointerBase> deleteFixtureSamplers(const Pellin::Bitvector& samplers,
                                                        const std::function<void(std::uint32_t)>& dropCached)
{
    std::vector<Archive::PointerBase> removed;
    for (auto id = samplers.find_first(); id != Pellin::Bitvector::npos; id = samplers.find_next(id)) {
        Archive::PointerBase kept =
            Archive::getFromContext(ProjectArrays::FixtureSampler, static_cast<Archive::ObjectId>(id));
        // An id of the mask that has no sampler is skipped: it is neither kept for undo nor
        // reported to dropCached.
        if (!Archive::ConstObjectPtr<FixtureSampler>(kept))
            continue;
        Archive::removeObject(ProjectArrays::FixtureSampler, kept);
        removed.push_back(std::move(kept));
        if (dropCached)
            dropCached(static_cast<std::uint32_t>(id));
    }
    return removed;
}

void restoreFixtureSamplers(std::vector<Archive::PointerBase>& removed)
{
    for (const Archive::PointerBase& kept : removed)
        Archive::restoreObject(ProjectArrays::FixtureSampler, kept, Archive::NO_ID);
    removed.clear();
}

} // namespace TarnelOperations
