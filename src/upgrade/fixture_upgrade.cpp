/*
 * Brings the fixtures, pixture containers, universes and scene tags of older projects up to date
 * in the database. The two fixup functions compare the project's version with fixed limits and
 * combine stored objects with values from LegacyStreamedData; the other two make one change each
 * from ids their caller supplies. A missing fixture or an occupied pixture index costs a warning
 * and that one item, and the loop goes on.
 */
#include "upgrade/fixture_upgrade.h"

#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/legacy_streamed_data.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/dali_fixture_properties.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/old_pixture_container.h"
#include "model/programming/pixture_container.h"
#include "model/programming/scene.h"

#include <map>
#include <memory>

namespace LegacyUpgrade {

namespace {

// The DALI settings fixtures with an element byte had before the fade rate
// default changed: the record's defaults with fade rate 1.
DaliFixtureProperties oldDaliSettings()
{
    DaliFixtureProperties settings;
    settings.fadeRate = 1;
    return settings;
}

constexpr std::uint32_t SmallContainerCapacity = 256000;
constexpr std::uint32_t LargeContainerCapacity = 512000;

} // namespace

void fixupFixtures(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy)
{
    // When both steps apply, this one must come first: the settings step below passes over
    // fixtures whose kind is NotDali, and the kind is set here.
    if (version <= LastDaliFlagVersion) {
        for (const Archive::ObjectId fixtureId : legacy.getDaliFixtures()) {
            const auto fixture = Archive::editObject<Fixture>(fixtureId, databaseId);
            if (!fixture) {
                qCWarning(upgradeLog) << "DALI flag of fixture" << fixtureId << "skipped: no such fixture";
                continue;
            }
            const auto model = Archive::findCommittedObject<FixtureModel>(fixture->getModelId(), databaseId);
            // A fixture whose model cannot be found becomes NotDali, so the step below leaves its
            // settings alone.
            fixture->setDaliColourKind(model ? model->getDaliColourKind() : Fixture::NotDali);
        }
    }
    if (version <= LastOldDaliSettingsVersion) {
        const DaliFixtureProperties settings = oldDaliSettings();
        for (auto it = Archive::ObjectIterator<Fixture>::beginEdit(databaseId); it.next();) {
            if (it->getDaliColourKind() == Fixture::NotDali || it->getDaliProperties() == settings)
                continue;
            // Replaces the whole record, not just the fade rate.
            it.current()->setDaliProperties(settings);
        }
    }
}

void fixupPixtureContainers(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy)
{
    if (version > LastOldPixtureContainerVersion)
        return;
    // Capacity by container id, collected from the controllers before the containers are visited.
    // Controllers of other models add no entry, and when two controllers name the same container,
    // the one iterated last decides.
    std::map<std::uint32_t, std::uint32_t> capacities;
    for (auto it = Archive::ObjectIterator<Controller>::begin(databaseId, true); it.next();) {
        if (it->getModelType() == Controller::ModelHmz)
            capacities[it->getPictureContainerId()] = SmallContainerCapacity;
        else if (it->getModelType() == Controller::ModelHmzPlus)
            capacities[it->getPictureContainerId()] = LargeContainerCapacity;
    }
    const auto& oldContainers = legacy.getOldPixtureContainers();
    for (auto it = Archive::ObjectIterator<PixtureContainer>::beginEdit(databaseId); it.next();) {
        const auto id = static_cast<std::uint32_t>(it.getObjectId());
        const auto capacity = capacities.find(id);
        const auto container = it.current();
        // A container that no listed controller names gets the small capacity. When the new
        // capacity is refused, the old entries are still carried over below.
        if (!container->setCapacity(capacity == capacities.end() ? SmallContainerCapacity : capacity->second))
            qCWarning(upgradeLog) << "pixture container" << id << "keeps its capacity: more entries in use";
        const auto old = oldContainers.find(it.getObjectId());
        // Without an old record, or with a null one, the capacity is all there is to set.
        if (old == oldContainers.end() || !old->second)
            continue;
        const auto& entries = old->second->pixtures;
        // The first bound keeps the read inside the vector; the second limits which indices are
        // carried over.
        for (std::uint32_t index = 0; index < entries.size() && index < OldPixtureContainer::Size; ++index) {
            // A copy, so that the number given below does not alter the legacy record.
            Pixture entry = entries[index];
            // An unused slot is skipped without closing the gap: later entries keep their own
            // index.
            if (entry.modelId == Pixture::NoModel)
                continue;
            const auto model = Archive::findCommittedObject<FixtureModel>(entry.modelId, databaseId);
            // Numbers follow the slot and count from 1, gaps included: index 0 gets 1 and index 41
            // gets 42, even if slots between them are unused. The mask keeps the low 24 bits.
            if (version <= LastUnnumberedPixtureVersion)
                entry.userNumber = (index + 1) & 0xFFFFFFu;
            if (container->add(index, entry, model.get()) < 0)
                qCWarning(upgradeLog) << "pixture" << index << "of container" << id << "skipped: index not free";
        }
    }
}

// Adds a DVI universe with the given number to the controller. It does not look for an existing
// one first, so the caller has to know that one is needed.
void addControllerUniverse(Archive::DatabaseId databaseId, std::uint32_t controllerId, std::uint32_t number)
{
    auto universe = std::make_shared<Universe>(controllerId, Universe::Address(OutputProtocol::Dvi, number));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(std::move(universe)), databaseId);
}

void removeTagsFromScenes(const std::vector<std::uint32_t>& tagIds, Archive::DatabaseId databaseId)
{
    if (tagIds.empty())
        return;
    for (auto it = Archive::ObjectIterator<Scene>::beginEdit(databaseId); it.next();) {
        // Looks before changing, so that setTagged() is reached only for scenes holding at least
        // one of the tags.
        bool holdsAny = false;
        for (const std::uint32_t tagId : tagIds)
            holdsAny = holdsAny || it->isTagged(tagId);
        if (!holdsAny)
            continue;
        const auto scene = it.current();
        // Runs over all given tags again: for tags 3 and 5, a scene holding only 5 has both set to
        // false, and a scene holding neither was passed over above.
        for (const std::uint32_t tagId : tagIds)
            scene->setTagged(tagId, false);
    }
}

} // namespace LegacyUpgrade
