// Tags and what hangs on them: tag sets and their counts by type, the objects
// that carry a tag, the scheduled events of tags and scenes, the touch
// stations that use a tag as a skin tag, the weekdays of days-of-week tags;
// and the scenes and stations placed in spaces.

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/core/project_arrays.h"

#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/scoped_number_records.h"
#include "appengine/usage_tracker/space_records.h"
#include "model/core/tag.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"
#include "model/stations/station.h"

namespace UsageTracker {

using namespace UsageRecords;
using namespace Lookup;

namespace {

// The set under the key, made (or, when recorded empty, sized) with the array's capacity.
IdBits& bitsOf(std::map<std::uint32_t, IdBits>& map, std::uint32_t key, std::uint32_t array)
{
    IdBits& bits = map[key];
    if (bits.empty())
        bits = arrayBits(array);
    return bits;
}

void setTaggedSpaceMember(std::uint32_t space, std::uint32_t array, std::uint32_t id, bool on)
{
    if (space == NoId)
        return;
    auto record = editRecord<SpaceUsage>();
    if (!record)
        return;
    auto& arrays = record->spaceContents[space];
    auto it = arrays.find(array);
    if (it == arrays.end())
        it = arrays.emplace(array, arrayBits(array)).first;
    setBit(it->second, id, on);
}

IdBits committedSpaceMembers(std::uint32_t space, std::uint32_t array)
{
    const auto record = committedRecord<SpaceUsage>();
    if (!record)
        return {};
    const auto spaceIt = record->spaceContents.find(space);
    if (spaceIt == record->spaceContents.end())
        return {};
    return copyOr(spaceIt->second, array);
}

// The weekday masks of the days-of-week tags the caller sees, but one.
std::map<std::uint32_t, std::uint32_t> otherDaysOfWeekTags(std::uint32_t exceptTag)
{
    std::map<std::uint32_t, std::uint32_t> masks;
    Archive::ArrayIterator it = Archive::getIteratorFromContext(ProjectArrays::ProjectValue);
    while (it.next()) {
        const auto id = static_cast<std::uint32_t>(it.getObjectId());
        if (id == exceptTag)
            continue;
        if (const auto tag = it.getAs<Tag>()) {
            if (const auto* days = dynamic_cast<const DaysOfWeekTag*>(tag.get()))
                masks[id] = days->getDayBits();
        }
    }
    return masks;
}

} // namespace

// ---- tag sets and tags ----

void addTagSet(const TagSet& tagSet)
{
    auto record = editRecord<TagUsage>();
    if (!record)
        return;
    const auto id = static_cast<std::uint32_t>(tagSet.getObjectId());
    record->userNumbers.claim(tagSet.getUserNumber(), true);
    scopedPool(record->tagNumbers, id, DefaultPoolCapacity);
    ++record->tagSetTypeCounts[static_cast<std::uint8_t>(tagSet.getType())];
}

void removeTagSet(const TagSet& tagSet)
{
    auto record = editRecord<TagUsage>();
    if (!record)
        return;
    record->tagNumbers.erase(static_cast<std::uint32_t>(tagSet.getObjectId()));
    std::uint64_t& count = record->tagSetTypeCounts[static_cast<std::uint8_t>(tagSet.getType())];
    if (count > 0)
        --count;
    record->userNumbers.release(tagSet.getUserNumber());
}

void addTag(const Tag& tag, std::uint32_t tagSet)
{
    auto record = editRecord<TagUsage>();
    if (!record)
        return;
    const auto id = static_cast<std::uint32_t>(tag.getObjectId());
    record->recordTag(id, tagSet);
    scopedPool(record->tagNumbers, tagSet, DefaultPoolCapacity).claim(tag.getUserNumber(), true);
    if (const auto* days = dynamic_cast<const DaysOfWeekTag*>(&tag))
        record->setDaysOfWeekTag(id, days->getDayBits());
}

void removeTag(const Tag& tag)
{
    const auto id = static_cast<std::uint32_t>(tag.getObjectId());
    const bool daysOfWeek = dynamic_cast<const DaysOfWeekTag*>(&tag) != nullptr;
    const auto remaining = daysOfWeek ? otherDaysOfWeekTags(id) : std::map<std::uint32_t, std::uint32_t>();
    auto record = editRecord<TagUsage>();
    if (!record)
        return;
    if (const auto set = record->tagSetOfTag.find(id); set != record->tagSetOfTag.end()) {
        if (const auto pool = record->tagNumbers.find(set->second); pool != record->tagNumbers.end())
            pool->second.edit().release(tag.getUserNumber());
    }
    if (daysOfWeek)
        record->removeDaysOfWeekTag(id, remaining);
    record->tagSetOfTag.erase(id);
    record->objectsUsingTag.erase(id);
    record->eventsForTagLookup.erase(id);
    // A later tag under this id must not inherit the stations of this one.
    record->stationsWithSkinTag.erase(id);
}

std::uint64_t getTagSetCountOfType(std::uint8_t type)
{
    const auto record = committedRecord<TagUsage>();
    return record ? valueOr(record->tagSetTypeCounts, type, std::uint64_t(0)) : 0;
}

void setDayOfWeekTag(std::uint32_t tag, std::uint32_t weekday)
{
    if (weekday > 6)
        return;
    if (auto record = editRecord<TagUsage>())
        record->daysOfWeekTags[weekday] = static_cast<std::int32_t>(tag);
}

std::uint32_t getDayOfWeekTag(std::uint32_t weekday)
{
    if (weekday > 6)
        return NoId;
    const auto record = currentRecord<TagUsage>();
    return record ? static_cast<std::uint32_t>(record->daysOfWeekTags[weekday]) : NoId;
}

// ---- tagged objects ----

void addTagUsers(const IdBits& tags, std::uint32_t userArray, std::uint32_t object)
{
    if (tags.none())
        return;
    auto record = editRecord<TagUsage>();
    if (!record)
        return;
    forEachBit(tags, [&](std::uint32_t tag) {
        setBit(bitsOf(record->objectsUsingTag[tag], userArray, userArray), object, true);
    });
}

void removeTagUsers(const IdBits& tags, std::uint32_t userArray, std::uint32_t object)
{
    if (tags.none())
        return;
    auto record = editRecord<TagUsage>();
    if (!record)
        return;
    forEachBit(tags, [&](std::uint32_t tag) {
        auto& users = record->objectsUsingTag[tag];
        if (const auto it = users.find(userArray); it != users.end())
            setBit(it->second, object, false);
    });
}

std::map<std::uint32_t, IdBits> getTagUsers(std::uint32_t tag)
{
    const auto record = currentRecord<TagUsage>();
    return record ? copyOr(record->objectsUsingTag, tag) : std::map<std::uint32_t, IdBits>();
}

std::uint64_t countTaggedScenes()
{
    const auto record = currentRecord<TagUsage>();
    if (!record)
        return 0;
    std::uint64_t count = 0;
    for (const auto& [tag, users] : record->objectsUsingTag) {
        if (const auto it = users.find(ProjectArrays::Scene); it != users.end())
            count += it->second.count();
    }
    return count;
}

// ---- scheduled events ----

void addEventToTags(const IdBits& tags, std::uint32_t event)
{
    if (event == NoId)
        return;
    auto record = editRecord<TagUsage>();
    if (!record)
        return;
    forEachBit(tags, [&](std::uint32_t tag) {
        setBit(bitsOf(record->eventsForTagLookup, tag, ProjectArrays::Schedule), event, true);
    });
}

void removeEventFromTags(const IdBits& tags, std::uint32_t event)
{
    if (event == NoId)
        return;
    auto record = editRecord<TagUsage>();
    if (!record)
        return;
    forEachBit(tags, [&](std::uint32_t tag) {
        setBit(bitsOf(record->eventsForTagLookup, tag, ProjectArrays::Schedule), event, false);
    });
}

IdBits getEventsForTag(std::uint32_t tag)
{
    const auto record = committedRecord<TagUsage>();
    return record ? copyOr(record->eventsForTagLookup, tag) : IdBits();
}

void addEventToScene(std::uint32_t event, std::uint32_t scene)
{
    if (event == NoId)
        return;
    auto record = editRecord<SceneUsage>();
    if (!record)
        return;
    if (const auto it = record->eventsUsingScene.find(scene); it != record->eventsUsingScene.end()) {
        if (it->second.empty())
            it->second = arrayBits(ProjectArrays::Schedule);
        setBit(it->second, event, true);
    }
}

void removeEventFromScene(std::uint32_t event, std::uint32_t scene)
{
    if (event == NoId)
        return;
    auto record = editRecord<SceneUsage>();
    if (!record)
        return;
    if (const auto it = record->eventsUsingScene.find(scene); it != record->eventsUsingScene.end())
        setBit(it->second, event, false);
}

IdBits getSceneEvents(std::uint32_t scene)
{
    const auto record = committedRecord<SceneUsage>();
    return record ? copyOr(record->eventsUsingScene, scene) : IdBits();
}

// ---- scenes ----

void addScene(const Scene& scene)
{
    const auto id = static_cast<std::uint32_t>(scene.getObjectId());
    if (auto record = editRecord<SceneUsage>())
        record->eventsUsingScene.try_emplace(id, arrayBits(ProjectArrays::Schedule));
    addTagUsers(scene.getTags(), ProjectArrays::Scene, id);
    setTaggedSpaceMember(scene.getLocation().spaceId, ProjectArrays::Scene, id, true);
}

void removeScene(const Scene& scene)
{
    const auto id = static_cast<std::uint32_t>(scene.getObjectId());
    if (auto record = editRecord<SceneUsage>())
        record->eventsUsingScene.erase(id);
    removeTagUsers(scene.getTags(), ProjectArrays::Scene, id);
    setTaggedSpaceMember(scene.getLocation().spaceId, ProjectArrays::Scene, id, false);
}

IdBits getSpaceSceneBits(std::uint32_t space)
{
    return committedSpaceMembers(space, ProjectArrays::Scene);
}

// ---- stations ----

void addStation(const Station& station)
{
    const auto id = static_cast<std::uint32_t>(station.getObjectId());
    setTaggedSpaceMember(station.getSpaceLocation().spaceId, ProjectArrays::Station, id, true);
    if (const auto* touch = dynamic_cast<const TouchStation*>(&station)) {
        if (auto record = editRecord<StationUsage>())
            ++record->touchStationCount;
        addStationToSkinTags(id, touch->getTaggedSkins());
    }
}

void removeStation(const Station& station)
{
    const auto id = static_cast<std::uint32_t>(station.getObjectId());
    setTaggedSpaceMember(station.getSpaceLocation().spaceId, ProjectArrays::Station, id, false);
    if (const auto* touch = dynamic_cast<const TouchStation*>(&station)) {
        if (auto record = editRecord<StationUsage>(); record && record->touchStationCount > 0)
            --record->touchStationCount;
        removeStationFromSkinTags(id, touch->getTaggedSkins());
    }
}

void addStationToSkinTags(std::uint32_t station, const std::map<std::uint32_t, std::uint8_t>& skins)
{
    if (skins.empty())
        return;
    auto record = editRecord<TagUsage>();
    if (!record)
        return;
    for (const auto& [tag, skin] : skins)
        setBit(bitsOf(record->stationsWithSkinTag, tag, ProjectArrays::Station), station, true);
}

void removeStationFromSkinTags(std::uint32_t station, const std::map<std::uint32_t, std::uint8_t>& skins)
{
    if (skins.empty())
        return;
    auto record = editRecord<TagUsage>();
    if (!record)
        return;
    for (const auto& [tag, skin] : skins)
        setBit(bitsOf(record->stationsWithSkinTag, tag, ProjectArrays::Station), station, false);
}

IdBits getStationsWithSkinTag(std::uint32_t tag)
{
    const auto record = committedRecord<TagUsage>();
    return record ? copyOr(record->stationsWithSkinTag, tag) : IdBits();
}

std::uint64_t getTouchStationCount()
{
    const auto record = committedRecord<StationUsage>();
    return record ? record->touchStationCount : 0;
}

IdBits getSpaceStationBits(std::uint32_t space)
{
    return committedSpaceMembers(space, ProjectArrays::Station);
}

} // namespace UsageTracker
