#pragma once

// Every model of one touch runtime: the project model, the object models of
// spaces, scenes, groups, tags and tag sets, the lookups that tie tags to
// tag sets and active tags, the active skin, the date-time format, the theme
// manager, the image cache and the schedule's event display data. The models
// live as long as the manager; a project only fills them (setProject, always
// after clear) and clear empties them.

#include "touch/touch_project_data.h"

#include <QByteArray>

#include <memory>
#include <vector>


namespace Touch {

class ActiveSkin;
class ActiveTagLookup;
class DateTimeFormat;
class EventDisplayDataCache;
class GroupObjectModel;
class ImageCache;
class ObjectPropertyLookup;
class ParentTagSetLookup;
class ProjectModel;
class SceneObjectModel;
class SpaceObjectModel;
class SystemTimeMonitor;
class TagObjectModel;
class TagSetObjectModel;
class ThemeLibrary;
class ThemeManager;

class ProjectManager
{
public:
    explicit ProjectManager(const ThemeLibrary& themes);
    ~ProjectManager();
    ProjectManager(const ProjectManager&) = delete;
    ProjectManager& operator=(const ProjectManager&) = delete;

    void setProject(std::unique_ptr<ProjectData> data);
    void clear();
    // Forgets every value the controller reported, so its next reports show.
    void resynchronise();
    // Rebuilds the tag side alone from new tag sets and selection.
    void rebuildTagModels(const std::vector<ProjectData::TagSet>& tagSets, const Pellin::Bitvector& selection);
    // What each event acts on, read anew after the schedule was edited.
    void reloadScheduleEvents(const std::vector<ProjectData::ScheduleEvent>& events);

    ActiveSkin& activeSkin() { return *m_activeSkin; }
    DateTimeFormat& dateTimeFormat() { return *m_dateTimeFormat; }
    SystemTimeMonitor& systemTimeMonitor() { return *m_systemTimeMonitor; }
    ThemeManager& themeManager() { return *m_themeManager; }
    ProjectModel& projectModel() { return *m_projectModel; }
    const std::shared_ptr<ImageCache>& imageCache() const { return m_imageCache; }
    SceneObjectModel& sceneModel() { return *m_sceneModel; }
    SpaceObjectModel& spaceModel() { return *m_spaceModel; }
    TagObjectModel& tagModel() { return *m_tagModel; }
    TagSetObjectModel& tagSetModel() { return *m_tagSetModel; }
    GroupObjectModel& groupModel() { return *m_groupModel; }
    ActiveTagLookup& activeTagLookup() { return *m_activeTagLookup; }
    ParentTagSetLookup& parentTagSetLookup() { return *m_parentTagSetLookup; }
    EventDisplayDataCache& eventDisplayDataCache() { return *m_eventDisplayData; }
    const ObjectPropertyLookup& objectPropertyLookup() const { return *m_objectPropertyLookup; }
    const QByteArray& fingerprint() const { return m_fingerprint; }
    void setFingerprint(const QByteArray& fingerprint) { m_fingerprint = fingerprint; }

private:
    std::unique_ptr<ActiveSkin> m_activeSkin;
    std::unique_ptr<DateTimeFormat> m_dateTimeFormat;
    std::unique_ptr<SystemTimeMonitor> m_systemTimeMonitor;
    std::unique_ptr<ThemeManager> m_themeManager;
    std::unique_ptr<ProjectModel> m_projectModel;
    std::shared_ptr<ImageCache> m_imageCache;
    std::shared_ptr<SceneObjectModel> m_sceneModel;
    std::shared_ptr<SpaceObjectModel> m_spaceModel;
    std::shared_ptr<TagObjectModel> m_tagModel;
    std::shared_ptr<TagSetObjectModel> m_tagSetModel;
    std::shared_ptr<GroupObjectModel> m_groupModel;
    std::shared_ptr<ActiveTagLookup> m_activeTagLookup;
    std::shared_ptr<ParentTagSetLookup> m_parentTagSetLookup;
    std::unique_ptr<EventDisplayDataCache> m_eventDisplayData;
    std::shared_ptr<ObjectPropertyLookup> m_objectPropertyLookup;
    QByteArray m_fingerprint;
};

} // namespace Touch
