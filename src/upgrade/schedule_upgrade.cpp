/*
 * Converts event end dates, tag sets with their tags, timeline option flags and static scene
 * presets to the current scheduling rules. Most conversions compare the archive version with a
 * limit and return early, while fixupTagSets tests it per set type because part of its work
 * applies to every version. Tag sets are handled in a fixed order: capacity check, list of ids and
 * types, conversion by type, then removal of the hardware-input sets. Tags that go away are also
 * taken out of the objects that name them, so no scene or station keeps a dead id.
 */
#include "upgrade/schedule_upgrade.h"

#include "upgrade/fixture_upgrade.h"
#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/stations/touch_station.h"
#include "operations/schedule_builder.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/extent_resolution.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace LegacyUpgrade {

namespace {

constexpr std::uint32_t OpenTagNumber = 2;
constexpr std::uint32_t RetiredTimelineSceneFlag = 0x02;
constexpr std::uint32_t TimelineSceneFlag = 0x20;

// Looks the object up first and removes it only when the lookup holds something, so an id whose
// object is already gone is passed over.
void removeObjectOf(Archive::ArrayId arrayId, Archive::ObjectId objectId, Archive::DatabaseId databaseId)
{
    const Archive::PointerBase object = Archive::getFromContext(arrayId, objectId, databaseId);
    if (object.holdsObject())
        Archive::removeObject(arrayId, object, databaseId);
}

// The hardware-input sets go with their tags, and the tags with every use.
void removeHardwareInputSets(Archive::DatabaseId databaseId)
{
    // Ids are gathered before anything is removed, so the iterator never walks an array that is
    // losing objects.
    std::vector<Archive::ObjectId> sets;
    std::vector<std::uint32_t> tags;
    for (auto it = Archive::ObjectIterator<TagSet>::begin(databaseId, true); it.next();) {
        if (it->getType() != TagSet::HardwareInput)
            continue;
        sets.push_back(it.getObjectId());
        tags.insert(tags.end(), it->getTagIds().begin(), it->getTagIds().end());
    }
    if (sets.empty())
        return;
    for (const Archive::ObjectId set : sets)
        removeObjectOf(TagSet::_getArrayId(), set, databaseId);
    for (const std::uint32_t tag : tags)
        removeObjectOf(Tag::_getArrayId(), tag, databaseId);
    // The tag objects are gone by now; the id list is what still finds their uses in scenes and
    // stations.
    removeTagsFromScenes(tags, databaseId);
    for (auto it = Archive::ObjectIterator<TouchStation>::beginEdit(databaseId); it.next();) {
        // The erasing happens on a copy, so a station is opened for editing only when one of its
        // skins belonged to a removed tag.
        auto skins = it->getTaggedSkins();
        bool changed = false;
        // The erase stands left of the || so that it runs for every tag, even after an earlier one
        // has matched.
        for (const std::uint32_t tag : tags)
            changed = skins.erase(tag) != 0 || changed;
        if (changed)
            it.current()->setTaggedSkins(skins);
    }
}

// The plain "open" tag of an opening-times set becomes a tag switched by
// the set's opening periods.
void convertOpeningTimes(Archive::ObjectId setId, Archive::DatabaseId databaseId)
{
    const auto set = Archive::editObject<TagSet>(setId, databaseId);
    if (!set)
        return;
    // NoTag means there is no plain tag to take out; the set still receives its new tag below.
    const std::uint32_t plainTag = set->getTagId(1);
    if (plainTag != TagSet::NoTag) {
        removeObjectOf(Tag::_getArrayId(), plainTag, databaseId);
        // The set must not keep naming the tag it lost.
        set->removeTag(plainTag);
    }
    auto open = std::make_shared<ComplexScheduleTag>();
    open->setUserName(QCoreApplication::translate("QObject", "Open"));
    open->setUserNumber(OpenTagNumber);
    // A set of this type that is not an OpeningTimesTagSet object still gets the tag, but without
    // any events to switch it.
    if (const auto* openingTimes = dynamic_cast<const OpeningTimesTagSet*>(set.get())) {
        for (const OpenPeriod& period : openingTimes->getOpenPeriods())
            open->eventIds.push_back(period.eventId);
    }
    // The archive fills in the id when the object is added, so the set can name the tag only
    // afterwards. The events must be in place before that, because the pointer is moved away.
    Archive::ObjectId openId = Archive::INVALID_OBJECT;
    Archive::addObject(Tag::_getArrayId(), openId, Archive::PointerBase(std::move(open)), databaseId);
    set->insertTag(static_cast<std::uint32_t>(openId), -1);
}

} // namespace

void fixupEventEndDates(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastUndatedAstronomicalEndVersion)
        return;
    // One calculator, set up from the project before the loop, resolves the ends of all events.
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, databaseId);
    for (auto it = Archive::ObjectIterator<Vesko::SchedulingEvent>::beginEdit(databaseId); it.next();) {
        const Scheduling::Extent& extent = it->getFirstExtent();
        // Ends that already have a date are left alone, so a second run would not move them.
        if (extent.getEndType() != Scheduling::EventEndType::Astronomical || extent.getEndDate().isValid())
            continue;
        const QDateTime start = it->getStartDateTime(calculator);
        // The search starts from the event's own start: an event from 10 May 20:00 until sunrise
        // gets 11 May as its end date.
        const QDateTime end =
            Scheduling::resolveDateTime(calculator, extent.getEndAstroTime(), start.date(), start.time(), 0);
        if (!end.isValid()) {
            qCWarning(upgradeLog) << "event" << it.getObjectId() << "keeps its undated end: it does not resolve";
            continue;
        }
        it.current()->getFirstExtent().setEndDate(end.date());
    }
}

void requireTagSetCapacity(std::uint32_t objectCount, std::uint32_t capacity, Archive::DatabaseId databaseId)
{
    // A count equal to the capacity still passes; only a larger one throws.
    if (objectCount > capacity)
        throw Archive::archive_exception(Archive::IdAllocationFailedOnAdd, Archive::NO_ID, TagSet::_getArrayId(),
                                         databaseId);
}

void fixupTagSets(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    // This must come before the first edit, because the exception has to leave the tag sets as
    // they were loaded.
    requireTagSetCapacity(Archive::getArrayObjectCount(TagSet::_getArrayId(), databaseId),
                          Archive::getArrayCapacity(TagSet::_getArrayId(), databaseId), databaseId);
    VeskoOperations::ScheduleBuilder builder(databaseId);
    // Ids and types are copied so that the loop below can edit sets and add or remove tags with no
    // iterator open.
    std::vector<std::pair<Archive::ObjectId, TagSet::Type>> sets;
    for (auto it = Archive::ObjectIterator<TagSet>::begin(databaseId, true); it.next();)
        sets.emplace_back(it.getObjectId(), it->getType());
    for (const auto& [id, type] : sets) {
        switch (type) {
        case TagSet::Occupancy:
        case TagSet::Emergency:
            if (version <= LastCalendarEditableOccupancyVersion) {
                if (const auto set = Archive::editObject<TagSet>(id, databaseId))
                    set->setEditableByCalendar(false);
            }
            break;
        case TagSet::DayNight:
        case TagSet::TwentyFourHourRhythm:
        case TagSet::TypeOfDay:
        case TagSet::Season:
            // Sets driven by the clock are handed to the builder whatever the version is.
            builder.addTagSet(static_cast<std::uint32_t>(id));
            break;
        case TagSet::OpeningTimes:
            if (version <= LastPlainOpeningTagVersion)
                convertOpeningTimes(id, databaseId);
            break;
        default:
            break;
        }
    }
    // Hardware-input sets fall to the default case above and are dealt with here, for every
    // version.
    removeHardwareInputSets(databaseId);
}

void removeDefaultTagsFromScenes(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastSceneWithDefaultTagsVersion)
        return;
    // The tags of all matching sets are gathered first, so the scenes are processed in a single
    // call. A set without a default tag adds nothing.
    std::vector<std::uint32_t> tags;
    for (auto it = Archive::ObjectIterator<TagSet>::begin(databaseId, true); it.next();) {
        if (it->getType() == TagSet::Emergency || it->getType() == TagSet::RotaryDial) {
            const std::uint32_t tag = it->getDefaultTagId();
            if (tag != TagSet::NoTag)
                tags.push_back(tag);
        }
    }
    removeTagsFromScenes(tags, databaseId);
}

void fixupTimelineSceneFlags(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastOldTimelineSceneFlagsVersion)
        return;
    for (auto it = Archive::ObjectIterator<Scene>::begin(databaseId, true); it.next();) {
        if (it->getType() != Scene::Timeline)
            continue;
        const auto timeline = Archive::editObject<Timeline>(it->getContentId(), databaseId);
        // A scene may name a timeline that does not exist; it is logged and the remaining scenes
        // are still converted.
        if (!timeline) {
            qCWarning(upgradeLog) << "scene" << it.getObjectId() << "plays no timeline" << it->getContentId();
            continue;
        }
        // Both bits are cleared before the current one is set, and all other bits stay: 0x07
        // becomes 0x05 and then 0x25. Scenes that share a timeline can repeat this without
        // changing the result.
        timeline->options.optionFlags =
            (timeline->options.optionFlags & ~(RetiredTimelineSceneFlag | TimelineSceneFlag)) | TimelineSceneFlag;
    }
}

void numberStaticScenePresets(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastUnnumberedScenePresetVersion)
        return;
    Archive::ObjectPtr<PresetTemplateState> state;
    // The read-only lookup comes first, so that the editable state is requested only when the
    // object exists.
    if (Archive::ConstObjectPtr<PresetTemplateState>(
            Archive::getFromContext(0, PresetTemplateState::_getObjectId(), databaseId)))
        state = Archive::getMod(0, PresetTemplateState::_getObjectId(), databaseId);
    if (!state) {
        qCWarning(upgradeLog) << "static scenes keep their preset numbers: the project has no preset state";
        return;
    }
    // The order of this walk decides which scene receives the next free preset number.
    for (auto it = Archive::ObjectIterator<Scene>::begin(databaseId, true); it.next();) {
        if (it->getType() == Scene::Static)
            state->numberTemplate(Scene::presetUuid(static_cast<std::uint32_t>(it.getObjectId())));
    }
}

} // namespace LegacyUpgrade
