/*
 * Creates, duplicates, removes and restores fixtures together with their plan instances, user
 * numbers, custom values and default-group membership. createFixtures is the batch path: for each
 * position it makes a fixture, then its instance, and fills a CreatedFixtures record.
 * removeCreatedFixtures moves the removed objects into that same record and restoreCreatedFixtures
 * empties it again, so the two can alternate for undo and redo. The archive and the usage tracker
 * are changed side by side throughout, because the tracker has to be told about each object added
 * or removed.
 */
#include "operations/fixture_creation.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "operations/project_ids.h"
#include "operations/row_keys.h"

#include <utility>

namespace TarnelOperations {

namespace {

// The fixture array's capacity; order indexes stop there.
constexpr std::uint32_t FixtureCapacity = 2000;

Archive::ObjectPtr<CustomProperties> editCustomProperties()
{
    return Archive::editObject<CustomProperties>(CustomPropertiesId);
}

} // namespace

Pellin::Bitvector fixtureMask(const CreatedFixtures& created)
{
    Pellin::Bitvector mask(FixtureCapacity);
    for (const CreatedFixture& entry : created.fixtures) {
        // Ids beyond the mask are skipped, since setting a bit outside its size is not allowed.
        if (entry.fixtureId < mask.size())
            mask.set(entry.fixtureId);
    }
    return mask;
}

Archive::ObjectPtr<Fixture> newFixture(std::uint32_t modelId)
{
    auto fixture = std::make_shared<Fixture>();
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::Fixture, id, Archive::PointerBase(fixture));
    // The new object is fetched again as an edit handle, and all further changes go through that
    // handle. A null handle is passed on, and callers treat it as a failed creation.
    Archive::ObjectPtr<Fixture> edited = Archive::editObject<Fixture>(id);
    if (!edited)
        return edited;
    // A model that is gone leaves the fixture unbound rather than failing the edit.
    edited->initialiseFromModel(modelId);
    edited->setModel(modelId);
    UsageTracker::addUsage(ProjectArrays::FixtureModel, modelId, ProjectArrays::Fixture,
                           static_cast<std::uint32_t>(id));
    // The DALI use is counted only after the model has been applied to the fixture, as the colour
    // kind is read from the fixture itself.
    if (edited->getDaliColourKind() != Fixture::NotDali)
        UsageTracker::addGuiFeatureUse(GuiFeatureIds::Dali);
    return edited;
}

std::uint32_t setFixtureUserNumber(Fixture& fixture, std::uint32_t number, bool forward)
{
    const std::uint32_t previous = fixture.getUserNumber();
    const auto id = static_cast<std::uint32_t>(fixture.getObjectId());
    // The old number is released before the new one is claimed, so setting a fixture to the number
    // it already has does not clash with itself. 0 stands for no number and is neither released
    // nor claimed. Going from 5 to 9 releases 5, claims 9 and returns 5, which a caller can keep
    // for undo.
    if (previous != 0)
        UsageTracker::releaseUserNumber(ProjectArrays::Fixture, previous, id);
    fixture.setUserNumber(number);
    if (number != 0)
        UsageTracker::claimUserNumber(ProjectArrays::Fixture, number, forward, id);
    return previous;
}

std::uint32_t createFixture(const FixtureSettings& settings)
{
    const Archive::ObjectPtr<Fixture> fixture = newFixture(settings.modelId);
    if (!fixture)
        return 0xFFFFFFFFu;
    setFixtureUserNumber(*fixture, settings.userNumber, true);
    fixture->setUserName(settings.userName);
    // The cast turns an order index of -1 into 0xFFFFFFFF, the same value clearFixtureOrder
    // writes.
    fixture->setFixtureOrder(static_cast<std::uint32_t>(settings.orderIndex));
    // DALI fixtures take the DALI properties only; dimmer curve, intensity limit and the pan and
    // tilt options are applied to the others. The kind comes from the model applied in newFixture,
    // not from the settings.
    if (fixture->getDaliColourKind() != Fixture::NotDali) {
        fixture->setDaliProperties(settings.dali);
    } else {
        fixture->setDimmerCurve(settings.dimmerCurve);
        fixture->setMaxIntensity(settings.maxIntensity);
        fixture->setInvertPan(settings.invertPan);
        fixture->setInvertTilt(settings.invertTilt);
        fixture->setSwapPanTilt(settings.swapPanTilt);
    }
    return static_cast<std::uint32_t>(fixture->getObjectId());
}

std::uint32_t createFixtureInstance(std::uint32_t fixtureId, const QPointF& position,
                                    const FixtureInstanceSettings& settings)
{
    auto instance = std::make_shared<FixtureInstance>();
    instance->setFixtureId(fixtureId);
    SpaceLocation location;
    location.spaceId = settings.spaceId;
    location.position = position;
    instance->setLocation(location);
    // Angle, width and height are stored in 16 bits, so the settings must hold values that fit.
    instance->setAngle(static_cast<std::uint16_t>(settings.angle));
    instance->setFlag(settings.flag != 0);
    instance->setWidth(static_cast<std::uint16_t>(settings.width));
    instance->setHeight(static_cast<std::uint16_t>(settings.height));
    instance->setPlanShape(static_cast<ElementShape>(settings.shape));
    instance->setSecondId(static_cast<std::uint32_t>(settings.secondId));
    instance->setText(settings.text);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::FixtureInstance, id, Archive::PointerBase(instance));
    // The tracker is told last, when the instance already has its fixture, its location and its
    // place in the archive.
    UsageTracker::addFixtureInstance(*instance);
    return static_cast<std::uint32_t>(id);
}

CreatedFixtures createFixtures(const std::vector<QPoint>& positions, FixtureSettings settings,
                               const FixtureInstanceSettings& instanceSettings,
                               const CustomProperties::PropertyMap& customValues,
                               TimelineBuilder::Operations& operations)
{
    CreatedFixtures result;
    const Archive::ObjectPtr<CustomProperties> properties = editCustomProperties();
    // The one edit covers the whole batch, so the group's rebuild work is added once, when the
    // function ends. This also holds when the loop stops early, for the fixtures made until then.
    DefaultGroupEdit edit(settings.modelKey, operations);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The first fixture uses the number from the settings as given. From the second on, the
        // search starts at the number the previous fixture has just claimed: with 5 in the
        // settings, the second search starts at 5.
        if (i > 0) {
            settings.userNumber = UsageTracker::findFreeUserNumber(ProjectArrays::Fixture, settings.userNumber, true);
            // The pool is full: what is made so far stays.
            if (settings.userNumber == 0)
                break;
        }
        const std::uint32_t fixtureId = createFixture(settings);
        if (fixtureId == 0xFFFFFFFFu)
            break;
        if (properties && !customValues.empty())
            properties->setObjectProperties(ProjectArrays::Fixture, fixtureId, customValues);
        CreatedFixture entry;
        entry.fixtureId = fixtureId;
        entry.instanceId = static_cast<std::int32_t>(
            createFixtureInstance(fixtureId, QPointF(positions[i]), instanceSettings));
        edit.addFixture(fixtureId);
        result.fixtures.push_back(std::move(entry));
        // Compared unsigned: -1 becomes 0, and every index from the capacity on stays there.
        const std::uint32_t next = static_cast<std::uint32_t>(settings.orderIndex) + 1u;
        settings.orderIndex = static_cast<std::int32_t>(next >= FixtureCapacity ? FixtureCapacity : next);
    }
    result.defaultGroupId = edit.groupId();
    result.defaultGroup.groupId = edit.groupId();
    return result;
}

Archive::PointerBase removeFixtureObject(std::uint32_t fixtureId, const FixtureRemovalCallback& removed)
{
    // The handle keeps the object alive past its removal, so the tracker can still read the
    // fixture and the caller can restore it later. The callback runs last and only when a fixture
    // was really removed.
    Archive::PointerBase kept = Archive::getFromContext(ProjectArrays::Fixture, fixtureId);
    const Archive::ConstObjectPtr<Fixture> fixture(kept);
    if (!fixture)
        return Archive::PointerBase();
    Archive::removeObject(ProjectArrays::Fixture, kept);
    UsageTracker::removeFixture(*fixture);
    if (removed)
        removed(fixtureId);
    return kept;
}

Archive::PointerBase removeFixtureInstanceObject(std::uint32_t instanceId)
{
    Archive::PointerBase kept = Archive::getFromContext(ProjectArrays::FixtureInstance, instanceId);
    const Archive::ConstObjectPtr<FixtureInstance> instance(kept);
    if (!instance)
        return Archive::PointerBase();
    Archive::removeObject(ProjectArrays::FixtureInstance, kept);
    UsageTracker::removeFixtureInstance(*instance);
    return kept;
}

void restoreFixtureObject(const Archive::PointerBase& kept)
{
    // An empty handle is ignored, so a record whose fixture was already gone when it was removed
    // can be passed here unchanged.
    const Archive::ConstObjectPtr<Fixture> fixture(kept);
    if (!fixture)
        return;
    Archive::restoreObject(ProjectArrays::Fixture, kept, Archive::NO_ID);
    UsageTracker::addFixture(*fixture);
}

void restoreFixtureInstanceObject(const Archive::PointerBase& kept)
{
    const Archive::ConstObjectPtr<FixtureInstance> instance(kept);
    if (!instance)
        return;
    Archive::restoreObject(ProjectArrays::FixtureInstance, kept, Archive::NO_ID);
    UsageTracker::addFixtureInstance(*instance);
}

void removeCreatedFixtures(CreatedFixtures& created, const FixtureRemovalCallback& removed)
{
    const Archive::ObjectPtr<CustomProperties> properties = editCustomProperties();
    for (CreatedFixture& entry : created.fixtures) {
        // The fixture goes first, but its kept handle still lists its element ids, which the loop
        // below uses to remove and store the elements.
        entry.fixture = removeFixtureObject(entry.fixtureId, removed);
        if (properties)
            entry.customValues = properties->takeObjectProperties(ProjectArrays::Fixture, entry.fixtureId);
        // Clearing first keeps elements of an earlier removal from being restored twice.
        entry.elements.clear();
        if (const Archive::ConstObjectPtr<Fixture> fixture(entry.fixture); fixture) {
            for (const std::uint32_t elementId : fixture->getElementIds()) {
                Archive::PointerBase element = Archive::getFromContext(ProjectArrays::FixtureElement, elementId);
                if (!element.holdsObject())
                    continue;
                Archive::removeObject(ProjectArrays::FixtureElement, element);
                entry.elements.push_back(std::move(element));
            }
        }
        // An instance id of -1 means that the fixture was made without an instance.
        if (entry.instanceId != -1)
            entry.instance = removeFixtureInstanceObject(static_cast<std::uint32_t>(entry.instanceId));
    }
}

void restoreCreatedFixtures(CreatedFixtures& created)
{
    const Archive::ObjectPtr<CustomProperties> properties = editCustomProperties();
    for (CreatedFixture& entry : created.fixtures) {
        restoreFixtureObject(entry.fixture);
        // Each handle is dropped once its object is back in the archive. Ids stay in the record,
        // so a later removal can find the same objects again.
        entry.fixture = Archive::PointerBase();
        if (properties && !entry.customValues.empty())
            properties->setObjectProperties(ProjectArrays::Fixture, entry.fixtureId, entry.customValues);
        entry.customValues.clear();
        for (const Archive::PointerBase& element : entry.elements)
            Archive::restoreObject(ProjectArrays::FixtureElement, element, Archive::NO_ID);
        entry.elements.clear();
        if (entry.instance.holdsObject()) {
            restoreFixtureInstanceObject(entry.instance);
            entry.instance = Archive::PointerBase();
        }
    }
}

std::map<std::uint32_t, std::uint32_t> clearFixtureOrder(const Pellin::Bitvector& fixtures)
{
    std::map<std::uint32_t, std::uint32_t> order;
    // Only fixtures that could be edited enter the map, so restoreFixtureOrder writes back exactly
    // the indexes replaced here. 0xFFFFFFFF marks a fixture as having no place in the order.
    for (auto id = fixtures.find_first(); id != Pellin::Bitvector::npos; id = fixtures.find_next(id)) {
        if (const auto fixture = Archive::editObject<Fixture>(static_cast<std::uint32_t>(id))) {
            order[static_cast<std::uint32_t>(id)] = fixture->getFixtureOrder();
            fixture->setFixtureOrder(0xFFFFFFFFu);
        }
    }
    return order;
}

void restoreFixtureOrder(const std::map<std::uint32_t, std::uint32_t>& order)
{
    for (const auto& [id, index] : order) {
        if (const auto fixture = Archive::editObject<Fixture>(id))
            fixture->setFixtureOrder(index);
    }
}

std::int32_t duplicateFixture(std::uint32_t fixtureId, TimelineBuilder::Operations& operations)
{
    const auto source = Archive::findCommittedObject<Fixture>(fixtureId);
    if (!source)
        return -1;
    // The number is found before anything is created, so a full pool leaves the project unchanged.
    // The search starts from the source's own number.
    const std::uint32_t number =
        UsageTracker::findFreeUserNumber(ProjectArrays::Fixture, source->getUserNumber(), true);
    // The pool is full: a copy without a number is not made.
    if (number == 0)
        return -1;
    const Archive::ObjectPtr<Fixture> copy = newFixture(static_cast<std::uint32_t>(source->getModelId()));
    if (!copy)
        return -1;
    // The settings are copied before the new number is set, so the copy ends up with the number
    // found above. No plan instance is made here, and groups other than the default group are left
    // to copyGroupMemberships.
    copy->copySettingsFrom(*source);
    const auto copyId = static_cast<std::uint32_t>(copy->getObjectId());
    setFixtureUserNumber(*copy, number, true);
    addFixtureToDefaultGroup(*copy, operations);
    if (const auto properties = editCustomProperties())
        properties->copyObjectProperties(ProjectArrays::Fixture, fixtureId, copyId);
    return static_cast<std::int32_t>(copyId);
}

void copyGroupMemberships(const Fixture& target, const FixOrGroupKey& sourceKey,
                          TimelineBuilder::Operations& operations)
{
    const FixOrGroupKey targetKey = target.getFixOrGroupKey();
    auto groups = Archive::ObjectIterator<Group>::beginEdit();
    while (groups.next()) {
        // Default groups are skipped because they follow the fixture model and are filled through
        // the default-group edit. The remaining groups are changed only if they contain the
        // source's key.
        if (groups->isDefaultGroup() || !groups->contains(sourceKey))
            continue;
        const Archive::ObjectPtr<Group> group = groups.current();
        if (!group)
            continue;
        group->insertKey(targetKey, -1);
        // The key is added for every kind of fixture, but only a target that is not DALI causes
        // rebuild work for rows that name the group.
        if (target.getDaliColourKind() == Fixture::NotDali)
            addRowKeyOperations(objectRowKey(FixOrGroupKey::Group, static_cast<std::uint32_t>(group->getObjectId())),
                                operations, false);
    }
}

} // namespace TarnelOperations
