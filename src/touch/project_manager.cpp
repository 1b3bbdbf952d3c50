/*
 * Creates the models once, wires them to each other and then fills, empties or partly refreshes
 * them in place. References handed out by the accessors therefore stay valid across projects. A
 * full load goes through a temporary ProjectLoader, while the tag and schedule updates use its
 * static functions. Filling adds to what is there, so the partial updates clear their own models
 * first and setProject counts on an earlier clear.
 */
#include "touch/project_manager.h"

#include "pellin_core/diagnostics.h"
#include "touch/active_skin.h"
#include "touch/active_tag_lookup.h"
#include "touch/date_time_format.h"
#include "touch/event_display_data_cache.h"
#include "touch/group_object_model.h"
#include "touch/image_cache.h"
#include "touch/object_property_lookup.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/project_loader.h"
#include "touch/project_model.h"
#include "touch/scene_object_model.h"
#include "touch/space_object_model.h"
#include "touch/system_time_monitor.h"
#include "touch/tag_object_model.h"
#include "touch/tag_set_object_model.h"
#include "touch/theme_manager.h"
#include "touch/touch_project_data.h"

namespace Touch {

// The order follows the dependencies: each object is made after those passed to its constructor.
// The parent lookup comes before the active-tag lookup, both before the tag models, and the
// property lookup before the event data that uses it.
ProjectManager::ProjectManager(const ThemeLibrary& themes)
{
    m_dateTimeFormat = std::make_unique<DateTimeFormat>();
    m_systemTimeMonitor = std::make_unique<SystemTimeMonitor>();
    m_themeManager = std::make_unique<ThemeManager>(themes);
    m_parentTagSetLookup = std::make_shared<ParentTagSetLookup>();
    m_activeTagLookup = std::make_shared<ActiveTagLookup>(m_parentTagSetLookup);
    m_tagSetModel = std::make_shared<TagSetObjectModel>(m_activeTagLookup);
    m_tagModel = std::make_shared<TagObjectModel>(m_parentTagSetLookup, m_activeTagLookup);
    m_activeSkin = std::make_unique<ActiveSkin>(m_tagModel, *m_activeTagLookup);
    m_projectModel = std::make_unique<ProjectModel>();
    m_imageCache = std::make_shared<ImageCache>();
    m_spaceModel = std::make_shared<SpaceObjectModel>();
    m_sceneModel = std::make_shared<SceneObjectModel>();
    m_groupModel = std::make_shared<GroupObjectModel>();
    m_objectPropertyLookup = std::make_shared<ObjectPropertyLookup>(m_sceneModel, m_spaceModel, m_tagModel, m_tagSetModel);
    m_eventDisplayData = std::make_unique<EventDisplayDataCache>(m_objectPropertyLookup);
}

// m_activeSkin is declared first and members are destroyed in reverse order, so without the
// explicit reset it would go last, after the manager had let go of the tag model and lookup.
ProjectManager::~ProjectManager()
{
    // The skin listens to the tag model and the lookup; it goes first.
    m_activeSkin.reset();
}

void ProjectManager::setProject(std::unique_ptr<ProjectData> data)
{
    if (!data)
        ::assertionFailed("Assert: 'data' is FALSE", __LINE__, "appengine/project_manager");
    // The loader takes the record and destroys it when this method returns, so no model may keep a
    // pointer or reference into it.
    const ProjectLoader loader(std::move(data));
    loader.loadDateTimeFormat(*m_dateTimeFormat);
    loader.applyTheme(*m_themeManager);
    loader.buildTagModels(*m_tagSetModel, *m_tagModel, *m_activeTagLookup, *m_parentTagSetLookup);
    loader.buildSpaceSceneGroupModels(*m_spaceModel, *m_sceneModel, *m_groupModel);
    loader.loadProjectModel(*m_projectModel);
    loader.loadImages(*m_imageCache);
    // Runs after the space, scene and tag models are filled, since the event data was built on a
    // lookup over them.
    loader.loadScheduleEvents(*m_eventDisplayData);
    loader.loadActiveSkin(*m_activeSkin);
}

// The date-time format, the time monitor and the fingerprint are left as they are; setProject
// loads the format anew.
void ProjectManager::clear()
{
    m_themeManager->clear();
    m_tagSetModel->clear();
    m_tagModel->clear();
    m_activeTagLookup->clear();
    m_parentTagSetLookup->clear();
    m_eventDisplayData->clear();
    m_projectModel->clear();
    m_imageCache->clear();
    m_sceneModel->clear();
    m_spaceModel->clear();
    m_groupModel->clear();
    // This is the skin's own reset, called through the pointer: the object stays. The destructor's
    // reset on the pointer itself destroys it.
    m_activeSkin->reset();
}

void ProjectManager::resynchronise()
{
    m_activeTagLookup->resetRemote();
    m_sceneModel->resetSceneStates();
    m_spaceModel->resetOverrides();
    m_groupModel->resetRemote();
}

void ProjectManager::rebuildTagModels(const std::vector<ProjectData::TagSet>& tagSets, const Pellin::Bitvector& selection)
{
    // A temporary record with just the two fields that buildTagModels reads.
    ProjectData tagData;
    tagData.tagSets = tagSets;
    tagData.tagSetSelection = selection;
    // All four are cleared because the rebuild only adds or replaces: a tag missing from the new
    // sets would otherwise keep its old entry in the parent lookup.
    m_tagSetModel->clear();
    m_tagModel->clear();
    m_activeTagLookup->clear();
    m_parentTagSetLookup->clear();
    ProjectLoader::buildTagModels(tagData, *m_tagSetModel, *m_tagModel, *m_activeTagLookup, *m_parentTagSetLookup);
}

void ProjectManager::reloadScheduleEvents(const std::vector<ProjectData::ScheduleEvent>& events)
{
    // Cleared first: an entry's first addition stays, so a changed event
    // would keep what it acted on before.
    m_eventDisplayData->clear();
    ProjectLoader::loadScheduleEvents(events, *m_eventDisplayData);
}

} // namespace Touch
