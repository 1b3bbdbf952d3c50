/*
 * Reads the project's archive objects into one ProjectData record for a touch station. The root
 * space decides what belongs: collectSpaces turns it into a bit set of included spaces, and the
 * collectors for scenes, colour-temperature ranges and groups filter by that set while filling the
 * space records it made. Tag sets and schedule events are taken from the whole project, whatever
 * the root. The order of the steps matters, since later collectors read what earlier ones wrote.
 * The two functions at the end answer the subtree question alone, for all spaces or for one.
 */
#include "touch/touch_project_data_builder.h"

#include "archive/typed_access.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/group.h"
#include "model/core/project_arrays.h"
#include "model/core/project_properties.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/space_ancestor_iterator.h"
#include "model/core/space_sort_order.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"
#include "text_utils/text_utils.h"
#include "touch/touch_project_data.h"

#include <QFile>

#include <unordered_map>

namespace Touch {

namespace {

// The parents of every space, read once, and the answer for each space once
// worked out: a walk up stops at a space already decided or at the bound.
class SubtreeTest
{
public:
    // NoId as the root puts every space inside.
    explicit SubtreeTest(SpaceId rootSpaceId) : m_root(rootSpaceId) {}

    // Add all spaces before the first call of contains: answers are kept and are not worked out
    // again when a parent is added later.
    void addSpace(SpaceId id, SpaceId parent) { m_parents[id] = parent; }

    // Climbs from the space towards the top until it meets the root, a decided space or the end of
    // the chain, then stores the answer for every space passed. With root 5 and parents 9 to 7 to
    // 5, asking for 9 passes 9 and 7 and marks both inside; asking for 7 afterwards is answered at
    // its first step.
    bool contains(SpaceId id)
    {
        if (m_root == NoId)
            return true;
        std::vector<SpaceId> walked;
        bool inside = false;
        SpaceId current = id;
        // A chain without a cycle needs at most one step per added space, plus one for a top id
        // that was not added. A cycle that misses the root uses up the steps and leaves inside
        // false.
        for (std::size_t steps = 0; steps <= m_parents.size(); ++steps) {
            if (current == m_root) {
                inside = true;
                break;
            }
            if (const auto known = m_known.find(current); known != m_known.end()) {
                inside = known->second;
                break;
            }
            const auto parent = m_parents.find(current);
            // A space without a known parent is the top of its chain, and the root was not met on
            // the way. It is not in walked, so only the store after the loop records it when it is
            // the space asked for.
            if (parent == m_parents.end() || parent->second == NoId)
                break;
            walked.push_back(current);
            current = parent->second;
        }
        for (const SpaceId space : walked)
            m_known[space] = inside;
        m_known[id] = inside;
        return inside;
    }

private:
    SpaceId m_root;
    std::unordered_map<SpaceId, SpaceId> m_parents;
    std::unordered_map<SpaceId, bool> m_known;
};

void setBit(Pellin::Bitvector& set, std::uint32_t id)
{
    Pellin::safeBitvectorSet(set, id, true);
}

QString imageUrl(const QUuid& uuid)
{
    return QStringLiteral("image://projectImages/") + uuid.toString(QUuid::WithoutBraces);
}

// Stands in when the station has no page set, so that the record has at least one. The clear calls
// drop any entries a new PageSet starts with, leaving scene recall on the root space as the only
// fixture page.
PageSet defaultPageSet(SpaceId rootSpaceId)
{
    PageSet pages;
    pages.fixturePages.clear();
    pages.fixturePages[PageObject{0, rootSpaceId}] = {PageTemplateEntry{PageTemplateType::SceneRecall, 0}};
    pages.projectPages.clear();
    for (auto& zone : pages.welcomePage.zones)
        zone = WelcomePageZoneSettings();
    pages.pageIdentifier = PageIdentifier();
    return pages;
}

void copyPages(const TouchStation& station, ProjectData& data)
{
    for (const PageSet& stationPages : station.getPageSets()) {
        // Works on a copy, so the image addresses written below go into the record and not into
        // the station's own pages.
        PageSet pages = stationPages;
        for (std::uint8_t zone = 0; zone < 2; ++zone) {
            WelcomePageZoneSettings& settings = pages.welcomePage.zones[zone];
            // The zone number is also the resource slot: zone 1 shows the image of slot 1, whose
            // bytes collectImages stores under the same uuid.
            if (settings.mode == WelcomePageZoneMode::Image)
                settings.value = QVariant(imageUrl(station.getResourceId(zone)));
        }
        data.pages.push_back(std::move(pages));
    }
    if (data.pages.empty())
        data.pages.push_back(defaultPageSet(data.rootSpaceId));
}

// Needs data.rootSpaceId set. Takes two passes, because the archive may list a child before its
// parent and the subtree test needs all parents first. The returned set holds the spaces inside
// the subtree and is the filter for the later collectors.
Pellin::Bitvector collectSpaces(ProjectData& data)
{
    SubtreeTest subtree(data.rootSpaceId);
    std::vector<std::pair<SpaceId, Archive::ConstObjectPtr<::Space>>> spaces;
    for (auto it = Archive::ObjectIterator<::Space>::begin(); it.next();) {
        const auto id = static_cast<SpaceId>(it.getObjectId());
        subtree.addSpace(id, it->getLocation().spaceId);
        spaces.emplace_back(id, it.get());
    }
    Pellin::Bitvector included;
    for (const auto& [id, space] : spaces) {
        if (!subtree.contains(id))
            continue;
        setBit(included, id);
        ProjectData::Space& record = data.spaces[id];
        record.name = TextUtils::spaceName(id);
        record.userNumber = space->getUserNumber();
        record.colour = space->getColour();
        const SpaceId parent = space->getLocation().spaceId;
        // The index operator makes the parent's record if it is not there yet, and keeps its list
        // if it is. This also reaches one space above the root: for root 5 under space 2,
        // spaces[2] lists child 5 and otherwise keeps its defaults, and 2 gets no bit in included.
        if (parent != NoId)
            data.spaces[parent].childSpaceIds.insert(id);
    }
    for (const auto& [id, position] : LxEngine::getSpaceSortOrder(included))
        data.spaces[id].sortPosition = position;
    return included;
}

bool isTunable(const FixtureModel& model)
{
    // This class counts as tunable without a look at its elements; other models need an element
    // with a colour-temperature parameter.
    if (model.getSpec().modelClass == FixtureModelSpec::ClassDali)
        return true;
    for (const FixtureModelElement& element : model.getElements())
        if (element.parameters.count(FunctionColourTemperature) != 0)
            return true;
    return false;
}

// Each space takes the range of the first tunable fixture placed in it or
// in a space below it; the rest keep the standard range.
void collectColourTemperatureRanges(const Pellin::Bitvector& included, ProjectData& data)
{
    // Marks the spaces that have their range, so the first fixture in archive order wins. If a
    // fixture in space 9 under 7 comes first, it sets 9 and 7; a later one in space 8 under 7 sets
    // only 8.
    Pellin::Bitvector decided;
    for (auto it = Archive::ObjectIterator<FixtureInstance>::begin(); it.next();) {
        const auto fixture = Archive::findObject<Fixture>(it->getFixtureId());
        // A missing fixture is looked up as INVALID_OBJECT so that it comes out as no model: the
        // model test below is the only check before the fixture is dereferenced.
        const auto model = Archive::findObject<FixtureModel>(fixture ? fixture->getModelId() : Archive::INVALID_OBJECT);
        if (!model || !isTunable(*model) || !fixture->getColourTemperatureRange().isValid())
            continue;
        for (SpaceAncestorIterator up(it->getLocation().spaceId); up != SpaceAncestorIterator::end(); ++up) {
            const SpaceId id = up.spaceId();
            if (!Pellin::safeBitvectorTest(included, id) || Pellin::safeBitvectorTest(decided, id))
                continue;
            setBit(decided, id);
            data.spaces[id].colourTemperatureRange = fixture->getColourTemperatureRange();
        }
    }
}

void collectScenes(const Pellin::Bitvector& included, ProjectData& data)
{
    for (auto it = Archive::ObjectIterator<::Scene>::begin(); it.next();) {
        const SpaceId spaceId = it->getLocation().spaceId;
        // Tested before data.spaces is indexed, since indexing would add a record for a space
        // outside the station.
        if (!Pellin::safeBitvectorTest(included, spaceId))
            continue;
        const auto id = static_cast<SceneId>(it.getObjectId());
        data.spaces[spaceId].scenes[id] = {it->getUserNumber(), TextUtils::sceneName(id)};
    }
}

void collectGroups(const Pellin::Bitvector& included, ProjectData& data)
{
    for (auto it = Archive::ObjectIterator<::Group>::begin(); it.next();) {
        // Kept signed for the test below: a negative id means the group lies in no space, and it
        // is left out.
        const std::int32_t spaceId = it->getSpaceId();
        if (spaceId < 0)
            continue;
        const auto space = static_cast<SpaceId>(spaceId);
        if (data.rootSpaceId != NoId && !Pellin::safeBitvectorTest(included, space))
            continue;
        const auto id = static_cast<GroupId>(it.getObjectId());
        // Copies the range from the space's record, so collectColourTemperatureRanges must have
        // run; otherwise every group would get the standard range.
        data.groups[id] = {it->getUserNumber(), TextUtils::groupName(id), it->getColour(),
                           data.spaces[space].colourTemperatureRange};
        data.spaces[space].groupIds.insert(id);
    }
}

void collectTagSets(ProjectData& data)
{
    for (auto it = Archive::ObjectIterator<::TagSet>::begin(); it.next();) {
        if (!it->isEnabled())
            continue;
        ProjectData::TagSet record;
        record.id = static_cast<TagSetId>(it.getObjectId());
        record.name = TextUtils::tagSetName(record.id).text;
        record.userNumber = it->getUserNumber();
        record.colour = it->getColour();
        record.editableByControlPanel = it->canControlPanelEdit() ? 1 : 0;
        record.editableByCalendar = it->canCalendarEdit() ? 1 : 0;
        record.defaultTagVisibleOnSchedule = it->isDefaultTagVisibleOnSchedule() ? 1 : 0;
        // The tags keep the order of the set's own list.
        for (const std::uint32_t tagId : it->getTagIds()) {
            // An id that names no tag (a damaged list) is no tag to show.
            const auto tag = Archive::findObject<::Tag>(tagId);
            if (tag)
                record.tags.push_back({tagId, TextUtils::tagName(tagId), tag->getUserNumber()});
        }
        data.tagSets.push_back(std::move(record));
    }
}

} // namespace

void collectScheduleEvents(ProjectData& data)
{
    // Cleared first, so a second call on the same record replaces the events instead of adding to
    // them.
    data.scheduleEvents.clear();
    data.scheduleEvents.reserve(Archive::getArrayObjectCount(Vesko::SchedulingEvent::_getArrayId()));
    for (auto it = Archive::ObjectIterator<Vesko::SchedulingEvent>::begin(); it.next();) {
        ProjectData::ScheduleEvent event;
        event.eventId = static_cast<std::uint32_t>(it.getObjectId());
        // Every array other than the scenes' is taken as a tag target.
        event.target = it->getDataObjectArray() == ProjectArrays::Scene ? ProjectData::EventTarget::Scene
                                                                        : ProjectData::EventTarget::Tag;
        event.targetId = it->getDataObjectId();
        event.recurring = it->getRule().isRecurring();
        // Only scene targets are looked up; for a tag target the flag stays false even if the tag
        // is not found.
        event.targetGone = event.target == ProjectData::EventTarget::Scene
                           && !Archive::findObject<Scene>(Archive::ObjectId(event.targetId));
        data.scheduleEvents.push_back(event);
    }
}

namespace {

void collectImages(const TouchStation& station, ProjectData& data)
{
    const TarnelProjectResourceManager* resources = TarnelProjectResourceManager::find();
    for (std::uint8_t slot = 0; slot < 2; ++slot) {
        const QUuid uuid = station.getResourceId(slot);
        // When both zones show the same image, the second slot finds it stored and the file is
        // read once.
        if (uuid.isNull() || data.images.count(uuid) != 0 || !resources)
            continue;
        const QString path = resources->resources().getPath(uuid);
        QFile file(path);
        // A file too large for a welcome image is left out like a missing one.
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxImageBytes)
            continue;
        // Asks for one byte more than the limit, so a file that grew after the size test shows
        // itself: 33554433 bytes read is over the 33554432 allowed, and the image is left out
        // rather than cut short.
        QByteArray bytes = file.read(MaxImageBytes + 1);
        if (bytes.size() > MaxImageBytes)
            continue;
        data.images.emplace(uuid, std::move(bytes));
    }
}

} // namespace

std::unique_ptr<ProjectData> buildTouchProjectData(std::uint32_t stationId)
{
    auto data = std::make_unique<ProjectData>();
    const auto station = Archive::findObject<TouchStation>(stationId);
    if (!station)
        return data;
    // Comes first, because the default page set and the subtree test both read the root from the
    // record.
    data->rootSpaceId = station->getSpaceLocation().spaceId;
    copyPages(*station, *data);
    const Pellin::Bitvector included = collectSpaces(*data);
    collectScenes(included, *data);
    collectColourTemperatureRanges(included, *data);
    collectGroups(included, *data);
    collectTagSets(*data);
    collectScheduleEvents(*data);

    data->theme = station->getTheme();
    data->defaultSkin = station->getDefaultSkin();
    data->taggedSkins = station->getTaggedSkins();
    data->accessCodeRequired = station->getAccessCodeRequired();
    data->accessCode = station->getAccessCode();
    data->settingsShortcutVisible = station->isSettingsShortcutVisible();
    data->pageNames = station->getProjectPageNames();
    data->tagSetDisplayMode = station->getTagSetDisplayMode();
    data->tagSetSelection = station->getVisibleTagSets();

    // Without project properties the record keeps its defaults, the 24-hour clock and dd/MM/yyyy.
    if (const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId)) {
        data->use12HourClock = properties->getLocaleData().twelveHourClock;
        data->dateFormat = properties->getLocaleData().dateFormat;
    }
    collectImages(*station, *data);
    return data;
}

// Uses the same two passes as collectSpaces, parents first and tests second, but builds no
// records.
Pellin::Bitvector stationSpaceSet(const TouchStation& station)
{
    SubtreeTest subtree(station.getSpaceLocation().spaceId);
    std::vector<SpaceId> ids;
    for (auto it = Archive::ObjectIterator<::Space>::begin(); it.next();) {
        const auto id = static_cast<SpaceId>(it.getObjectId());
        subtree.addSpace(id, it->getLocation().spaceId);
        ids.push_back(id);
    }
    Pellin::Bitvector set;
    for (const SpaceId id : ids) {
        if (subtree.contains(id))
            setBit(set, id);
    }
    return set;
}

bool isInStationSubtree(const ::Space& space, SpaceId rootSpaceId)
{
    if (rootSpaceId == NoId || space.getObjectId() == rootSpaceId)
        return true;
    // Starts at the parent, as the space itself was compared above. Only this one chain is
    // climbed, so a single question does not read all spaces.
    SpaceAncestorIterator ancestors(space.getLocation().spaceId);
    for (; ancestors; ++ancestors) {
        if (ancestors.spaceId() == rootSpaceId)
            return true;
    }
    return false;
}

} // namespace Touch
