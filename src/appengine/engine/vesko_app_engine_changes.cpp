// The engine's routing of the open project's edits: every watched object or
// array has one method that hands the change, in a fixed order, to the
// services that follow it. A typed change set is built once per method and
// shared by its receivers. The running engine hears of edits through the
// project's own change relay, not from here.

#include "appengine/engine/vesko_app_engine.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/engine/gui_features_manager.h"
#include "appengine/engine/patch_usage.h"
#include "appengine/guidance/suggestion_library.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/scene_state_monitor.h"
#include "appengine/station_simulation_manager.h"
#include "appengine/universe_name_cache.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "archive/array_change.h"
#include "archive/change_signals.h"
#include "common/appengine/dali_controller.h"
#include "editor/editor.h"
#include "editors/fixture_sampler_editor.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "io_modules/io_modules_api.h"
#include "kinet/discovered_kinet_power_supplies.h"
#include "media/media_meta_data_provider.h"
#include "model/core/background_element.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/group.h"
#include "model/core/layout.h"
#include "model/core/media_clip.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/core/project_properties.h"
#include "model/core/remote_device.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"
#include "models/direct_connect_addresses_model.h"
#include "models/fixture_model_model.h"
#include "models/group_membership_model.h"
#include "models/integration_meta_data.h"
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
#include "node_network/node_controller.h"
#include "partner_integration/brisad_processor_integration_model.h"
#include "plan/fixture_painter.h"
#include "plan/geometry_cache.h"
#include "plan/item_under_mouse.h"
#include "plan/plan_feedback.h"
#include "plan/selected_node_beacon.h"
#include "plan/space_meta_data.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/configure_outputs_property_model.h"
#include "property_models/controller_property_model.h"
#include "property_models/device_name_property_model.h"
#include "property_models/fixture_property_model.h"
#include "property_models/fixture_sampler_property_model.h"
#include "property_models/group_property_model.h"
#include "property_models/media_clip_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "property_models/project_summary_property_model.h"
#include "property_models/remote_device_property_model.h"
#include "property_models/scene_property_model.h"
#include "property_models/space_property_model.h"
#include "property_models/station_property_model.h"
#include "scheduling/scheduling_event.h"

void VeskoAppEngine::onControllerChanged(const Archive::ObjectChangeSignal& signal)
{
    m_dispatch.clear();
    m_universeNameCache->onControllerChanged(signal), reached("UniverseNameCache");
    m_daliController->onControllerChanged(signal), reached("DaliController");
    m_liveOutput->onControllerChanged(), reached("LiveOutputManager");
    m_networkModel->refreshAllRows(), reached("NetworkModel");
    m_patchUsage->onControllerChanged(), reached("PatchUsage");
    m_selectedNodeBeacon->onControllerChanged(), reached("SelectedNodeBeacon");
    m_configureOutputsProperties->onControllerChanged(signal), reached("ConfigureOutputsPropertyModel");
    m_controllerProperties->onControllerChanged(), reached("ControllerPropertyModel");
}

void VeskoAppEngine::onGuiFeaturesChanged(const Archive::ObjectChangeSignal& signal)
{
    m_dispatch.clear();
    m_guiFeatures->onGuiFeaturesChanged(signal), reached("GuiFeaturesManager");
}

void VeskoAppEngine::onDirectConnectAddressesChanged(const Archive::ObjectChangeSignal& signal)
{
    m_dispatch.clear();
    // A removed object means no direct connections.
    const Archive::ConstObjectPtr<DirectConnectAddresses> addresses(signal.getAfter());
    const std::set<QString> set = addresses ? addresses->getAddresses() : std::set<QString>{};
    m_nodeController->setDirectConnectAddresses(QStringList(set.begin(), set.end())), reached("NodeController");
    m_directConnectAddresses->setAddresses(set), reached("DirectConnectAddressesModel");
}

void VeskoAppEngine::onBrisadConfigDataChanged(const Archive::ObjectChangeSignal& signal)
{
    m_dispatch.clear();
    m_brisadProcessors->onConfigDataChanged(signal), reached("BrisadProcessorIntegrationModel");
    m_integrationMetaData->onBrisadConfigDataChanged(), reached("IntegrationMetaData");
}

void VeskoAppEngine::onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal)
{
    m_dispatch.clear();
    m_projectCanvasProperties->onProjectPropertiesChanged(signal), reached("ProjectCanvasPropertyModel");
    m_configureOutputsProperties->onProjectPropertiesChanged(signal), reached("ConfigureOutputsPropertyModel");
    m_integrationMetaData->onProjectPropertiesChanged(), reached("IntegrationMetaData");
    m_projectSummaryProperties->onProjectPropertiesChanged(signal), reached("ProjectSummaryPropertyModel");
    configureAstronomicalCalculator(*m_astronomicalCalculator, signal.getDatabaseId()),
        reached("AstronomicalEventCalculator");
    m_scheduleTagSetModel->onProjectPropertiesChanged(signal), reached("ScheduleTagSetModel");
    // The properties object is never removed; should it be, the profile stays.
    const Archive::ConstObjectPtr<ProjectProperties> properties(signal.getAfter());
    if (properties)
        m_projectProfileProperties->setProfile(properties->getProjectProfile());
    reached("ProjectProfilePropertyModel");
    feedPlayback(signal);
}

void VeskoAppEngine::onProjectProvenanceChanged(const Archive::ObjectChangeSignal&)
{
    m_dispatch.clear();
    m_controllerProperties->onProjectProvenanceChanged(), reached("ControllerPropertyModel");
}

void VeskoAppEngine::onSimpleEthernetApiSettingsChanged(const Archive::ObjectChangeSignal&)
{
    m_dispatch.clear();
    m_integrationMetaData->onSimpleEthernetApiSettingsChanged(), reached("IntegrationMetaData");
}

void VeskoAppEngine::onDaliIntegrationSettingsChanged(const Archive::ObjectChangeSignal&)
{
    m_dispatch.clear();
    m_integrationMetaData->onDaliIntegrationSettingsChanged(), reached("IntegrationMetaData");
}

void VeskoAppEngine::onMqttIntegrationSettingsChanged(const Archive::ObjectChangeSignal&)
{
    m_dispatch.clear();
    m_integrationMetaData->onMqttIntegrationSettingsChanged(), reached("IntegrationMetaData");
}

void VeskoAppEngine::onEthernetOutputIntegrationSettingsChanged(const Archive::ObjectChangeSignal&)
{
    m_dispatch.clear();
    m_integrationMetaData->onEthernetOutputIntegrationSettingsChanged(), reached("IntegrationMetaData");
}

void VeskoAppEngine::onOnboardingStateChanged(const Archive::ObjectChangeSignal&)
{
    m_dispatch.clear();
    m_suggestions->onOnboardingStateChanged(), reached("SuggestionLibrary");
}

void VeskoAppEngine::onPlanItemMaskStateChanged(const Archive::ObjectChangeSignal& signal)
{
    m_dispatch.clear();
    const Archive::ConstObjectPtr<PlanItemMaskState> state(signal.getAfter());
    if (state)
        m_planItemVisibilityMasks->update(*state);
    reached("PlanItemVisibilityMasks");
}

void VeskoAppEngine::onScheduleViewStateChanged(const Archive::ObjectChangeSignal& signal)
{
    m_dispatch.clear();
    m_scheduleTagSetModel->onScheduleViewStateChanged(signal), reached("ScheduleTagSetModel");
}

void VeskoAppEngine::onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal& signal)
{
    m_dispatch.clear();
    m_guiFeatures->onGuiFeatureUsageChanged(signal), reached("GuiFeaturesManager");
}

void VeskoAppEngine::onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal& signal)
{
    m_dispatch.clear();
    m_cloud->onProjectCloudConnectionChanged(signal), reached("VeskoCloudFacade");
}

void VeskoAppEngine::onCuelistArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    feedPlayback(signal);
}

void VeskoAppEngine::onBackgroundElementArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    const Archive::ArrayChange<BackgroundElement> changes(signal);
    m_planScene->onBackgroundElementArrayChanged(changes), reached("VeskoPlanScene");
}

void VeskoAppEngine::onFixtureArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    const Archive::ArrayChange<Fixture> changes(signal);
    m_fixturesModel->onFixtureArrayChanged(changes), reached("VeskoItemModels::Fixtures");
    Editor::instance()->onFixtureArrayChanged(signal), reached("Editor");
    m_fixturePainter->onFixtureArrayChanged(changes), reached("FixturePainter");
    m_fixtureProperties->refreshSelection(), reached("FixturePropertyModel");
    m_patchModel->onFixtureArrayChanged(changes), reached("PatchModel");
    m_planScene->onFixtureArrayChanged(changes), reached("VeskoPlanScene");
    feedPlayback(signal);
}

void VeskoAppEngine::onFixtureElementArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    Editor::instance()->onFixtureElementArrayChanged(signal), reached("Editor");
    m_planFeedback->onFixtureElementArrayChanged(signal), reached("PlanFeedback");
    feedPlayback(signal);
}

void VeskoAppEngine::onFixtureInstanceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    const Archive::ArrayChange<FixtureInstance> changes(signal);
    m_fixturesModel->refreshInstanceRole(), reached("VeskoItemModels::Fixtures");
    m_fixturePainter->onFixtureInstanceArrayChanged(changes), reached("FixturePainter");
    m_fixtureProperties->refreshSelection(), reached("FixturePropertyModel");
    m_fixtureSamplerEditor->reloadSampler(), reached("FixtureSamplerEditor");
    m_groupMembershipModel->onFixtureInstanceArrayChanged(changes), reached("GroupMembershipModel");
    m_patchModel->refreshColours(), reached("PatchModel");
    m_planScene->onFixtureInstanceArrayChanged(changes), reached("VeskoPlanScene");
    m_spaceProperties->refreshSelection(), reached("SpacePropertyModel");
    feedPlayback(signal);
}

void VeskoAppEngine::onFixtureModelArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    const Archive::ArrayChange<FixtureModel> changes(signal);
    m_fixturePainter->onFixtureModelArrayChanged(changes), reached("FixturePainter");
    m_fixtureModelModel->onFixtureModelArrayChanged(changes), reached("FixtureModelModel");
}

void VeskoAppEngine::onFixtureSamplerArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    const Archive::ArrayChange<FixtureSampler> changes(signal);
    m_fixtureSamplerEditor->onFixtureSamplerArrayChanged(changes), reached("FixtureSamplerEditor");
    m_fixtureSamplerProperties->onFixtureSamplerArrayChanged(changes), reached("FixtureSamplerPropertyModel");
}

void VeskoAppEngine::onFrameArrayArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    feedPlayback(signal);
}

void VeskoAppEngine::onGroupArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    const Archive::ArrayChange<Group> changes(signal);
    m_groupMembershipModel->onGroupArrayChanged(changes), reached("GroupMembershipModel");
    updateGroupMembershipCache(changes), reached("GroupMembershipCache");
    m_groupsModel->onGroupArrayChanged(changes), reached("VeskoItemModels::Groups");
    m_groupProperties->refreshSelection(), reached("GroupPropertyModel");
    m_itemUnderMouse->onGroupArrayChanged(changes), reached("ItemUnderMouse");
}

void VeskoAppEngine::onInteractionBindingArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    m_interactionBindingsModel->onInteractionBindingArrayChanged(signal),
        reached("VeskoItemModels::InteractionBindings");
    m_projectSummaryProperties->recountInteractions(), reached("ProjectSummaryPropertyModel");
    feedPlayback(signal);
}

void VeskoAppEngine::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    m_discoveredKinetPowerSupplies->onKinetPowerSupplyArrayChanged(signal), reached("DiscoveredKinetPowerSupplies");
    m_kinetPowerSupplyModel->onKinetPowerSupplyArrayChanged(signal), reached("VeskoKinetPowerSupplyModel");
    m_liveOutput->onKinetPowerSupplyArrayChanged(signal), reached("LiveOutputManager");
}

void VeskoAppEngine::onLayoutArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    const Archive::ArrayChange<Layout> changes(signal);
    m_planScene->onLayoutArrayChanged(changes), reached("VeskoPlanScene");
    m_arrayCreationToolProperties->onLayoutChanged(), reached("ArrayCreationToolPropertyModel");
    m_projectCanvasProperties->onLayoutChanged(), reached("ProjectCanvasPropertyModel");
    m_fixtureProperties->onLayoutChanged(), reached("FixturePropertyModel");
}

void VeskoAppEngine::onMediaClipArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    m_mediaMetaData->onMediaClipArrayChanged(signal), reached("MediaMetaDataProvider");
    const Archive::ArrayChange<MediaClip> changes(signal);
    m_mediaClipsModel->onMediaClipArrayChanged(changes), reached("VeskoItemModels::MediaClips");
    m_mediaClipProperties->refreshSelection(), reached("MediaClipPropertyModel");
    m_presetLibrary->onMediaClipArrayChanged(changes), reached("VeskoPresetLibrary");
}

void VeskoAppEngine::onRemoteDeviceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    m_daliController->onRemoteDeviceArrayChanged(signal), reached("DaliController");
    m_liveOutput->onRemoteDeviceArrayChanged(), reached("LiveOutputManager");
    const Archive::ArrayChange<RemoteDevice> changes(signal);
    m_universeNameCache->onRemoteDeviceArrayChanged(changes), reached("UniverseNameCache");
    m_networkModel->onRemoteDeviceArrayChanged(changes), reached("NetworkModel");
    m_selectedNodeBeacon->onRemoteDeviceArrayChanged(), reached("SelectedNodeBeacon");
    m_deviceNameProperties->refreshSelection(), reached("DeviceNamePropertyModel");
    m_remoteDeviceProperties->refreshSelection(), reached("RemoteDevicePropertyModel");
    m_stationProperties->refreshConnectionState(), reached("StationPropertyModel");
}

void VeskoAppEngine::onSceneArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    const Archive::ArrayChange<Scene> changes(signal);
    m_sceneStateMonitor->onSceneArrayChanged(changes), reached("SceneStateMonitor");
    m_planScene->onSceneArrayChanged(changes), reached("VeskoPlanScene");
    m_sceneModel->onSceneArrayChanged(changes), reached("SceneModel");
    m_presetLibrary->onSceneArrayChanged(changes), reached("VeskoPresetLibrary");
    m_projectSummaryProperties->recountTaggedScenes(), reached("ProjectSummaryPropertyModel");
    m_sceneProperties->refreshSelection(), reached("ScenePropertyModel");
    m_spaceProperties->refreshSelection(), reached("SpacePropertyModel");
    m_stationSimulations->onSceneArrayChanged(), reached("StationSimulationManager");
    feedPlayback(signal);
}

void VeskoAppEngine::onPixelMatrixArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    feedPlayback(signal);
}

void VeskoAppEngine::onSpaceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    const Archive::ArrayChange<Space> changes(signal);
    m_fixtureSamplerEditor->onSpaceArrayChanged(changes), reached("FixtureSamplerEditor");
    updateGeometryCache(changes), reached("GeometryCache");
    m_interactionBindingsModel->refreshTexts(), reached("VeskoItemModels::InteractionBindings");
    m_patchModel->onSpaceArrayChanged(changes), reached("PatchModel");
    m_planScene->onSpaceArrayChanged(changes), reached("VeskoPlanScene");
    m_spaceMetaData->onSpaceArrayChanged(changes), reached("SpaceMetaData");
    m_spaceModel->onSpaceArrayChanged(changes), reached("SpaceModel");
    m_spaceProperties->refreshSelection(), reached("SpacePropertyModel");
    m_stationSimulations->markSpacesChanged(), reached("StationSimulationManager");
    feedPlayback(signal);
}

void VeskoAppEngine::onStaticSceneArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    m_sceneProperties->refreshSelection(), reached("ScenePropertyModel");
    feedPlayback(signal);
}

void VeskoAppEngine::onStationArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    m_networkModel->refreshAllRows(), reached("NetworkModel");
    const Archive::ArrayChange<Station> changes(signal);
    m_stationsModel->onStationArrayChanged(changes), reached("VeskoItemModels::Stations");
    m_planScene->onStationArrayChanged(changes), reached("VeskoPlanScene");
    m_deviceNameProperties->refreshSelection(), reached("DeviceNamePropertyModel");
    m_stationProperties->refreshSelection(), reached("StationPropertyModel");
    m_stationSimulations->onStationArrayChanged(changes), reached("StationSimulationManager");
}

void VeskoAppEngine::onTimelineArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    m_sceneEditor->onTimelineArrayChanged(), reached("SceneEditor");
    m_sceneProperties->refreshSelection(), reached("ScenePropertyModel");
    feedPlayback(signal);
}

void VeskoAppEngine::onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    m_universeNameCache->onUniverseArrayChanged(signal), reached("UniverseNameCache");
    PatchCache::instance().onUniverseArrayChanged(signal), reached("PatchCache");
    m_universeModel->onUniverseArrayChanged(signal), reached("UniverseModel");
    m_kinetPowerSupplyModel->onUniverseArrayChanged(signal), reached("VeskoKinetPowerSupplyModel");
    feedPlayback(signal);
}

void VeskoAppEngine::onTagArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    const Archive::ArrayChange<Tag> changes(signal);
    m_tagModel->onTagArrayChanged(changes), reached("TagModel");
    m_projectSummaryProperties->recountTags(), reached("ProjectSummaryPropertyModel");
    m_stationSimulations->markTagsChanged(), reached("StationSimulationManager");
    feedPlayback(signal);
}

void VeskoAppEngine::onTagSetArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    m_interactionBindingsModel->refreshTexts(), reached("VeskoItemModels::InteractionBindings");
    const Archive::ArrayChange<TagSet> changes(signal);
    m_tagModel->onTagSetArrayChanged(changes), reached("TagModel");
    m_openingTimes->onTagSetArrayChanged(changes), reached("OpeningTimesModel");
    m_stationSimulations->markTagsChanged(), reached("StationSimulationManager");
    feedPlayback(signal);
}

void VeskoAppEngine::onSchedulingEventArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    m_projectSummaryProperties->recountEvents(), reached("ProjectSummaryPropertyModel");
    const Archive::ArrayChange<Scheduling::Event> changes(signal);
    m_scheduleTagSetModel->onEventArrayChanged(changes), reached("ScheduleTagSetModel");
    feedPlayback(signal);
}

void VeskoAppEngine::onIoModuleArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    queueIoModuleChange(signal);
}

void VeskoAppEngine::onIoModuleInstanceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    m_dispatch.clear();
    queueIoModuleChange(signal);
}

void VeskoAppEngine::queueIoModuleChange(const Archive::ArrayChangeSignal& signal)
{
    // Without a runtime (no project open, or it failed to start) there is
    // nothing to keep current: it loads the archive as it is when it starts.
    if (IoM::getRuntimeManager())
        IoM::objectChanged(signal), reached("IoM");
}

void VeskoAppEngine::updateGroupMembershipCache(const Archive::ArrayChange<Group>& changes)
{
    // The cache holds the automatic groups of spaces; their parents are
    // filled in when the project is activated.
    for (const auto& group : changes.removed)
        m_groupMembershipCache.erase(int(group->getObjectId()));
    auto keep = [this](const Group& group) {
        if (group.isSpaceGroup())
            m_groupMembershipCache.try_emplace(int(group.getObjectId()), -1);
        else
            m_groupMembershipCache.erase(int(group.getObjectId()));
    };
    for (const auto& group : changes.added)
        keep(*group);
    for (const auto& [before, after] : changes.modified)
        keep(*after);
}

void VeskoAppEngine::updateGeometryCache(const Archive::ArrayChange<Space>& changes)
{
    // A space's transform depends on the spaces around it: any change of a
    // space's geometry makes every cached transform suspect.
    if (!changes.modified.empty() || !changes.removed.empty())
        m_geometryCache->clear();
}

// The playback engine records every commit while the database delivers and
// applies it in its next pass after the edit (last recipient of its rows).
void VeskoAppEngine::feedPlayback(const Archive::ArrayChangeSignal& signal)
{
    if (!m_playbackStarted)
        return;
    PlaybackAPI::notifyArrayChanged(PlaybackEngine::get(), signal), reached("PlaybackAPI");
}

void VeskoAppEngine::feedPlayback(const Archive::ObjectChangeSignal& signal)
{
    if (!m_playbackStarted)
        return;
    PlaybackAPI::notifyObjectChanged(PlaybackEngine::get(), signal), reached("PlaybackAPI");
}
