#include "operations/tag_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "interactions/interaction_property_library.h"
#include "model/core/project_arrays.h"
#include "model/core/schedule_view_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/taggable_object.h"
#include "model/core/view_state_ids.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/interfaces/interaction_properties.h"
#include "model/stations/touch_station.h"
#include "operations/capacity_guard.h"
#include "operations/interaction_endpoint_cleanup.h"
#include "operations/project_ids.h"
#include "operations/scheduling_event_operations.h"

#include <algorithm>
#include <map>
#include <vector>

namespace TarnelOperations {

namespace {

constexpr std::uint32_t EventCapacity = 1000;
constexpr std::uint32_t TypeOfDayMaxTags = 7;
constexpr std::uint32_t DefaultMaxTags = 20;
constexpr Archive::ObjectId ScheduleViewStateId = 12;

Pellin::Bitvector tagBits(std::uint32_t tagId)
{
    return Pellin::makeBitvector(TagCapacity, tagId);
}

Archive::ConstObjectPtr<TagSet> currentTagSet(std::uint32_t id)
{
    return Archive::findCommittedObject<TagSet>(id);
}

// A welcome-page zone that shows the tags of the set: its binding goes.
bool clearTagSetZones(PageSet& pages, std::uint32_t tagSetId)
{
    bool changed = false;
    for (WelcomePageZoneSettings& zone : pages.welcomePage.zones) {
        if (zone.mode != Touch::WelcomePageZoneMode::TagsPanel)
            continue;
        bool converts = false;
        const qulonglong value = zone.value.toULongLong(&converts);
        if (!converts || value != tagSetId)
            continue;
        zone.mode = Touch::WelcomePageZoneMode::Nothing;
        zone.value = QVariant();
        changed = true;
    }
    return changed;
}

void removeTagSetFromStations(std::uint32_t tagSetId)
{
    auto stations = Archive::ObjectIterator<TouchStation>::beginEdit();
    while (stations.next()) {
        const TouchStation& station = *stations.get();
        std::vector<PageSet> pages = station.getPageSets();
        bool pagesChanged = false;
        for (PageSet& pageSet : pages)
            pagesChanged = clearTagSetZones(pageSet, tagSetId) || pagesChanged;
        const bool skinSet = station.getSkinTagSetId() == tagSetId;
        const bool visible = Pellin::safeBitvectorTest(station.getVisibleTagSets(), tagSetId);
        if (!pagesChanged && !skinSet && !visible)
            continue;
        const auto editable = stations.current();
        if (pagesChanged)
            editable->setPageSets(pages);
        if (skinSet)
            editable->setSkinTagSetId(NoId);
        if (visible) {
            Pellin::Bitvector shown = editable->getVisibleTagSets();
            Pellin::safeBitvectorReset(shown, tagSetId);
            editable->setVisibleTagSets(shown);
        }
    }
}

// The skin-map entries of the tags go from the station and from the
// tracker's record of its skin tags.
void removeSkinEntries(std::uint32_t stationId, const Pellin::Bitvector& tags)
{
    const auto station = Archive::editObject<TouchStation>(stationId);
    if (!station)
        return;
    std::map<std::uint32_t, std::uint8_t> kept;
    std::map<std::uint32_t, std::uint8_t> removed;
    for (const auto& [tag, skin] : station->getTaggedSkins())
        (Pellin::safeBitvectorTest(tags, tag) ? removed : kept).emplace(tag, skin);
    if (removed.empty())
        return;
    UsageTracker::removeStationFromSkinTags(stationId, removed);
    station->setTaggedSkins(kept);
}

// The set that lists the tag: the tracker's answer when that set does list
// it, else the first set of the array that does.
Archive::ObjectPtr<TagSet> editSetListing(std::uint32_t tagId)
{
    const std::uint32_t recorded = UsageTracker::getTagSetOfTag(tagId);
    if (recorded != NoId) {
        const auto set = currentTagSet(recorded);
        if (set && std::count(set->getTagIds().begin(), set->getTagIds().end(), tagId) > 0)
            return Archive::editObject<TagSet>(recorded);
    }
    auto sets = Archive::ObjectIterator<TagSet>::beginEdit();
    while (sets.next()) {
        const auto& ids = sets->getTagIds();
        if (std::find(ids.begin(), ids.end(), tagId) != ids.end())
            return sets.current();
    }
    return {};
}

void removeFromInteractions(const TagSet& tagSet)
{
    const auto library = Archive::editObject<InteractionPropertyLibrary>(InteractionPropertyLibrary::SingletonId);
    if (!library)
        return;
    const auto id = static_cast<std::uint32_t>(tagSet.getObjectId());
    library->removeTagSet(id);
    // An emergency set's endpoint is the project's own, offered by controller 0.
    if (tagSet.getType() == TagSet::Emergency)
        resetMissingInteractionEndpoints(*library, InteractionProperties::ControllerArray, 0);
    else
        resetMissingInteractionEndpoints(*library, ProjectArrays::ProjectCondition, id);
}

void hideOnCalendar(std::uint32_t tagSetId)
{
    const Archive::ConstObjectPtr<ScheduleViewState> state(
        Archive::getFromContext(ViewStateIds::ArrayId, ScheduleViewStateId));
    if (!state || !state->isTagSetVisible(tagSetId))
        return;
    const Archive::ObjectPtr<ScheduleViewState> editable(Archive::getMod(ViewStateIds::ArrayId, ScheduleViewStateId));
    editable->setTagSetVisible(tagSetId, false);
}

void removeFromDaliIntegration(std::uint32_t tagSetId)
{
    const auto settings = Archive::findCommittedObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
    if (!settings)
        return;
    bool named = false;
    for (const auto& [interface, mappings] : settings->getGroupMappings()) {
        for (const auto& mapping : mappings)
            named = named || (mapping.sceneRecallArray == DaliIntegrationSettings::TagSetArray
                              && mapping.sceneRecallId == static_cast<std::int32_t>(tagSetId));
    }
    if (named)
        Archive::editObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId)
            ->clearTagSetReferences(static_cast<std::int32_t>(tagSetId));
}

} // namespace

std::uint32_t maxTagsInTagSet(std::uint8_t tagSetType)
{
    return tagSetType == TagSet::TypeOfDay ? TypeOfDayMaxTags : DefaultMaxTags;
}

std::uint32_t tagCount(std::uint32_t tagSetId)
{
    const auto set = currentTagSet(tagSetId);
    return set ? static_cast<std::uint32_t>(set->getTagCount()) : 0;
}

bool canAddTags(std::uint32_t tagSetId, std::uint32_t count)
{
    const auto set = currentTagSet(tagSetId);
    if (!set)
        return false;
    const std::uint64_t limit = maxTagsInTagSet(set->getType());
    const std::uint64_t used = set->getTagCount();
    return used <= limit && limit - used >= count;
}

bool canAddTagSets(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, ProjectArrays::ProjectCondition, count);
}

bool canAddTagObjects(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, ProjectArrays::ProjectValue, count);
}

std::uint32_t addTagToTagSet(std::shared_ptr<Tag> tag, std::uint32_t tagSetId)
{
    if (!tag || !canAddTags(tagSetId, 1) || !hasCapacity(ProjectArrays::ProjectValue, 1))
        return NoId;
    tag->setUserNumber(UsageTracker::allocateUserNumber(ProjectArrays::ProjectValue, tagSetId));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::ProjectValue, id, Archive::PointerBase(tag));
    const auto tagId = static_cast<std::uint32_t>(id);
    Archive::editObject<TagSet>(tagSetId)->insertTag(tagId);
    UsageTracker::addTag(*Archive::findCommittedObject<Tag>(tagId), tagSetId);
    return tagId;
}

void deleteEventsOfTag(std::uint32_t tagId)
{
    // The tracker knows the committed events; an event made in this very
    // transaction names the tag as its data object.
    Pellin::Bitvector events = UsageTracker::getEventsForTag(tagId);
    events.resize(std::max<std::size_t>(events.size(), EventCapacity));
    auto it = Archive::ObjectIterator<Vesko::SchedulingEvent>::begin(0, true);
    while (it.next()) {
        if (it->getDataObjectArray() == ProjectArrays::ProjectValue && it->getDataObjectId() == tagId)
            Pellin::safeBitvectorSet(events, static_cast<std::uint32_t>(it.getObjectId()), true);
    }
    for (std::size_t id = events.find_first(); id != Pellin::Bitvector::npos; id = events.find_next(id))
        deleteSchedulingEvent(static_cast<std::uint32_t>(id));
}

void deleteTag(std::uint32_t tagId)
{
    const auto tag = Archive::findCommittedObject<Tag>(tagId);
    if (!tag)
        return;
    const Pellin::Bitvector bits = tagBits(tagId);

    for (const auto& [array, objects] : UsageTracker::getTagUsers(tagId)) {
        for (std::size_t id = objects.find_first(); id != Pellin::Bitvector::npos; id = objects.find_next(id)) {
            const auto object = static_cast<std::uint32_t>(id);
            UsageTracker::removeTagUsers(bits, array, object);
            const Archive::ConstObjectPtr<TaggableObject> current(Archive::getFromContext(array, object));
            if (!current || !current->isTagged(tagId))
                continue;
            if (const Archive::ObjectPtr<TaggableObject> editable{Archive::getMod(array, object)})
                editable->setTagged(tagId, false);
        }
    }

    deleteEventsOfTag(tagId);

    const Pellin::Bitvector stations = UsageTracker::getStationsWithSkinTag(tagId);
    for (std::size_t id = stations.find_first(); id != Pellin::Bitvector::npos; id = stations.find_next(id))
        removeSkinEntries(static_cast<std::uint32_t>(id), bits);

    // A damaged file may list the tag twice: every listing goes.
    if (const auto set = editSetListing(tagId)) {
        while (set->removeTag(tagId) != -1) {
        }
    }
    UsageTracker::removeTag(*tag);
    Archive::removeObject(ProjectArrays::ProjectValue, Archive::PointerBase(tag));
}

void deleteTagSet(std::uint32_t tagSetId)
{
    if (!currentTagSet(tagSetId))
        return;
    removeTagSetFromStations(tagSetId);
    // A copy: each deletion edits the list.
    const std::vector<std::uint32_t> tags = currentTagSet(tagSetId)->getTagIds();
    for (const std::uint32_t tagId : tags)
        deleteTag(tagId);

    const auto tagSet = currentTagSet(tagSetId);
    UsageTracker::removeTagSet(*tagSet);
    removeFromInteractions(*tagSet);
    Pellin::Bitvector deleted(TagCapacity);
    for (const std::uint32_t tagId : tags)
        Pellin::safeBitvectorSet(deleted, tagId, false);
    removeTagsFromInteractions(deleted);
    hideOnCalendar(tagSetId);
    removeFromDaliIntegration(tagSetId);
    Archive::removeObject(ProjectArrays::ProjectCondition, Archive::PointerBase(tagSet));
}

void setTagSetEnabled(std::uint32_t tagSetId, bool enabled)
{
    const auto tagSet = currentTagSet(tagSetId);
    if (!tagSet)
        return;
    if (tagSet->isEnabled() != enabled)
        Archive::editObject<TagSet>(tagSetId)->setEnabled(enabled);
    if (enabled)
        return;
    // Only this set's tags leave the skin maps: a station may key its skins
    // by the tags of another set as well.
    Pellin::Bitvector tags(TagCapacity);
    Pellin::Bitvector stations;
    for (const std::uint32_t tagId : tagSet->getTagIds()) {
        Pellin::safeBitvectorSet(tags, tagId, false);
        const Pellin::Bitvector users = UsageTracker::getStationsWithSkinTag(tagId);
        if (stations.size() < users.size())
            stations.resize(users.size());
        for (std::size_t id = users.find_first(); id != Pellin::Bitvector::npos; id = users.find_next(id))
            stations.set(id);
    }
    for (std::size_t id = stations.find_first(); id != Pellin::Bitvector::npos; id = stations.find_next(id))
        removeSkinEntries(static_cast<std::uint32_t>(id), tags);
}

std::pair<int, int> reorderTag(std::uint32_t tagSetId, int from, int to)
{
    const auto tagSet = currentTagSet(tagSetId);
    if (!tagSet)
        return {-1, -1};
    const int count = static_cast<int>(tagSet->getTagCount());
    if (from < 0 || from >= count || to < 0 || to > count)
        return {-1, -1};
    return Archive::editObject<TagSet>(tagSetId)->moveTag(from, to);
}

void toggleTag(std::uint32_t arrayId, const Pellin::Bitvector& objects, std::uint32_t tagId)
{
    if (tagId >= TagCapacity)
        return;
    const Pellin::Bitvector bits = tagBits(tagId);
    for (std::size_t id = objects.find_first(); id != Pellin::Bitvector::npos; id = objects.find_next(id)) {
        const auto object = static_cast<std::uint32_t>(id);
        const Archive::ConstObjectPtr<TaggableObject> current(Archive::getFromContext(arrayId, object));
        if (!current)
            continue;
        if (current->isTagged(tagId))
            UsageTracker::removeTagUsers(bits, arrayId, object);
        else
            UsageTracker::addTagUsers(bits, arrayId, object);
        const Archive::ObjectPtr<TaggableObject> editable{Archive::getMod(arrayId, object)};
        editable->toggleTag(tagId);
    }
}

} // namespace TarnelOperations
