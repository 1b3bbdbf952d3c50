#pragma once

// Fills the runtime's models from one project record, in a fixed order; made
// for one load and destroyed with the record right after.

#include "touch/touch_project_data.h"

#include <memory>
#include <vector>

namespace Touch {

class ActiveSkin;
class ActiveTagLookup;
class DateTimeFormat;
class EventDisplayDataCache;
class GroupObjectModel;
class ImageCache;
class ParentTagSetLookup;
class ProjectModel;
class SceneObjectModel;
class SpaceObjectModel;
class TagObjectModel;
class TagSetObjectModel;
class ThemeManager;

class ProjectLoader
{
public:
    // The record must not be empty.
    explicit ProjectLoader(std::unique_ptr<ProjectData> projectData);
    ~ProjectLoader();

    void loadDateTimeFormat(DateTimeFormat& format) const;
    void applyTheme(ThemeManager& themes) const;
    void buildTagModels(TagSetObjectModel& tagSets, TagObjectModel& tags, ActiveTagLookup& activeTags,
                        ParentTagSetLookup& parentTagSets) const;
    // Each space before its children, a child's whole subtree before the
    // parent's own groups and scenes; nothing when the root space is absent.
    void buildSpaceSceneGroupModels(SpaceObjectModel& spaces, SceneObjectModel& scenes, GroupObjectModel& groups) const;
    void loadProjectModel(ProjectModel& project) const;
    void loadImages(ImageCache& images) const;
    void loadScheduleEvents(EventDisplayDataCache& events) const;
    static void loadScheduleEvents(const std::vector<ProjectData::ScheduleEvent>& scheduleEvents,
                                   EventDisplayDataCache& events);
    void loadActiveSkin(ActiveSkin& skin) const;

    // The tag models from a record holding the tag sets and the selection.
    static void buildTagModels(const ProjectData& data, TagSetObjectModel& tagSets, TagObjectModel& tags,
                               ActiveTagLookup& activeTags, ParentTagSetLookup& parentTagSets);

private:
    std::unique_ptr<ProjectData> m_data;
};

} // namespace Touch
