/*
 * Copies one project record into models the caller owns; the loader keeps nothing but the record
 * and changes none of it. Each method handles one part of the record, and most pass it straight
 * on. The real work lies in the tag side, which also derives the excluded tag sets, and in the
 * walk over the space tree. The two static overloads do the tag and schedule work without a
 * loader, so the same steps serve a full load and a later partial update.
 */
#include "touch/project_loader.h"

#include "pellin_core/diagnostics.h"
#include "touch/active_skin.h"
#include "touch/active_tag_lookup.h"
#include "touch/date_time_format.h"
#include "touch/event_display_data_cache.h"
#include "touch/group_object_model.h"
#include "touch/image_cache.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/project_model.h"
#include "touch/scene_object_model.h"
#include "touch/space_object_model.h"
#include "touch/tag_object_model.h"
#include "touch/tag_set_object_model.h"
#include "touch/theme_manager.h"
#include "touch/touch_project_data.h"

namespace Touch {

namespace {

using PageTemplates = std::map<PageObject, std::vector<PageTemplateEntry>>;

// Returns a reference, so a miss needs the static empty list to refer to. A hit refers into the
// map, which must outlive the use.
const std::vector<PageTemplateEntry>& templatesOf(const PageTemplates& pages, std::uint8_t kind, std::uint32_t id)
{
    static const std::vector<PageTemplateEntry> none;
    const auto found = pages.find(PageObject{kind, id});
    return found == pages.end() ? none : found->second;
}

} // namespace

ProjectLoader::ProjectLoader(std::unique_ptr<ProjectData> projectData)
    : m_data(std::move(projectData))
{
    // Checked once here; the other members dereference the record without a test.
    if (!m_data)
        ::assertionFailed("Assert: 'projectData' is FALSE", __LINE__, "appengine/project_loader");
}

ProjectLoader::~ProjectLoader() = default;

void ProjectLoader::loadDateTimeFormat(DateTimeFormat& format) const
{
    format.load(*m_data);
}

void ProjectLoader::applyTheme(ThemeManager& themes) const
{
    themes.loadTheme(m_data->theme.first);
}

namespace {

Pellin::Bitvector excludedTagSets(const ProjectData& data)
{
    // The station lists the tag sets it shows; the others are left out. A
    // hostile id must not size the set beyond what a station can hold.
    constexpr TagSetId largestKept = (1u << 24) - 1;
    Pellin::Bitvector excluded;
    for (const ProjectData::TagSet& tagSet : data.tagSets) {
        // A set is left out of the result when the selection holds it or its id is above 16777215.
        if (tagSet.id > largestKept || Pellin::safeBitvectorTest(data.tagSetSelection, tagSet.id))
            continue;
        // Grows the set just far enough for this id: id 5 in an empty set needs size 6.
        if (excluded.size() <= tagSet.id)
            excluded.resize(tagSet.id + 1);
        excluded.set(tagSet.id);
    }
    return excluded;
}

} // namespace

void ProjectLoader::buildTagModels(TagSetObjectModel& tagSets, TagObjectModel& tags, ActiveTagLookup& activeTags,
                                   ParentTagSetLookup& parentTagSets) const
{
    buildTagModels(*m_data, tagSets, tags, activeTags, parentTagSets);
}

void ProjectLoader::buildTagModels(const ProjectData& data, TagSetObjectModel& tagSets, TagObjectModel& tags,
                                   ActiveTagLookup& activeTags, ParentTagSetLookup& parentTagSets)
{
    tagSets.setTagSets(data.tagSets);
    tagSets.setExcludedTagSets(excludedTagSets(data));
    for (const ProjectData::TagSet& tagSet : data.tagSets) {
        // Excluded sets and their tags are added like the others; exclusion is told to the tag set
        // model alone.
        activeTags.addTagSet(tagSet.id);
        for (const ProjectData::Tag& tag : tagSet.tags) {
            // Entered before the tag itself, so a tag model that shares this lookup can already
            // find the tag's set while adding it.
            parentTagSets.setTagSet(tagSet.id, tag.id);
            tags.addTag(tag);
        }
    }
}

// Walks the tree depth first with an explicit stack, where each space is handled twice: first to
// add it and push its children, then to add its groups and scenes. With root 1 and children 2 and
// 3, the spaces come as 1, 2, 3, and the groups and scenes as those of 2, 3, 1.
void ProjectLoader::buildSpaceSceneGroupModels(SpaceObjectModel& spaces, SceneObjectModel& scenes,
                                               GroupObjectModel& groups) const
{
    // Only the first page set supplies templates; without one, every lookup below yields the empty
    // list.
    const PageTemplates pages = m_data->pages.empty() ? PageTemplates() : m_data->pages.front().fixturePages;
    // Iterative, with the spaces visited kept: a record whose child links
    // loop must not recurse without end.
    std::set<SpaceId> visited;
    struct Visit
    {
        SpaceId id;
        SpaceId parent;
        bool childrenDone;
    };
    std::vector<Visit> stack{{m_data->rootSpaceId, NoId, false}};
    while (!stack.empty()) {
        Visit visit = stack.back();
        stack.pop_back();
        const auto found = m_data->spaces.find(visit.id);
        // A child id without a space record is skipped, and with it whatever lies below.
        if (found == m_data->spaces.end())
            continue;
        const ProjectData::Space& space = found->second;
        if (!visit.childrenDone) {
            // A space reached again, through a loop or a second parent, is dropped here and keeps
            // the parent it was first added under.
            if (!visited.insert(visit.id).second)
                continue;
            // Page templates are keyed by kind and id: kind 0 stands for spaces here, kind 1 for
            // groups below.
            spaces.addSpace(visit.id, space, visit.parent, templatesOf(pages, 0, visit.id));
            // The space's own groups and scenes after all its children.
            stack.push_back({visit.id, visit.parent, true});
            // Pushed in reverse because the stack hands out the last entry first; the children are
            // then visited in their listed order.
            for (auto child = space.childSpaceIds.rbegin(); child != space.childSpaceIds.rend(); ++child)
                stack.push_back({*child, visit.id, false});
            continue;
        }
        for (const GroupId groupId : space.groupIds) {
            const auto group = m_data->groups.find(groupId);
            if (group != m_data->groups.end())
                groups.addGroup(groupId, group->second, visit.id, templatesOf(pages, 1, groupId));
        }
        for (const auto& [sceneId, scene] : space.scenes)
            scenes.addScene(sceneId, scene, visit.id);
    }
}

void ProjectLoader::loadProjectModel(ProjectModel& project) const
{
    project.load(*m_data);
}

void ProjectLoader::loadImages(ImageCache& images) const
{
    for (const auto& [uuid, bytes] : m_data->images)
        images.store(uuid, ImageCache::decode(bytes));
}

void ProjectLoader::loadScheduleEvents(EventDisplayDataCache& events) const
{
    loadScheduleEvents(m_data->scheduleEvents, events);
}

void ProjectLoader::loadScheduleEvents(const std::vector<ProjectData::ScheduleEvent>& scheduleEvents,
                                       EventDisplayDataCache& events)
{
    for (const ProjectData::ScheduleEvent& event : scheduleEvents) {
        if (event.targetGone)
            events.addGoneScene(static_cast<int>(event.eventId), event.recurring);
        else
            events.add(static_cast<int>(event.eventId), static_cast<int>(event.target),
                       static_cast<int>(event.targetId), event.recurring);
    }
}

void ProjectLoader::loadActiveSkin(ActiveSkin& skin) const
{
    skin.setSkinAssignment(m_data->defaultSkin, m_data->taggedSkins);
}

} // namespace Touch
