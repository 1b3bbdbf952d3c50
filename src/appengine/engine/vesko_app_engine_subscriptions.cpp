// Which of the engine's services follow which of the open project's arrays:
// each construction part registers the recipients it has just built, with
// their place among the array's recipients (change_delivery_order.h). A
// recipient's handler reads the typed change set of the delivery, built once
// for all of them.

#include "appengine/engine/vesko_app_engine.h"

#include "appengine/engine/change_delivery_order.h"
#include "appengine/services/change_subscribers.h"
#include "appengine/services/universe_name_cache.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/scene_state_monitor.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "common/appengine/dali_controller.h"
#include "editor/editor.h"
#include "editors/fixture_sampler_editor.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "kinet/discovered_kinet_power_supplies.h"
#include "media/media_meta_data_provider.h"
#include "model/core/background_element.h"
#include "model/core/group.h"
#include "model/core/layout.h"
#include "model/core/media_clip.h"
#include "model/core/remote_device.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/interfaces/interaction_binding.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/stations/station.h"
#include "models/fixture_model_model.h"
#include "models/group_membership_model.h"
#include "models/network_model.h"
#include "models/opening_times_model.h"
#include "models/patch_model.h"
#include "models/scene_model.h"
#include "models/schedule_tag_set_model.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "models/universe_model.h"
#include "models/vesko_item_models_fixtures.h"
#include "models/vesko_item_models_groups.h"
#include "models/vesko_item_models_interaction_bindings.h"
#include "models/vesko_item_models_media_clips.h"
#include "models/vesko_item_models_stations.h"
#include "models/vesko_kinet_power_supply_model.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_group_cache.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/plan_feedback.h"
#include "plan/selected_node_beacon.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/device_name_property_model.h"
#include "property_models/fixture_property_model.h"
#include "property_models/fixture_sampler_property_model.h"
#include "property_models/group_property_model.h"
#include "property_models/media_clip_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/project_summary_property_model.h"
#include "property_models/remote_device_property_model.h"
#include "property_models/scene_property_model.h"
#include "property_models/space_property_model.h"
#include "property_models/station_property_model.h"
#include "scheduling/scheduling_event.h"

using Delivery = ArrayChangeDelivery;

void VeskoAppEngine::subscribeFoundations()
{
    auto* discovered = m_discoveredKinetPowerSupplies.get();
    subscribe(KinetPowerSupply::_getArrayId(), DeliveryOrder::KinetPowerSupply::DiscoveredKinetPowerSupplies,
              "DiscoveredKinetPowerSupplies",
              [discovered](const Delivery& d) { discovered->onKinetPowerSupplyArrayChanged(d.signal()); });
    auto* spaceGroups = m_spaceGroupCache.get();
    subscribe(Group::_getArrayId(), DeliveryOrder::Group::SpaceGroupCache, "SpaceGroupCache",
              [spaceGroups](const Delivery& d) { spaceGroups->handleGroupChanges(d.changes<Group>()); });
    auto* spaceMetaData = m_spaceMetaData.get();
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::SpaceMetaData, "SpaceMetaData",
              [spaceMetaData](const Delivery& d) { spaceMetaData->handleSpaceChanges(d.changes<Space>()); });
    auto* underMouse = m_itemUnderMouse.get();
    subscribe(Group::_getArrayId(), DeliveryOrder::Group::ItemUnderMouse, "ItemUnderMouse",
              [underMouse](const Delivery& d) { underMouse->onGroupArrayChanged(d.changes<Group>()); });
    auto* spaces = m_spaceModel.get();
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::SpaceModel, "SpaceModel",
              [spaces](const Delivery& d) { spaces->onSpaceArrayChanged(d.changes<Space>()); });
    auto* geometry = m_geometryCache.get();
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::GeometryCache, "GeometryCache",
              [geometry](const Delivery& d) { geometry->onSpaceArrayChanged(d.changes<Space>()); });
    auto* universeNames = m_universeNameCache.get();
    subscribe(
        RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::UniverseNameCache, "UniverseNameCache",
        [universeNames](const Delivery& d) { universeNames->onRemoteDeviceArrayChanged(d.changes<RemoteDevice>()); });
    subscribe(Universe::_getArrayId(), DeliveryOrder::Universe::UniverseNameCache, "UniverseNameCache",
              [universeNames](const Delivery& d) { universeNames->onUniverseArrayChanged(d.signal()); });
    // The process-wide cache, kept current beside the engine's own.
    subscribe(Universe::_getArrayId(), DeliveryOrder::Universe::PatchCache, "PatchCache",
              [](const Delivery& d) { PatchCache::instance().onUniverseArrayChanged(d.signal()); });
}

void VeskoAppEngine::subscribeNetworkServices()
{
    auto* dali = m_daliController.get();
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::DaliController, "DaliController",
              [dali](const Delivery& d) { dali->onRemoteDeviceArrayChanged(d.signal()); });
    auto* painter = m_fixturePainter.get();
    subscribe(Fixture::_getArrayId(), DeliveryOrder::Fixture::FixturePainter, "FixturePainter",
              [painter](const Delivery& d) { painter->onFixtureArrayChanged(d.changes<Fixture>()); });
    subscribe(FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::FixturePainter, "FixturePainter",
              [painter](const Delivery& d) { painter->onFixtureInstanceArrayChanged(d.changes<FixtureInstance>()); });
    subscribe(FixtureModel::_getArrayId(), DeliveryOrder::FixtureModel::FixturePainter, "FixturePainter",
              [painter](const Delivery& d) { painter->onFixtureModelArrayChanged(d.changes<FixtureModel>()); });
    auto* monitor = m_sceneStateMonitor.get();
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::SceneStateMonitor, "SceneStateMonitor",
              [monitor](const Delivery& d) { monitor->onScenesRemoved(d.changes<Scene>()); });
    auto* arrayTool = m_arrayCreationToolProperties.get();
    subscribe(Layout::_getArrayId(), DeliveryOrder::Layout::ArrayCreationToolProperties,
              "ArrayCreationToolPropertyModel", [arrayTool](const Delivery&) { arrayTool->onLayoutChanged(); });
    auto* canvas = m_projectCanvasProperties.get();
    subscribe(Layout::_getArrayId(), DeliveryOrder::Layout::ProjectCanvasProperties, "ProjectCanvasPropertyModel",
              [canvas](const Delivery&) { canvas->onLayoutChanged(); });
}

void VeskoAppEngine::subscribePropertyModels()
{
    auto* deviceNames = m_deviceNameProperties.get();
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::DeviceNameProperties, "DeviceNamePropertyModel",
              [deviceNames](const Delivery&) { deviceNames->refreshSelection(); });
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::DeviceNameProperties, "DeviceNamePropertyModel",
              [deviceNames](const Delivery&) { deviceNames->refreshSelection(); });
    auto* fixtures = m_fixtureProperties.get();
    subscribe(Fixture::_getArrayId(), DeliveryOrder::Fixture::FixtureProperties, "FixturePropertyModel",
              [fixtures](const Delivery&) { fixtures->onFixturesChanged(); });
    subscribe(FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::FixtureProperties, "FixturePropertyModel",
              [fixtures](const Delivery&) { fixtures->onFixtureInstancesChanged(); });
    subscribe(Layout::_getArrayId(), DeliveryOrder::Layout::FixtureProperties, "FixturePropertyModel",
              [fixtures](const Delivery&) { fixtures->onLayoutChanged(); });
    auto* samplers = m_fixtureSamplerProperties.get();
    subscribe(FixtureSampler::_getArrayId(), DeliveryOrder::FixtureSampler::FixtureSamplerProperties,
              "FixtureSamplerPropertyModel",
              [samplers](const Delivery& d) { samplers->onFixtureSamplerArrayChanged(d.changes<FixtureSampler>()); });
    auto* groups = m_groupProperties.get();
    subscribe(Group::_getArrayId(), DeliveryOrder::Group::GroupProperties, "GroupPropertyModel",
              [groups](const Delivery&) { groups->refreshSelection(); });
    auto* clips = m_mediaClipProperties.get();
    subscribe(MediaClip::_getArrayId(), DeliveryOrder::MediaClip::MediaClipProperties, "MediaClipPropertyModel",
              [clips](const Delivery&) { clips->onClipsChanged(); });
    auto* openingTimes = m_openingTimes.get();
    subscribe(TagSet::_getArrayId(), DeliveryOrder::TagSet::OpeningTimes, "OpeningTimesModel",
              [openingTimes](const Delivery& d) { openingTimes->onTagSetArrayChanged(d.changes<TagSet>()); });
    subscribeProjectSummary();
    auto* remoteDevices = m_remoteDeviceProperties.get();
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::RemoteDeviceProperties,
              "RemoteDevicePropertyModel", [remoteDevices](const Delivery&) { remoteDevices->refreshSelection(); });
    auto* space = m_spaceProperties.get();
    const auto refreshSpace = [space](const Delivery&) { space->refreshSelection(); };
    subscribe(FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::SpaceProperties, "SpacePropertyModel",
              refreshSpace);
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::SpaceProperties, "SpacePropertyModel", refreshSpace);
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::SpaceProperties, "SpacePropertyModel", refreshSpace);
    auto* station = m_stationProperties.get();
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::StationProperties, "StationPropertyModel",
              [station](const Delivery&) { station->refreshConnectionState(); });
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::StationProperties, "StationPropertyModel",
              [station](const Delivery&) { station->refreshSelection(); });
}

void VeskoAppEngine::subscribeProjectSummary()
{
    auto* summary = m_projectSummaryProperties.get();
    subscribe(InteractionBinding::_getArrayId(), DeliveryOrder::InteractionBinding::ProjectSummaryProperties,
              "ProjectSummaryPropertyModel", [summary](const Delivery&) { summary->updateInteractions(); });
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::ProjectSummaryProperties, "ProjectSummaryPropertyModel",
              [summary](const Delivery&) { summary->updateTaggedScenes(); });
    subscribe(Tag::_getArrayId(), DeliveryOrder::Tag::ProjectSummaryProperties, "ProjectSummaryPropertyModel",
              [summary](const Delivery&) { summary->updateTags(); });
    subscribe(Vesko::SchedulingEvent::_getArrayId(), DeliveryOrder::SchedulingEvent::ProjectSummaryProperties,
              "ProjectSummaryPropertyModel", [summary](const Delivery&) { summary->updateEvents(); });
}

void VeskoAppEngine::subscribeItemModels()
{
    auto* metaData = m_mediaMetaData.get();
    subscribe(MediaClip::_getArrayId(), DeliveryOrder::MediaClip::MediaMetaData, "MediaMetaDataProvider",
              [metaData](const Delivery& d) { metaData->onMediaClipArrayChanged(d.signal()); });
    auto* fixtures = m_fixturesModel.get();
    subscribe(Fixture::_getArrayId(), DeliveryOrder::Fixture::FixturesModel, "VeskoItemModels::Fixtures",
              [fixtures](const Delivery& d) { fixtures->onFixtureArrayChanged(d.changes<Fixture>()); });
    subscribe(FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::FixturesModel,
              "VeskoItemModels::Fixtures", [fixtures](const Delivery&) { fixtures->onFixtureInstancesChanged(); });
    auto* fixtureModels = m_fixtureModelModel.get();
    subscribe(
        FixtureModel::_getArrayId(), DeliveryOrder::FixtureModel::FixtureModelModel, "FixtureModelModel",
        [fixtureModels](const Delivery& d) { fixtureModels->onFixtureModelArrayChanged(d.changes<FixtureModel>()); });
    auto* membership = m_groupMembershipModel.get();
    subscribe(
        FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::GroupMembershipModel, "GroupMembershipModel",
        [membership](const Delivery& d) { membership->noteFixtureInstanceChanges(d.changes<FixtureInstance>()); });
    subscribe(Group::_getArrayId(), DeliveryOrder::Group::GroupMembershipModel, "GroupMembershipModel",
              [membership](const Delivery& d) { membership->noteGroupChanges(d.changes<Group>()); });
    auto* groups = m_groupsModel.get();
    subscribe(Group::_getArrayId(), DeliveryOrder::Group::GroupsModel, "VeskoItemModels::Groups",
              [groups](const Delivery& d) { groups->onGroupArrayChanged(d.changes<Group>()); });
    auto* bindings = m_interactionBindingsModel.get();
    subscribe(InteractionBinding::_getArrayId(), DeliveryOrder::InteractionBinding::InteractionBindingsModel,
              "VeskoItemModels::InteractionBindings",
              [bindings](const Delivery& d) { bindings->onInteractionBindingArrayChanged(d.signal()); });
    const auto refreshBindingTexts = [bindings](const Delivery&) { bindings->refreshTexts(); };
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::InteractionBindingsModel,
              "VeskoItemModels::InteractionBindings", refreshBindingTexts);
    subscribe(TagSet::_getArrayId(), DeliveryOrder::TagSet::InteractionBindingsModel,
              "VeskoItemModels::InteractionBindings", refreshBindingTexts);
    auto* powerSupplies = m_kinetPowerSupplyModel.get();
    subscribe(KinetPowerSupply::_getArrayId(), DeliveryOrder::KinetPowerSupply::KinetPowerSupplyModel,
              "VeskoKinetPowerSupplyModel",
              [powerSupplies](const Delivery& d) { powerSupplies->onKinetPowerSupplyArrayChanged(d.signal()); });
    subscribe(Universe::_getArrayId(), DeliveryOrder::Universe::KinetPowerSupplyModel, "VeskoKinetPowerSupplyModel",
              [powerSupplies](const Delivery& d) { powerSupplies->onUniverseArrayChanged(d.signal()); });
    auto* clips = m_mediaClipsModel.get();
    subscribe(MediaClip::_getArrayId(), DeliveryOrder::MediaClip::MediaClipsModel, "VeskoItemModels::MediaClips",
              [clips](const Delivery& d) { clips->onMediaClipArrayChanged(d.changes<MediaClip>()); });
    subscribeListModels();
}

void VeskoAppEngine::subscribeListModels()
{
    auto* network = m_networkModel.get();
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::NetworkModel, "NetworkModel",
              [network](const Delivery& d) { network->onRemoteDeviceArrayChanged(d.changes<RemoteDevice>()); });
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::NetworkModel, "NetworkModel",
              [network](const Delivery&) { network->refreshAllRows(); });
    auto* patch = m_patchModel.get();
    subscribe(Fixture::_getArrayId(), DeliveryOrder::Fixture::PatchModel, "PatchModel",
              [patch](const Delivery& d) { patch->onFixtureArrayChanged(d.changes<Fixture>()); });
    subscribe(FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::PatchModel, "PatchModel",
              [patch](const Delivery&) { patch->refreshColours(); });
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::PatchModel, "PatchModel",
              [patch](const Delivery& d) { patch->onSpaceArrayChanged(d.changes<Space>()); });
    auto* scenes = m_sceneModel.get();
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::SceneModel, "SceneModel",
              [scenes](const Delivery& d) { scenes->onSceneArrayChanged(d.changes<Scene>()); });
    auto* schedule = m_scheduleTagSetModel.get();
    subscribe(TagSet::_getArrayId(), DeliveryOrder::TagSet::ScheduleTagSetModel, "ScheduleTagSetModel",
              [schedule](const Delivery& d) { schedule->onTagSetArrayChanged(d.changes<TagSet>()); });
    subscribe(Vesko::SchedulingEvent::_getArrayId(), DeliveryOrder::SchedulingEvent::ScheduleTagSetModel,
              "ScheduleTagSetModel",
              [schedule](const Delivery& d) { schedule->onEventArrayChanged(d.changes<Scheduling::Event>()); });
    auto* stations = m_stationsModel.get();
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::StationsModel, "VeskoItemModels::Stations",
              [stations](const Delivery& d) { stations->onStationArrayChanged(d.changes<Station>()); });
    auto* tags = m_tagModel.get();
    subscribe(Tag::_getArrayId(), DeliveryOrder::Tag::TagModel, "TagModel",
              [tags](const Delivery& d) { tags->onTagArrayChanged(d.changes<Tag>()); });
    subscribe(TagSet::_getArrayId(), DeliveryOrder::TagSet::TagModel, "TagModel",
              [tags](const Delivery& d) { tags->onTagSetArrayChanged(d.changes<TagSet>()); });
    auto* universes = m_universeModel.get();
    subscribe(Universe::_getArrayId(), DeliveryOrder::Universe::UniverseModel, "UniverseModel",
              [universes](const Delivery& d) { universes->onUniverseArrayChanged(d.signal()); });
    auto* beacon = m_selectedNodeBeacon.get();
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::SelectedNodeBeacon, "SelectedNodeBeacon",
              [beacon](const Delivery&) { beacon->onRemoteDeviceArrayChanged(); });
}

void VeskoAppEngine::subscribeOutputAndEditors()
{
    auto* live = m_liveOutput.get();
    subscribe(KinetPowerSupply::_getArrayId(), DeliveryOrder::KinetPowerSupply::LiveOutput, "LiveOutputManager",
              [live](const Delivery& d) { live->onKinetPowerSupplyArrayChanged(d.signal()); });
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::LiveOutput, "LiveOutputManager",
              [live](const Delivery&) { live->onRemoteDeviceArrayChanged(); });
    // The live editor is the process's one; it is made here and read at each commit.
    subscribe(Fixture::_getArrayId(), DeliveryOrder::Fixture::Editor, "Editor",
              [](const Delivery& d) { Editor::instance()->fixturesChanged(d.signal()); });
    subscribe(FixtureElement::_getArrayId(), DeliveryOrder::FixtureElement::Editor, "Editor",
              [](const Delivery& d) { Editor::instance()->fixtureElementsChanged(d.signal()); });
    auto* presets = m_presetLibrary.get();
    subscribe(MediaClip::_getArrayId(), DeliveryOrder::MediaClip::PresetLibrary, "VeskoPresetLibrary",
              [presets](const Delivery& d) { presets->onMediaClipArrayChanged(d.changes<MediaClip>()); });
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::PresetLibrary, "VeskoPresetLibrary",
              [presets](const Delivery& d) { presets->onSceneArrayChanged(d.changes<Scene>()); });
    auto* sceneEditor = m_sceneEditor.get();
    subscribe(Timeline::_getArrayId(), DeliveryOrder::Timeline::SceneEditor, "SceneEditor",
              [sceneEditor](const Delivery&) { sceneEditor->onTimelineArrayChanged(); });
    auto* scene = m_sceneProperties.get();
    const auto refreshScene = [scene](const Delivery&) { scene->refreshSelection(); };
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::SceneProperties, "ScenePropertyModel", refreshScene);
    subscribe(StaticScene::_getArrayId(), DeliveryOrder::StaticScene::SceneProperties, "ScenePropertyModel",
              refreshScene);
    subscribe(Timeline::_getArrayId(), DeliveryOrder::Timeline::SceneProperties, "ScenePropertyModel", refreshScene);
    // The builder's own work for a made or deleted timeline.
    subscribe(Timeline::_getArrayId(), DeliveryOrder::Timeline::TimelineBuilder, "TimelineBuilder",
              [this](const Delivery& d) { queueTimelineBuilds(d.signal()); });
}

void VeskoAppEngine::subscribePaintersAndFeedback()
{
    auto* simulations = m_stationSimulations.get();
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::StationSimulations, "StationSimulationManager",
              [simulations](const Delivery&) { simulations->onSceneArrayChanged(); });
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::StationSimulations, "StationSimulationManager",
              [simulations](const Delivery&) { simulations->markSpacesChanged(); });
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::StationSimulations, "StationSimulationManager",
              [simulations](const Delivery& d) { simulations->onStationArrayChanged(d.changes<Station>()); });
    const auto markTags = [simulations](const Delivery&) { simulations->markTagsChanged(); };
    subscribe(Tag::_getArrayId(), DeliveryOrder::Tag::StationSimulations, "StationSimulationManager", markTags);
    subscribe(TagSet::_getArrayId(), DeliveryOrder::TagSet::StationSimulations, "StationSimulationManager", markTags);
    auto* feedback = m_planFeedback.get();
    subscribe(FixtureElement::_getArrayId(), DeliveryOrder::FixtureElement::PlanFeedback, "PlanFeedback",
              [feedback](const Delivery& d) { feedback->onFixtureElementArrayChanged(d.signal()); });
}

void VeskoAppEngine::subscribePlan()
{
    auto* plan = m_planScene.get();
    subscribe(BackgroundElement::_getArrayId(), DeliveryOrder::BackgroundElement::PlanScene, "VeskoPlanScene",
              [plan](const Delivery& d) { plan->backgroundElementsChanged(d.changes<BackgroundElement>()); });
    subscribe(Fixture::_getArrayId(), DeliveryOrder::Fixture::PlanScene, "VeskoPlanScene",
              [plan](const Delivery& d) { plan->fixturesChanged(d.changes<Fixture>()); });
    subscribe(FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::PlanScene, "VeskoPlanScene",
              [plan](const Delivery& d) { plan->fixtureInstancesChanged(d.changes<FixtureInstance>()); });
    subscribe(Layout::_getArrayId(), DeliveryOrder::Layout::PlanScene, "VeskoPlanScene",
              [plan](const Delivery& d) { plan->layoutsChanged(d.changes<Layout>()); });
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::PlanScene, "VeskoPlanScene",
              [plan](const Delivery& d) { plan->scenesChanged(d.changes<Scene>()); });
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::PlanScene, "VeskoPlanScene",
              [plan](const Delivery& d) { plan->spacesChanged(d.changes<Space>()); });
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::PlanSceneEditFinished, "VeskoPlanScene",
              [plan](const Delivery&) { plan->editFinished(); });
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::PlanScene, "VeskoPlanScene",
              [plan](const Delivery& d) { plan->stationsChanged(d.changes<Station>()); });
}

void VeskoAppEngine::subscribeWindow()
{
    auto* sampler = m_fixtureSamplerEditor.get();
    subscribe(FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::FixtureSamplerEditor,
              "FixtureSamplerEditor", [sampler](const Delivery&) { sampler->reloadCells(); });
    subscribe(FixtureSampler::_getArrayId(), DeliveryOrder::FixtureSampler::FixtureSamplerEditor,
              "FixtureSamplerEditor",
              [sampler](const Delivery& d) { sampler->onFixtureSamplerArrayChanged(d.changes<FixtureSampler>()); });
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::FixtureSamplerEditor, "FixtureSamplerEditor",
              [sampler](const Delivery& d) { sampler->onSpaceArrayChanged(d.changes<Space>()); });
}
