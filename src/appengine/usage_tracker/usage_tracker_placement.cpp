// Where fixtures are placed: RDM UIDs, the instances of each fixture and of
// each layout, the contents of spaces and the space of each fixture.
//
// Ids come from stored objects, so a crafted project may name ids beyond an
// array's capacity, missing spaces or a cycle of parents: bits beyond a set's
// size are never set, and every upward walk ends (SpaceAncestorIterator bounds
// it by the space array's capacity).

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/core/project_arrays.h"

#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/space_records.h"
#include "model/core/space.h"
#include "model/core/space_ancestor_iterator.h"
#include "model/programming/fixture_instance.h"

namespace UsageTracker {

using namespace UsageRecords;
using namespace Lookup;

namespace {

// The set of (space, array), made all clear with the array's capacity.
IdBits& spaceBits(SpaceUsage& record, std::uint32_t space, std::uint32_t array)
{
    // Indexing creates the space's inner map when it is missing, so this belongs to records opened
    // for editing; findSpaceBits is the lookup that creates nothing.
    auto& arrays = record.spaceContents[space];
    auto it = arrays.find(array);
    if (it == arrays.end())
        it = arrays.emplace(array, arrayBits(array)).first;
    return it->second;
}

// Returns null when the space or the array has no set yet. The pointer leads into the record
// itself, so it must not outlive the caller's hold on that record.
const IdBits* findSpaceBits(const SpaceUsage& record, std::uint32_t space, std::uint32_t array)
{
    const auto spaceIt = record.spaceContents.find(space);
    if (spaceIt == record.spaceContents.end())
        return nullptr;
    const auto it = spaceIt->second.find(array);
    return it == spaceIt->second.end() ? nullptr : &it->second;
}

// Sets or clears one membership bit. A space of NoId means the object lies in no space, and
// nothing is recorded for it; callers can therefore pass a parent id unchecked.
void setSpaceMember(std::uint32_t space, std::uint32_t array, std::uint32_t id, bool on)
{
    if (space == NoId)
        return;
    if (auto record = editRecord<SpaceUsage>())
        setBit(spaceBits(*record, space, array), id, on);
}

// Returns a copy. With no record or no set the result is a default IdBits of size zero, not one of
// the array's capacity, so check the size before combining it with another set.
IdBits spaceMembers(const SpaceUsage* record, std::uint32_t space, std::uint32_t array)
{
    const IdBits* bits = record ? findSpaceBits(*record, space, array) : nullptr;
    return bits ? *bits : IdBits();
}

std::uint32_t instanceSpace(const FixtureInstance& instance)
{
    return instance.getLocation().spaceId;
}

// Walks depth first through the recorded child sets and adds what it finds to out. Children stops
// after one level, while the other modes recurse. The caller marks the start space in visited
// beforehand, so a cycle leading back to it does not add it to out.
void collectSubSpaces(const SpaceUsage& record, std::uint32_t space, SubSpaceMode mode, IdBits& out,
                      IdBits& visited)
{
    const IdBits* children = findSpaceBits(record, space, ProjectArrays::Space);
    if (!children)
        return;
    for (std::size_t child = children->find_first(); child != IdBits::npos; child = children->find_next(child)) {
        const auto id = static_cast<std::uint32_t>(child);
        // A space reached twice sits in a cycle of a crafted file: walk it once.
        if (testBit(visited, id))
            continue;
        // The mark is set before the type test, so a space the mode rejects is not examined again
        // either.
        setBit(visited, id, true);
        if (mode == SubSpaceMode::DependentDescendants) {
            const Archive::ConstObjectPtr<Space> stored(Archive::get(ProjectArrays::Space, id));
            // Skipping here drops the whole branch, not just this space. If 1 holds the
            // non-dependent 2, and 2 holds the dependent 3, a walk from 1 finds neither 2 nor 3.
            // An id without a stored object is treated the same way.
            if (!stored || stored->getType() != SpaceTypeDependent)
                continue;
        }
        setBit(out, id, true);
        if (mode != SubSpaceMode::Children)
            collectSubSpaces(record, id, mode, out, visited);
    }
}

} // namespace

// ---- RDM UIDs ----

void setFixtureRdmUid(std::uint64_t uid, std::uint32_t fixture)
{
    if (auto record = editRecord<FixtureUsage>())
        record->setRdmUid(uid, fixture);
}

// Erases by UID alone, whichever fixture holds it. removeFixture goes through eraseRdmUid instead,
// which is also given the fixture's id.
void removeFixtureRdmUid(std::uint64_t uid)
{
    if (auto record = editRecord<FixtureUsage>())
        record->fixturesByRdmUid.erase(uid);
}

// ---- instances ----

void addFixtureInstance(const FixtureInstance& instance)
{
    // The layout is found by walking up from the instance's space, so the parent spaces and the
    // layout of the outermost one must be in place first. Otherwise the instance is filed under
    // NoId.
    addFixtureInstanceInLayout(instance, getLayoutOfInstance(instance));
}

// Takes the layout from the caller instead of deriving it, then files the instance in three
// places: under its fixture, under the layout and, through addInstanceToSpace, under its space.
void addFixtureInstanceInLayout(const FixtureInstance& instance, std::uint32_t layout)
{
    const auto id = static_cast<std::uint32_t>(instance.getObjectId());
    const std::uint32_t fixture = instance.getFixtureId();
    if (auto record = editRecord<FixtureInstanceUsage>()) {
        record->instancesOfFixture[fixture].insert(id);
        auto it = record->instancesByLayout.find(layout);
        if (it == record->instancesByLayout.end())
            it = record->instancesByLayout.emplace(layout, arrayBits(ProjectArrays::FixtureInstance)).first;
        setBit(it->second, id, true);
        // An id beyond the set's capacity sets no bit. A set just created for it would then stay
        // empty, so the entry is dropped again.
        if (it->second.none())
            record->instancesByLayout.erase(it);
    }
    addInstanceToSpace(instance);
}

void removeFixtureInstance(const FixtureInstance& instance)
{
    const auto id = static_cast<std::uint32_t>(instance.getObjectId());
    const std::uint32_t fixture = instance.getFixtureId();
    // The layout is worked out afresh from the present chain of spaces, not remembered from the
    // add. Remove an instance while its spaces still lead to the layout it was filed under, or the
    // bit cleared belongs to another layout.
    const std::uint32_t layout = getLayoutOfInstance(instance);
    if (auto record = editRecord<FixtureInstanceUsage>()) {
        if (const auto it = record->instancesOfFixture.find(fixture); it != record->instancesOfFixture.end()) {
            it->second.erase(id);
            if (it->second.empty())
                record->instancesOfFixture.erase(it);
        }
        if (const auto it = record->instancesByLayout.find(layout); it != record->instancesByLayout.end()) {
            setBit(it->second, id, false);
            if (it->second.none())
                record->instancesByLayout.erase(it);
        }
    }
    removeInstanceFromSpace(instance);
}

// Keeps two views of the same placement in one record: the bit set of the space and the fixture's
// entry in fixtureSpaces. An instance in no space has no bit, but fixtureSpaces is still told
// about it, with NoId as the space.
void addInstanceToSpace(const FixtureInstance& instance)
{
    const auto id = static_cast<std::uint32_t>(instance.getObjectId());
    auto record = editRecord<SpaceUsage>();
    if (!record)
        return;
    if (instanceSpace(instance) != NoId)
        setBit(spaceBits(*record, instanceSpace(instance), ProjectArrays::FixtureInstance), id, true);
    record->fixtureSpaces.addInstance(instance.getFixtureId(), instanceSpace(instance));
}

void removeInstanceFromSpace(const FixtureInstance& instance)
{
    const auto id = static_cast<std::uint32_t>(instance.getObjectId());
    auto record = editRecord<SpaceUsage>();
    if (!record)
        return;
    if (instanceSpace(instance) != NoId)
        setBit(spaceBits(*record, instanceSpace(instance), ProjectArrays::FixtureInstance), id, false);
    // Called for an instance in no space too, mirroring the unconditional addInstance.
    record->fixtureSpaces.removeInstance(instance.getFixtureId());
}

// Layouts are recorded against outermost spaces, so this climbs to the top and looks that one up.
// With 7 inside 4 and 4 inside 1, top ends as 1 and the answer is the entry for 1. A start space
// that is missing gives NoId.
std::uint32_t getLayoutOfSpace(std::uint32_t space)
{
    SpaceAncestorIterator walk(space);
    if (!walk)
        return NoId;
    std::uint32_t top = walk.spaceId();
    while (walk) {
        top = walk.spaceId();
        // The parent must be read before the iterator advances. Afterwards it tells a normal end,
        // where the parent is NoSpace, from a chain that broke off although a parent was named.
        const std::uint32_t parent = walk.space()->getLocation().spaceId;
        ++walk;
        // A missing parent, or a chain past the bound, breaks the walk: no layout.
        if (parent != SpaceAncestorIterator::NoSpace && !walk)
            return NoId;
    }
    const auto record = currentRecord<SpaceUsage>();
    return record ? valueOr(record->layoutOfSpace, top) : NoId;
}

std::uint32_t getLayoutOfInstance(const FixtureInstance& instance)
{
    return getLayoutOfSpace(instanceSpace(instance));
}

// NoId has two meanings here: the instance was not found, or it was found but leads to no layout.
std::uint32_t getLayoutOfInstanceId(std::uint32_t instance)
{
    const Archive::ConstObjectPtr<FixtureInstance> object(
        Archive::getFromContext(ProjectArrays::FixtureInstance, instance));
    return object ? getLayoutOfInstance(*object) : NoId;
}

IdBits getFixtureInstanceList(std::uint32_t layout)
{
    const auto record = currentRecord<FixtureInstanceUsage>();
    return record ? copyOr(record->instancesByLayout, layout) : IdBits();
}

IdSet getInstancesOfFixture(std::uint32_t fixture)
{
    const auto record = currentRecord<FixtureInstanceUsage>();
    return record ? copyOr(record->instancesOfFixture, fixture) : IdSet();
}

std::uint32_t getInstanceCountOfFixture(std::uint32_t fixture)
{
    const auto record = currentRecord<FixtureInstanceUsage>();
    if (!record)
        return 0;
    const auto it = record->instancesOfFixture.find(fixture);
    return it == record->instancesOfFixture.end() ? 0 : static_cast<std::uint32_t>(it->second.size());
}

bool hasFixtureInstances(std::uint32_t fixture)
{
    return getInstanceCountOfFixture(fixture) != 0;
}

// Adds to the caller's set without clearing it, so results of several calls can be gathered in one
// set.
void addInstancesOfFixture(std::uint32_t fixture, IdBits& instances)
{
    const auto record = currentRecord<FixtureInstanceUsage>();
    if (!record)
        return;
    const auto it = record->instancesOfFixture.find(fixture);
    if (it == record->instancesOfFixture.end())
        return;
    for (std::uint32_t id : it->second)
        setBit(instances, id, true);
}

void addInstancesOfFixtures(const IdBits& fixtures, IdBits& instances)
{
    const auto record = currentRecord<FixtureInstanceUsage>();
    if (!record)
        return;
    // Goes once through the fixtures that have recorded instances and tests each against the set,
    // so the cost follows the recorded fixtures and not the size of the argument.
    for (const auto& [fixture, ids] : record->instancesOfFixture) {
        if (!testBit(fixtures, fixture))
            continue;
        for (std::uint32_t id : ids)
            setBit(instances, id, true);
    }
}

// ---- spaces ----

void addSpace(const Space& space)
{
    const auto id = static_cast<std::uint32_t>(space.getObjectId());
    // An outermost space has NoId as parent and gets no entry here. Its layout is not recorded by
    // this function either.
    setSpaceMember(space.getLocation().spaceId, ProjectArrays::Space, id, true);
    setFixtureSamplerOwner(space.getFixtureSampler(), ObjectRef{ProjectArrays::Space, id});
}

void removeSpace(const Space& space)
{
    const auto id = static_cast<std::uint32_t>(space.getObjectId());
    setSpaceMember(space.getLocation().spaceId, ProjectArrays::Space, id, false);
    removeFixtureSampler(space.getFixtureSampler());
}

// Clearing comes before setting so that a move within one space leaves the member in place; the
// other order would erase it. Either side may be NoId. This changes the bit sets alone, not
// fixtureSpaces or the sets by layout.
void moveSpaceMember(std::uint32_t array, std::uint32_t id, std::uint32_t fromSpace, std::uint32_t toSpace)
{
    setSpaceMember(fromSpace, array, id, false);
    setSpaceMember(toSpace, array, id, true);
}

IdBits getSpaceFixtureBits(std::uint32_t space)
{
    const auto record = currentRecord<SpaceUsage>();
    return spaceMembers(record.get(), space, ProjectArrays::FixtureInstance);
}

IdBits getSubSpaces(std::uint32_t space, SubSpaceMode mode, bool includeSelf)
{
    IdBits result = arrayBits(ProjectArrays::Space);
    if (space != NoId && includeSelf)
        setBit(result, space, true);
    const auto record = currentRecord<SpaceUsage>();
    if (!record)
        return result;
    IdBits visited = arrayBits(ProjectArrays::Space);
    // Marking the start keeps a cycle from reporting it as its own descendant. If 1 holds 2 and 2
    // holds 1, the descendants of 1 are just 2, unless includeSelf adds 1.
    setBit(visited, space, true);
    collectSubSpaces(*record, space, mode, result, visited);
    return result;
}

IdBits getSubSpacesOfSpaces(const IdBits& spaces)
{
    IdBits result = arrayBits(ProjectArrays::Space);
    for (std::size_t space = spaces.find_first(); space != IdBits::npos; space = spaces.find_next(space)) {
        IdBits below = getSubSpaces(static_cast<std::uint32_t>(space), SubSpaceMode::Descendants);
        // Combining two bit sets needs equal sizes, so a result of another size is left out.
        if (below.size() == result.size())
            result |= below;
    }
    return result;
}

std::uint32_t getSpaceOfFixture(std::uint32_t fixture)
{
    // Reads through committedRecord, unlike the other getters in this group, which use
    // currentRecord. Keep that difference in mind when comparing their answers during an edit.
    const auto record = committedRecord<SpaceUsage>();
    return record ? record->fixtureSpaces.spaceOf(fixture) : NoId;
}

IdBits getFixturesInSpace(std::uint32_t space, SubSpaceMode mode)
{
    IdBits fixtures = arrayBits(ProjectArrays::Fixture);
    const auto record = currentRecord<SpaceUsage>();
    if (!record)
        return fixtures;
    record->fixtureSpaces.addFixturesOfSpace(space, fixtures);
    // In Children mode the answer is the fixtures of the space itself, without those of its child
    // spaces. The other modes add the fixtures of the sub-spaces that getSubSpaces reports.
    if (mode == SubSpaceMode::Children)
        return fixtures;
    const IdBits below = getSubSpaces(space, mode);
    for (std::size_t sub = below.find_first(); sub != IdBits::npos; sub = below.find_next(sub))
        record->fixtureSpaces.addFixturesOfSpace(static_cast<std::uint32_t>(sub), fixtures);
    return fixtures;
}

void removeFixtureSampler(std::uint32_t sampler)
{
    removeFixtureSamplerOwner(sampler);
}

} // namespace UsageTracker
