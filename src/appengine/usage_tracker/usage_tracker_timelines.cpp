// What timeline elements use: the rows they are linked to, the objects they
// play, the outputs of media clips, pixel matrices fed by live video, text
// slots and fonts, link values; the scene of each timeline and the timelines
// of each time source.
//
// One routine records an element, whether an edit adds it or the activation
// finds it, so a reopened project counts exactly as the edited one did.

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/core/project_arrays.h"

#include "appengine/usage_tracker/layout_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/trigger_records.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/gui_feature_ids.h"
#include "model/programming/custom_parameters.h"
#include "model/programming/dali_scene_parameters.h"
#include "model/programming/dynamic_text.h"
#include "model/programming/dynamic_text_part.h"
#include "model/programming/media_parameters.h"
#include "model/programming/playback_group.h"
#include "model/programming/recording_parameters.h"
#include "model/programming/scene_parameters.h"
#include "model/programming/text_parameters.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"

namespace UsageTracker {

using namespace UsageRecords;
using namespace Lookup;

namespace {

using ElementMap = std::map<std::uint32_t, TimelineUsage::Elements>;

constexpr std::uint8_t OwnRowKind = 5;
constexpr std::uint8_t AudioOutputKind = 19;

struct UsedObject
{
    std::uint32_t array = NoId;
    std::uint32_t id = NoId;
    bool operator==(const UsedObject&) const = default;
};

UsedObject usedObjectOf(const TimelineEl* element)
{
    if (!element)
        return {};
    switch (element->getType()) {
    case TimelineElRecording:
        if (const auto* p = element->parametersAs<RecordingParameters>())
            return {55, p->recordingId};
        break;
    case TimelineElScene:
        if (const auto* p = element->parametersAs<SceneParameters>())
            return {6, static_cast<std::uint32_t>(p->sceneId)};
        break;
    case TimelineElMedia:
        if (const auto* p = element->parametersAs<MediaParameters>())
            return {7, p->clipId};
        break;
    case TimelineElCustom:
        if (const auto* p = element->parametersAs<CustomParameters>())
            return {10, p->presetId};
        break;
    case TimelineElText:
        // A text element without font records no font use.
        if (const auto* p = element->parametersAs<TextParameters>(); p && p->properties.fontId != TextProperties::NoFont)
            return {11, p->properties.fontId};
        break;
    case TimelineElDaliRecallScene:
        if (const auto* p = element->parametersAs<DaliSceneParameters>())
            return {13, p->scene};
        break;
    default: break;
    }
    return {};
}

ElementMap* objectMap(TimelineUsage& record, std::uint32_t array)
{
    switch (array) {
    case 6: return &record.elementsByStaticScene;
    case 7: return &record.elementsByMediaClip;
    case 10: return &record.elementsByCustomPreset;
    case 11: return &record.elementsByFont;
    case 13: return &record.elementsByDaliScene;
    case 55: return &record.elementsByDmxRecording;
    default: return nullptr;
    }
}

// Adds or removes one element under an object. Removal keeps the object's
// entry; fonts and link values create nothing on removal; the DALI-scene map
// keeps the timeline's emptied set.
void setElement(ElementMap& map, std::uint32_t object, std::uint32_t timeline, std::uint32_t index, bool add,
                bool createOnRemove, bool keepEmptyTimeline)
{
    if (add) {
        map[object][timeline].insert(index);
        return;
    }
    auto objectIt = map.find(object);
    if (objectIt == map.end()) {
        if (!createOnRemove)
            return;
        objectIt = map.emplace(object, TimelineUsage::Elements()).first;
    }
    auto& timelines = objectIt->second;
    auto timelineIt = timelines.find(timeline);
    if (timelineIt == timelines.end()) {
        if (!createOnRemove)
            return;
        timelineIt = timelines.emplace(timeline, IdSet()).first;
    }
    timelineIt->second.erase(index);
    if (timelineIt->second.empty() && !keepEmptyTimeline)
        timelines.erase(timelineIt);
}

void setObjectElement(TimelineUsage& record, std::uint32_t array, std::uint32_t object, std::uint32_t timeline,
                      std::uint32_t index, bool add)
{
    if (ElementMap* map = objectMap(record, array))
        setElement(*map, object, timeline, index, add, array != 11, array == 13);
}

bool isClipOutputKind(std::uint8_t kind)
{
    return kind == 10 || kind == 13 || kind == 14 || kind == 15 || kind == AudioOutputKind;
}

// The element's outputs under the clip: kind 19 in the second count, the others in the first.
void countClipOutputs(TimelineUsage& record, std::uint32_t clip, const TimelineEl& element, bool add)
{
    for (const FixOrGroupKey& key : element.linkedRows) {
        if (!isClipOutputKind(key.getKind()))
            continue;
        const std::uint16_t value = key.getObjectId();
        const bool audio = key.getKind() == AudioOutputKind;
        if (add) {
            auto& counts = record.mediaClipTargets[clip][value];
            ++(audio ? counts.second : counts.first);
            continue;
        }
        const auto clipIt = record.mediaClipTargets.find(clip);
        if (clipIt == record.mediaClipTargets.end())
            continue;
        const auto valueIt = clipIt->second.find(value);
        if (valueIt == clipIt->second.end())
            continue;
        std::uint32_t& count = audio ? valueIt->second.second : valueIt->second.first;
        if (count > 0)
            --count;
        if (valueIt->second.first == 0 && valueIt->second.second == 0)
            clipIt->second.erase(valueIt);
        if (clipIt->second.empty())
            record.mediaClipTargets.erase(clipIt);
    }
}

// The GUI features of one row entry: kind 13 by its extra byte; kind 19 on a media element.
void countEntryFeatures(const TimelineEl& element, const FixOrGroupKey& key, bool add)
{
    if (key.getKind() == 13) {
        // The extra byte counts as a composition target kind: 2 to 7 all three, 1 two, else one.
        const std::uint8_t extra = key.bytes()[3];
        countCompositionTargetFeature(extra <= 7 ? extra : 0, add);
    } else if (key.getKind() == AudioOutputKind && element.getType() == TimelineElMedia) {
        add ? addGuiFeatureUse(GuiFeatureIds::TimelineAudio) : removeGuiFeatureUse(GuiFeatureIds::TimelineAudio);
    }
}

// Feature uses of the element's type.
std::uint32_t typeFeatureOf(const TimelineEl& element)
{
    switch (element.getType()) {
    case TimelineElLiveVideo:
        return GuiFeatureIds::LiveVideo;
    case TimelineElRecording:
        return GuiFeatureIds::DmxRecordings;
    case TimelineElDirectColour:
        return GuiFeatureIds::NamedColourComponents;
    default: return NoId;
    }
}

void releaseAndCount(const TimelineEl& element, bool add)
{
    for (const FixOrGroupKey& key : element.linkedRows) {
        countEntryFeatures(element, key, add);
        if (element.getType() == TimelineElLiveVideo && key.getKind() == FixOrGroupKey::PixelMatrix)
            setPixelMatrixTimelineUse(key.getObjectId(), add);
    }
    if (const auto* text = element.parametersAs<TextParameters>(); text && element.getType() == TimelineElText)
        setTextSlotUses(text->text, add);
}

template <class Map>
auto readMap(Map TimelineUsage::*member, std::uint32_t key)
{
    const auto record = currentRecord<TimelineUsage>();
    return record ? copyOr(record.get()->*member, key) : typename Map::mapped_type();
}

} // namespace

void addTimelineElementUsage(std::uint32_t timeline, std::uint32_t index, const TimelineEl& element)
{
    for (const FixOrGroupKey& key : element.linkedRows)
        setTimelineRowLinked(key.toUInt64(), timeline, index, true);
    updateTimelineUsage(timeline, index, nullptr, &element);
    if (const std::uint32_t feature = typeFeatureOf(element); feature != NoId)
        addGuiFeatureUse(feature);
}

void removeTimelineElementUsage(std::uint32_t timeline, std::uint32_t index, const TimelineEl& element)
{
    for (const FixOrGroupKey& key : element.linkedRows)
        setTimelineRowLinked(key.toUInt64(), timeline, index, false);
    updateTimelineUsage(timeline, index, &element, nullptr);
    if (const std::uint32_t feature = typeFeatureOf(element); feature != NoId)
        removeGuiFeatureUse(feature);
}

void addTimeline(const Timeline& timeline)
{
    const auto id = static_cast<std::uint32_t>(timeline.getObjectId());
    timeline.forEachElement([&](std::uint32_t index) {
        if (const TimelineFragment* fragment = timeline.findFragment(index))
            addTimelineElementUsage(id, index, fragment->getTimelineEl());
    });
    setTimelineGroup(timeline.options.sourceBus, id, true);
    addUsage(PlaybackGroup::_getArrayId(), timeline.playbackValue, ProjectArrays::Timeline, id);
}

void updateTimelineUsage(std::uint32_t timeline, std::uint32_t index, const TimelineEl* oldElement,
                         const TimelineEl* newElement)
{
    const UsedObject oldObject = usedObjectOf(oldElement);
    const UsedObject newObject = usedObjectOf(newElement);
    if (auto record = editRecord<TimelineUsage>()) {
        if (oldObject != newObject) {
            if (oldObject.array != NoId)
                setObjectElement(*record, oldObject.array, oldObject.id, timeline, index, false);
            if (newObject.array != NoId)
                setObjectElement(*record, newObject.array, newObject.id, timeline, index, true);
        }
        // The outputs go with the elements given, so a changed clip or changed
        // rows keep the counts exact.
        if (oldObject.array == 7)
            countClipOutputs(*record, oldObject.id, *oldElement, false);
        if (newObject.array == 7)
            countClipOutputs(*record, newObject.id, *newElement, true);
    }
    if (oldElement)
        releaseAndCount(*oldElement, false);
    if (newElement)
        releaseAndCount(*newElement, true);
    const std::uint32_t oldLink = oldElement ? static_cast<std::uint32_t>(oldElement->value4) : NoId;
    const std::uint32_t newLink = newElement ? static_cast<std::uint32_t>(newElement->value4) : NoId;
    if (oldLink != newLink) {
        if (oldLink != NoId)
            setLinkValueUser(oldLink, timeline, index, false);
        if (newLink != NoId)
            setLinkValueUser(newLink, timeline, index, true);
    }
}

void setTimelineObjectUse(std::uint32_t array, std::uint32_t object, std::uint32_t timeline, std::uint32_t index,
                          bool add)
{
    auto record = editRecord<TimelineUsage>();
    if (!record || !objectMap(*record, array))
        return;
    setObjectElement(*record, array, object, timeline, index, add);
    if (array != 7)
        return;
    const Archive::ConstObjectPtr<Timeline> stored(Archive::getFromContext(ProjectArrays::Timeline, timeline));
    if (stored)
        countClipOutputs(*record, object, stored->getElement(index), add);
}

void setTimelineRowLinked(std::uint64_t rowKey, std::uint32_t timeline, std::uint32_t index, bool linked)
{
    auto record = editRecord<TimelineUsage>();
    if (!record)
        return;
    const FixOrGroupKey key = FixOrGroupKey::fromUInt64(rowKey);
    if (linked) {
        record->elementsByRowKey.insert(rowKey, timeline, index);
        if (key.getKind() == OwnRowKind)
            ++record->kind5KeyCounts[timeline][key.getObjectId()];
        return;
    }
    record->elementsByRowKey.erase(rowKey, timeline, index);
    if (key.getKind() != OwnRowKind)
        return;
    const auto timelineIt = record->kind5KeyCounts.find(timeline);
    if (timelineIt == record->kind5KeyCounts.end())
        return;
    const auto rowIt = timelineIt->second.find(key.getObjectId());
    if (rowIt == timelineIt->second.end())
        return;
    if (rowIt->second >= 2)
        --rowIt->second;
    else
        timelineIt->second.erase(rowIt);
    if (timelineIt->second.empty())
        record->kind5KeyCounts.erase(timelineIt);
}

void setPixelMatrixTimelineUse(std::uint32_t matrix, bool add)
{
    auto record = editRecord<PixelMatrixUsage>();
    if (!record)
        return;
    if (add) {
        ++record->timelineUseCounts[matrix];
        return;
    }
    const auto it = record->timelineUseCounts.find(matrix);
    if (it == record->timelineUseCounts.end())
        return;
    if (it->second <= 1)
        record->timelineUseCounts.erase(it);
    else
        --it->second;
}

void setTextSlotUses(const DynamicText& text, bool add)
{
    for (const DynamicTextPart& part : text.parts) {
        if (part.kind == DynamicTextPart::SlotName)
            countTextSlot(part.text, add);
    }
}

void setSceneOfTimeline(std::uint32_t timeline, std::uint32_t scene)
{
    if (auto record = editRecord<TimelineUsage>())
        record->sceneOfTimeline.try_emplace(timeline, scene);
}

void removeSceneOfTimeline(std::uint32_t timeline)
{
    if (auto record = editRecord<TimelineUsage>())
        record->sceneOfTimeline.erase(timeline);
}

std::uint32_t getSceneOfTimeline(std::uint32_t timeline)
{
    const auto record = currentRecord<TimelineUsage>();
    return record ? valueOr(record->sceneOfTimeline, timeline) : NoId;
}

void setTimelineGroup(std::uint8_t group, std::uint32_t timeline, bool add)
{
    auto record = editRecord<TimelineUsage>();
    if (!record)
        return;
    auto it = record->timelinesByTimeSource.find(group);
    if (it == record->timelinesByTimeSource.end()) {
        if (!add)
            return;
        it = record->timelinesByTimeSource.emplace(group, arrayBits(ProjectArrays::Timeline)).first;
    }
    setBit(it->second, timeline, add);
}

void setMediaClipUser(std::uint32_t clip, std::uint32_t timeline, std::uint32_t index, bool add)
{
    setTimelineObjectUse(7, clip, timeline, index, add);
}

void setStaticSceneUser(std::uint32_t scene, std::uint32_t timeline, std::uint32_t index, bool add)
{
    setTimelineObjectUse(6, scene, timeline, index, add);
}

void setPresetUser(std::uint32_t preset, std::uint32_t timeline, std::uint32_t index, bool add)
{
    setTimelineObjectUse(10, preset, timeline, index, add);
}

void setFontUser(std::uint32_t font, std::uint32_t timeline, std::uint32_t index, bool add)
{
    setTimelineObjectUse(11, font, timeline, index, add);
}

void setDaliSceneUser(std::uint32_t scene, std::uint32_t timeline, std::uint32_t index, bool add)
{
    setTimelineObjectUse(13, scene, timeline, index, add);
}

void setLinkValueUser(std::uint32_t value, std::uint32_t timeline, std::uint32_t index, bool add)
{
    if (auto record = editRecord<TimelineUsage>())
        setElement(record->elementsByRowLink, value, timeline, index, add, false, false);
}

// ---- queries ----

TimelineElements getRowLinkTimelines(std::uint64_t rowKey)
{
    const auto record = currentRecord<TimelineUsage>();
    const TimelineElements* elements = record ? record->elementsByRowKey.find(rowKey) : nullptr;
    return elements ? *elements : TimelineElements();
}

IdSet getRowLinkElements(std::uint64_t rowKey, std::uint32_t timeline)
{
    return copyOr(getRowLinkTimelines(rowKey), timeline);
}

bool isTimelineRowUnlinked(std::uint32_t timeline, std::uint16_t row)
{
    const auto record = currentRecord<TimelineUsage>();
    if (!record)
        return true;
    const auto it = record->kind5KeyCounts.find(timeline);
    return it == record->kind5KeyCounts.end() || it->second.count(row) == 0;
}

std::map<std::uint32_t, std::map<std::uint16_t, std::uint32_t>> getRowLinkCounts()
{
    const auto record = currentRecord<TimelineUsage>();
    return record ? record->kind5KeyCounts : std::map<std::uint32_t, std::map<std::uint16_t, std::uint32_t>>();
}

TimelineElements getFontUsers(std::uint32_t font)
{
    return readMap(&TimelineUsage::elementsByFont, font);
}

bool isFontUsedByTimelines(std::uint32_t font)
{
    return !getFontUsers(font).empty();
}

TimelineElements getDaliSceneUsers(std::uint32_t scene)
{
    return readMap(&TimelineUsage::elementsByDaliScene, scene);
}

TimelineElements getLinkValueUsers(std::uint32_t value)
{
    return readMap(&TimelineUsage::elementsByRowLink, value);
}

TimelineElements getStaticSceneUsers(std::uint32_t scene)
{
    return readMap(&TimelineUsage::elementsByStaticScene, scene);
}

TimelineElements getMediaClipUsers(std::uint32_t clip)
{
    return readMap(&TimelineUsage::elementsByMediaClip, clip);
}

TimelineElements getPresetUsers(std::uint32_t preset)
{
    return readMap(&TimelineUsage::elementsByCustomPreset, preset);
}

TimelineElements getDmxRecordingUsers(std::uint32_t recording)
{
    return readMap(&TimelineUsage::elementsByDmxRecording, recording);
}

bool isUsedByTimeline(std::uint32_t array, std::uint32_t object)
{
    switch (array) {
    case 6: return !getStaticSceneUsers(object).empty();
    case 7: return !getMediaClipUsers(object).empty();
    case 10: return !getPresetUsers(object).empty();
    case 55: return !getDmxRecordingUsers(object).empty();
    default: return false;
    }
}

std::set<std::pair<std::uint32_t, std::uint32_t>> getMediaClipOutputUsers(std::uint16_t value)
{
    std::set<std::pair<std::uint32_t, std::uint32_t>> users;
    const auto record = currentRecord<TimelineUsage>();
    if (!record)
        return users;
    for (const auto& [clip, targets] : record->mediaClipTargets) {
        const auto it = targets.find(value);
        if (it == targets.end())
            continue;
        const std::uint32_t flags = (it->second.second != 0 ? 1u : 0u) | (it->second.first != 0 ? 2u : 0u);
        users.emplace(clip, flags);
    }
    return users;
}

IdBits getTimelinesOfGroup(std::uint8_t group)
{
    const auto record = currentRecord<TimelineUsage>();
    return record ? copyOr(record->timelinesByTimeSource, group) : IdBits();
}

std::map<std::uint32_t, std::uint32_t> getPixelMatrixUseCounts()
{
    const auto record = committedRecord<PixelMatrixUsage>();
    return record ? record->timelineUseCounts : std::map<std::uint32_t, std::uint32_t>();
}

std::map<QString, std::uint32_t> getTextSlotUseCounts()
{
    const auto record = currentRecord<TextSlotUsage>();
    if (!record)
        return {};
    return {record->slotUseCounts.begin(), record->slotUseCounts.end()};
}

} // namespace UsageTracker
