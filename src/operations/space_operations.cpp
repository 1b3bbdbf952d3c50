/*
 * Creates and deletes spaces, moves them and the objects placed in them, and answers questions
 * about the space tree. Creation, deletion and relocation edit archive objects and report the same
 * change to the usage tracker, while the position swaps leave it alone. Deletion and collection
 * add timeline rebuild work to the caller's operations; only the single-space rebuild queues its
 * own. The tree questions walk outwards from a space with SpaceAncestorIterator.
 */
#include "operations/space_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "interactions/interaction_property_library.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_arrays.h"
#include "model/core/schedule_view_state.h"
#include "model/core/space.h"
#include "model/core/space_ancestor_iterator.h"
#include "model/core/view_state_ids.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"
#include "operations/fixture_sampler_operations.h"
#include "operations/interaction_endpoint_cleanup.h"
#include "operations/pixel_matrix_removal.h"
#include "operations/project_ids.h"
#include "operations/row_keys.h"
#include "operations/timeline_element_operations.h"
#include "programming/timeline_builder.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace TarnelOperations {

namespace {

// Removal and rebuild collection both build their row key from this kind, so the two address the
// same timeline rows.
constexpr std::uint8_t SpaceRowKind = 22;

// Exchanges each object's position with the map's; its space stays.
template <class T>
void swapPositions(PositionMap& positions, const SpaceLocation& (T::*get)() const,
                   void (T::*set)(const SpaceLocation&))
{
    // The whole location is copied, its position exchanged and the copy written back, so the space
    // id passes through unchanged. With {7: (2, 3)} and object 7 at (5, 1), the object ends at (2,
    // 3) and the map holds (5, 1). An entry whose object is missing keeps its value.
    for (auto& [id, point] : positions) {
        const auto object = Archive::editObject<T>(static_cast<Archive::ObjectId>(id));
        if (!object)
            continue;
        SpaceLocation location = ((*object).*get)();
        std::swap(location.position, point);
        ((*object).*set)(location);
    }
}

// NoSpace stands both for a space without a parent and for one that is not found, so callers
// cannot tell the two apart.
std::uint32_t parentOf(std::uint32_t spaceId)
{
    const auto space = Archive::findObject<Space>(static_cast<Archive::ObjectId>(spaceId));
    return space ? space->getLocation().spaceId : NoSpace;
}

// The space and its ancestors, innermost first.
std::vector<std::uint32_t> ancestorChain(std::uint32_t spaceId)
{
    std::vector<std::uint32_t> chain;
    for (SpaceAncestorIterator it(spaceId); it; ++it)
        chain.push_back(it.spaceId());
    return chain;
}

void forgetSpaceInSettings(std::uint32_t spaceId)
{
    if (const auto settings = Archive::editObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId))
        settings->clearSpaceReferences(static_cast<std::int32_t>(spaceId));
    const Archive::ConstObjectPtr<ScheduleViewState> view(
        Archive::getFromContext(ViewStateIds::ArrayId, ViewStateIds::ScheduleView));
    // The view state is opened for editing only when it lists the space as visible; otherwise it
    // takes no part in the edit.
    if (view && view->isSpaceVisible(spaceId)) {
        Archive::ObjectPtr<ScheduleViewState> edited(Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::ScheduleView));
        edited->setSpaceVisible(spaceId, false);
    }
}

} // namespace

std::uint32_t createSpace(const QPointF& position, const QPolygonF& outline, std::uint32_t parentId)
{
    auto space = std::make_shared<Space>();
    space->setUserNumber(UsageTracker::allocateUserNumber(ProjectArrays::Space));
    space->setLocation(SpaceLocation{parentId, position});
    setSpaceOutline(*space, outline);
    Archive::ObjectId spaceId = Archive::INVALID_OBJECT;
    // The id exists only once the object is added, so the space goes in before its sampler id is
    // known; that is stored through a second edit below.
    Archive::addObject(ProjectArrays::Space, spaceId, Archive::PointerBase(space));
    UsageTracker::addSpace(*space);

    // The matrix and the sampler of the space share one id, which the space keeps.
    Archive::ObjectId matrixId = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::PixelMatrix, matrixId, Archive::PointerBase(std::make_shared<PixelMatrix>()));
    const auto sharedId = static_cast<std::uint32_t>(matrixId);
    createFixtureSampler(sharedId);
    Archive::editObject<Space>(spaceId)->setFixtureSampler(sharedId);
    UsageTracker::setFixtureSamplerOwner(sharedId, {ProjectArrays::Space, static_cast<std::uint32_t>(spaceId)});
    if (const auto library = Archive::editObject<InteractionPropertyLibrary>(InteractionPropertyLibrary::SingletonId))
        library->addSpace(static_cast<std::uint32_t>(spaceId));
    return static_cast<std::uint32_t>(spaceId);
}

void setSpaceOutline(Space& space, const QPolygonF& outline)
{
    space.setOutline(std::vector<QPointF>(outline.begin(), outline.end()));
}

void deleteSpace(std::uint32_t spaceId, TimelineBuilder::Operations& operations)
{
    const auto id = static_cast<Archive::ObjectId>(spaceId);
    const Archive::ConstObjectPtr<Space> space(Archive::getFromContext(ProjectArrays::Space, id));
    if (!space)
        return;
    UsageTracker::releaseUserNumber(ProjectArrays::Space, space->getUserNumber());
    // The handle keeps the removed object readable: the sampler id and the tracker's removal below
    // are still taken from it.
    Archive::removeObject(ProjectArrays::Space, space);
    const std::uint32_t sharedId = space->getFixtureSampler();
    if (sharedId != NoSpace) {
        // Matrices and samplers are deleted by set, so the shared id becomes a single bit; an id
        // past the pixel matrix array is ignored rather than set out of range.
        Pellin::Bitvector matrices = arrayBits(ProjectArrays::PixelMatrix);
        if (sharedId < matrices.size()) {
            matrices.set(sharedId);
            deletePixelMatrices(matrices);
            deleteFixtureSamplers(matrices);
        }
    }
    RemovedTimelineElements removed;
    removeRowKeyFromTimelines(objectRowKey(SpaceRowKind, spaceId), removed, operations);
    UsageTracker::removeSpace(*space);
    // Bindings to the space's endpoints are reset rather than left pointing at nothing.
    if (const auto library = Archive::editObject<InteractionPropertyLibrary>(InteractionPropertyLibrary::SingletonId)) {
        library->removeSpace(spaceId);
        resetMissingInteractionEndpoints(*library, ProjectArrays::Space, spaceId);
    }
    forgetSpaceInSettings(spaceId);
}

void deleteSpaces(const Pellin::Bitvector& spaces, TimelineBuilder::Operations& operations)
{
    // Ids run in ascending order, and deleteSpace skips missing ones. Child spaces are not
    // followed, so the set must name every space that is to go.
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id))
        deleteSpace(static_cast<std::uint32_t>(id), operations);
}

void collectSpaceTimelineOperations(const Pellin::Bitvector& spaces, TimelineBuilder::Operations& operations)
{
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id))
        collectSpaceTimelineOperations(static_cast<std::uint32_t>(id), operations);
}

void collectSpaceTimelineOperations(std::uint32_t spaceId, TimelineBuilder::Operations& operations)
{
    addRowKeyOperations(objectRowKey(SpaceRowKind, spaceId), operations, false);
}

void rebuildTimelinesOfSpace(std::uint32_t spaceId)
{
    TimelineBuilder::Operations operations;
    collectSpaceTimelineOperations(spaceId, operations);
    TimelineBuilder::queueOperations(operations);
}

void relocateSpaces(std::vector<SpaceRelocation>& records)
{
    for (SpaceRelocation& record : records) {
        const auto space = Archive::editObject<Space>(static_cast<Archive::ObjectId>(record.spaceId));
        if (!space)
            continue;
        const SpaceLocation previous = space->getLocation();
        space->setLocation(record.location);
        // The tracker is given both the old and the new parent, which is why the location is saved
        // before setLocation replaces it.
        UsageTracker::moveSpaceMember(ProjectArrays::Space, record.spaceId, previous.spaceId, record.location.spaceId);
        record.location = previous;
    }
}

void relocateFixtureInstances(std::vector<FixtureInstanceRelocation>& records)
{
    // Membership is withdrawn before the loop below changes any location; once setLocation has
    // run, the instance no longer names the space it must leave.
    for (const FixtureInstanceRelocation& record : records) {
        if (const auto instance = Archive::findCommittedObject<FixtureInstance>(record.instanceId))
            UsageTracker::removeInstanceFromSpace(*instance);
    }
    for (FixtureInstanceRelocation& record : records) {
        const auto instance = Archive::editObject<FixtureInstance>(static_cast<Archive::ObjectId>(record.instanceId));
        if (!instance)
            continue;
        const SpaceLocation previous = instance->getLocation();
        instance->setLocation(record.location);
        record.location = previous;
        UsageTracker::addInstanceToSpace(*instance);
    }
}

void swapFixtureInstancePositions(PositionMap& positions)
{
    swapPositions<FixtureInstance>(positions, &FixtureInstance::getLocation, &FixtureInstance::setLocation);
}

void swapScenePositions(PositionMap& positions)
{
    swapPositions<Scene>(positions, &Scene::getLocation, &Scene::setLocation);
}

void swapSpacePositions(PositionMap& positions)
{
    swapPositions<Space>(positions, &Space::getLocation, &Space::setLocation);
}

void swapStationPositions(PositionMap& positions)
{
    // Station names its accessors differently from the other types, which is why swapPositions
    // takes them as member pointers.
    swapPositions<Station>(positions, &Station::getSpaceLocation, &Station::setSpaceLocation);
}

std::uint32_t commonSpace(const Pellin::Bitvector& spaces)
{
    const auto first = spaces.find_first();
    if (first == Pellin::Bitvector::npos)
        return NoSpace;
    if (spaces.find_next(first) == Pellin::Bitvector::npos)
        return static_cast<std::uint32_t>(first);
    std::vector<std::uint32_t> chain = ancestorChain(static_cast<std::uint32_t>(first));
    // In a tree with one root, the chain holds the spaces that contain everything seen so far,
    // innermost first. Each further space walks outwards to its first ancestor in the chain, and
    // whatever lies before that one is cut off. With 1 holding 2 and 3, and 2 holding 4, the set
    // {3, 4} starts with the chain 3, 1; space 4 visits 4, 2 and 1, finds 1 and leaves just 1.
    for (auto id = spaces.find_next(first); id != Pellin::Bitvector::npos; id = spaces.find_next(id)) {
        for (SpaceAncestorIterator it(static_cast<std::uint32_t>(id)); it; ++it) {
            const auto found = std::find(chain.begin(), chain.end(), it.spaceId());
            if (found == chain.end())
                continue;
            chain.erase(chain.begin(), found);
            if (chain.size() == 1)
                return chain.front();
            break;
        }
    }
    return chain.empty() ? NoSpace : chain.front();
}

bool isSpaceWithin(std::uint32_t outerId, std::uint32_t innerId, bool excludeSelf)
{
    // With excludeSelf the walk begins one level out, so a space is not found within itself; a
    // space without a parent then lies in nothing.
    const std::uint32_t start = excludeSelf ? parentOf(innerId) : innerId;
    if (start == NoSpace)
        return false;
    if (start == outerId)
        return true;
    for (SpaceAncestorIterator it(start); it; ++it) {
        if (it.spaceId() == outerId)
            return true;
    }
    return false;
}

Pellin::Bitvector withAncestorSpaces(const Pellin::Bitvector& spaces)
{
    Pellin::Bitvector result = arrayBits(ProjectArrays::Space);
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id)) {
        for (SpaceAncestorIterator it(static_cast<std::uint32_t>(id)); it; ++it) {
            const std::uint32_t visited = it.spaceId();
            // A marked space had its ancestors marked by the walk that reached it, so this walk
            // can stop there. With 4 and 5 both in 2, and 2 in 1, space 4 marks 4, 2 and 1, while
            // 5 marks itself and stops at 2. An id past the array ends the walk too.
            if (visited >= result.size() || result.test(visited))
                break;
            result.set(visited);
        }
    }
    return result;
}

Pellin::Bitvector withAncestorSpaces(std::uint32_t spaceId)
{
    Pellin::Bitvector spaces = arrayBits(ProjectArrays::Space);
    // An id outside the space array gives an empty set.
    if (spaceId < spaces.size())
        spaces.set(spaceId);
    return withAncestorSpaces(spaces);
}

} // namespace TarnelOperations
