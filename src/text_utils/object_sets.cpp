/*
 * Answers questions about sets of object ids by walking the set bits and looking each id up in the
 * archive, so that an id which finds nothing adds nothing to the answer. No state is kept between
 * calls: the archive and the usage tracker hold the data. Instances lead to fixtures, and fixtures
 * to models or elements; fixturesFullyInInstanceSet takes the result of fixturesOfInstances and
 * strikes fixtures from it. The four common-value queries run one template and differ in the field
 * they read. A project must be open before the archive is read, so each path checks that first.
 */
#include "text_utils/object_sets.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace ObjectSets {

namespace {

bool projectOpen()
{
    return Archive::isDatabaseOpen(0);
}

// Calls fn with every id of the set, ascending. A bit at or past -1 names no
// object of any array; stopping there also keeps the cast to 32 bits exact.
template <class Fn>
void forEachId(const Pellin::Bitvector& set, Fn&& fn)
{
    for (auto bit = set.find_first(); bit != Pellin::Bitvector::npos && bit < Pellin::NoId; bit = set.find_next(bit))
        fn(static_cast<std::uint32_t>(bit));
}

// An empty set with one bit per slot of T's array. Callers come here only with a project open,
// since the capacity is asked of the archive.
template <Archive::ArrayClass T>
Pellin::Bitvector arrayBits()
{
    return Pellin::Bitvector(Archive::getArrayCapacity(T::_getArrayId()));
}

// The first existing object sets the value; any later one that differs makes
// the state Mixed for good.
template <Archive::ArrayClass T, class Field>
CommonValue commonValue(const Pellin::Bitvector& set, Field field)
{
    CommonValue common;
    if (!projectOpen())
        return common;
    forEachId(set, [&](std::uint32_t id) {
        const auto object = Archive::findObject<T>(id);
        if (!object)
            return;
        const std::uint32_t value = field(*object);
        // Values 7, 7, 9, 7 give Same with 7, then Mixed at the 9; the last 7 cannot restore Same,
        // because that state is set only on leaving NoObject. The value stays 7.
        if (common.state == CommonValue::NoObject) {
            common.state = CommonValue::Same;
            common.value = value;
        } else if (value != common.value) {
            common.state = CommonValue::Mixed;
        }
    });
    return common;
}

} // namespace

const FixtureModelSpec* fixtureModelOfFixture(std::uint32_t fixtureId)
{
    if (!projectOpen())
        return nullptr;
    const auto fixture = Archive::findObject<Fixture>(fixtureId);
    if (!fixture)
        return nullptr;
    // The array holds the committed model, so the definition outlives this pointer.
    const auto model = Archive::findObject<FixtureModel>(fixture->getModelId());
    return model ? &model->getSpec() : nullptr;
}

QRectF fixtureInstanceFootprint(const FixtureInstance& instance)
{
    // One element when the model is unknown, as a model of one element measures.
    double columns = 1.0;
    double rows = 1.0;
    if (projectOpen()) {
        if (const auto fixture = Archive::findCommittedObject<Fixture>(instance.getFixtureId())) {
            if (const auto model = Archive::findCommittedObject<FixtureModel>(fixture->getModelId()))
                std::tie(columns, rows) = model->getSpec().geometryExtent();
        }
    }
    // A model of 4 by 1 elements at an element size of 0.5 by 0.25 gives a rectangle from (-1,
    // -0.125) with width 2 and height 0.25.
    const double width = columns * instance.getWidth();
    const double height = rows * instance.getHeight();
    return QRectF(-width / 2.0, -height / 2.0, width, height);
}

QRectF fixtureInstanceFootprint(std::uint32_t instanceId)
{
    if (!projectOpen())
        return QRectF();
    const auto instance = Archive::findCommittedObject<FixtureInstance>(instanceId);
    return instance ? fixtureInstanceFootprint(*instance) : QRectF();
}

// Goes from the group's model key through the usage tracker to a model id, and from there to the
// definition. A group without a key, or a key the tracker has no model for, answers false.
bool isDaliModelGroup(std::uint32_t groupId)
{
    if (!projectOpen())
        return false;
    const auto group = Archive::findObject<Group>(groupId);
    if (!group)
        return false;
    const std::optional<FixtureModelKey> key = group->getFixtureModelKey();
    if (!key)
        return false;
    const std::uint32_t modelId = UsageTracker::getFixtureModelId(key->getWord());
    if (modelId == Pellin::NoId)
        return false;
    const auto model = Archive::findObject<FixtureModel>(modelId);
    return model && model->getSpec().modelClass == FixtureModelSpec::ClassDali;
}

void fixturesOfInstances(const Pellin::Bitvector& instances, Pellin::Bitvector& fixtures)
{
    // Cleared before the project check, so that a closed project leaves an empty set and not the
    // caller's old bits.
    fixtures.reset();
    if (!projectOpen())
        return;
    const std::size_t capacity = Archive::getArrayCapacity(Fixture::_getArrayId());
    if (fixtures.size() < capacity)
        fixtures.resize(capacity);
    forEachId(instances, [&](std::uint32_t id) {
        const auto instance = Archive::findObject<FixtureInstance>(id);
        if (!instance)
            return;
        // A fixture that is gone is nothing a caller could delete or unpatch.
        const std::uint32_t fixtureId = instance->getFixtureId();
        if (Archive::findObject<Fixture>(fixtureId))
            Pellin::safeBitvectorSet(fixtures, fixtureId, false);
    });
}

// With fixture 2 placed as instances 4, 5 and 6, the set {4, 5} drops fixture 2 and the set {4, 5,
// 6} keeps it. With no project open the fixture set comes back empty, so the walk below never
// reaches the tracker.
void fixturesFullyInInstanceSet(const Pellin::Bitvector& instances, Pellin::Bitvector& fixtures)
{
    fixturesOfInstances(instances, fixtures);
    // find_next looks past the bit just cleared, so clearing while walking is safe.
    forEachId(fixtures, [&](std::uint32_t fixtureId) {
        // A new set for each fixture: the tracker adds to it, and ids left from the fixture before
        // would count against this one.
        Pellin::Bitvector own = arrayBits<FixtureInstance>();
        UsageTracker::addInstancesOfFixture(fixtureId, own);
        bool all = true;
        forEachId(own, [&](std::uint32_t instanceId) {
            if (!Pellin::safeBitvectorTest(instances, instanceId))
                all = false;
        });
        if (!all)
            fixtures.reset(fixtureId);
    });
}

void elementsOfFixtures(const Pellin::Bitvector& fixtures, Pellin::Bitvector& elements)
{
    // Unlike fixturesOfInstances this never grows the set, so the caller must size it for the
    // element ids it wants back.
    elements.reset();
    if (!projectOpen())
        return;
    forEachId(fixtures, [&](std::uint32_t id) {
        const auto fixture = Archive::findCommittedObject<Fixture>(id);
        if (!fixture)
            return;
        for (const std::uint32_t element : fixture->getElementIds())
            Pellin::safeBitvectorSet(elements, element, false);
    });
}

Pellin::Bitvector spacesOfFixtureInstances(const Pellin::Bitvector& instances)
{
    // Here the result has no bits at all, not one per space, so a caller must not index it without
    // checking its size.
    if (!projectOpen())
        return Pellin::Bitvector();
    Pellin::Bitvector spaces = arrayBits<Space>();
    forEachId(instances, [&](std::uint32_t id) {
        // The pending copy: a command asks while it moves the instances.
        if (const auto instance = Archive::findCommittedObject<FixtureInstance>(id))
            Pellin::safeBitvectorSet(spaces, instance->getLocation().spaceId, false);
    });
    return spaces;
}

Pellin::Bitvector spacesOfStations(const Pellin::Bitvector& stations)
{
    if (!projectOpen())
        return Pellin::Bitvector();
    Pellin::Bitvector spaces = arrayBits<Space>();
    forEachId(stations, [&](std::uint32_t id) {
        if (const auto station = Archive::findObject<Station>(id))
            Pellin::safeBitvectorSet(spaces, station->getSpaceLocation().spaceId, false);
    });
    return spaces;
}

std::uint32_t fixtureOrder(std::uint32_t fixtureId)
{
    if (!projectOpen())
        return NoOrder;
    const auto fixture = Archive::findObject<Fixture>(fixtureId);
    return fixture ? fixture->getFixtureOrder() : NoOrder;
}

std::uint32_t elementFixtureOrder(std::uint32_t elementId)
{
    if (!projectOpen())
        return NoOrder;
    const auto element = Archive::findObject<FixtureElement>(elementId);
    return element ? fixtureOrder(element->getFixtureId()) : NoOrder;
}

std::uint32_t nextFixtureOrderInSpace(std::uint32_t spaceId)
{
    if (!projectOpen())
        return 1;
    bool found = false;
    std::uint32_t largest = 0;
    // The tracker's ids are looked up as instances, and each leads to its fixture; a fixture
    // placed twice in the space is read twice, which does not change the maximum.
    forEachId(UsageTracker::getSpaceFixtureBits(spaceId), [&](std::uint32_t id) {
        const auto instance = Archive::findObject<FixtureInstance>(id);
        if (!instance)
            return;
        const std::uint32_t order = fixtureOrder(instance->getFixtureId());
        // NoOrder is the largest 32-bit value: taken into the maximum, one fixture without an
        // order would push the result to the limit.
        if (order == NoOrder)
            return;
        found = true;
        largest = std::max(largest, order);
    });
    if (!found)
        return 1;
    // The effect order numbers fixtures, so it never passes their capacity.
    const std::uint32_t limit = Archive::getArrayCapacity(Fixture::_getArrayId());
    // Orders 1, 2 and 5 give 6, so gaps are not filled. With a limit of 2000, 1999 gives 2000 and
    // 2000 gives 2000 again.
    return largest >= limit ? limit : largest + 1;
}

CommonValue commonSpaceOfFixtureInstances(const Pellin::Bitvector& instances)
{
    return commonValue<FixtureInstance>(instances,
                                        [](const FixtureInstance& instance) { return instance.getLocation().spaceId; });
}

// A space's own location names the space it lies in, so the shared value is the parent's id.
CommonValue commonParentOfSpaces(const Pellin::Bitvector& spaces)
{
    return commonValue<Space>(spaces, [](const Space& space) { return space.getLocation().spaceId; });
}

CommonValue commonSpaceOfScenes(const Pellin::Bitvector& scenes)
{
    return commonValue<Scene>(scenes, [](const Scene& scene) { return scene.getLocation().spaceId; });
}

CommonValue commonSpaceOfStations(const Pellin::Bitvector& stations)
{
    return commonValue<Station>(stations, [](const Station& station) { return station.getSpaceLocation().spaceId; });
}

} // namespace ObjectSets
