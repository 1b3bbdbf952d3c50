// The engine's routing of the open project's edits: every watched object or
// array has one method that hands the change, in a fixed order, to the
// services that follow it. A typed change set is built once per method and
// shared by its receivers. The running playback engine is the last recipient
// of the arrays it follows; the edit flush releases it (onArchiveEdit).

#include "appengine/engine/vesko_app_engine.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/services/gui_features_manager.h"
#include "appengine/services/patch_usage.h"
#include "appengine/guidance/suggestion_library.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/scene_state_monitor.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/services/universe_name_cache.h"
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
#include "model/programming/timeline.h"
#include "model/programming/timeline_build_keys.h"
#include "model/output/controller.h"
#include "programming/timeline_builder.h"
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
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/plan_feedback.h"
#include "plan/plan_item_visibility.h"
#include "plan/selected_node_beacon.h"
#include "plan/geometry/space_group_cache.h"
#include "plan/geometry/space_meta_data.h"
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

#include <algorithm>

template <class Call>
void VeskoAppEngine::deliver(const char* name, Call&& call)
{
    try {
        if (m_recipientProbe)
            m_recipientProbe(QString::fromLatin1(name));
        call();
        reached(name);
    } catch (const std::exception& failure) {
        qWarning("Change of the project not taken by %s: %s", name, failure.what());
    } catch (...) {
        qWarning("Change of the project not taken by %s", name);
    }
}

void VeskoAppEngine::onControllerChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    deliver("UniverseNameCache", [&] { m_universeNameCache->onControllerChanged(signal); });
    deliver("DaliController", [&] { m_daliController->onControllerChanged(signal); });
    deliver("LiveOutputManager", [&] { m_liveOutput->onControllerChanged(); });
    deliver("NetworkModel", [&] { m_networkModel->refreshAllRows(); });
    deliver("PatchUsage", [&] { m_patchUsage->onControllerChanged(); });
    deliver("SelectedNodeBeacon", [&] { m_selectedNodeBeacon->onControllerChanged(); });
    deliver("ConfigureOutputsPropertyModel", [&] { m_configureOutputsProperties->onControllerChanged(signal); });
    deliver("ControllerPropertyModel", [&] { m_controllerProperties->onControllerChanged(); });
}

void VeskoAppEngine::onGuiFeaturesChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    deliver("GuiFeaturesManager", [&] { m_guiFeatures->onGuiFeaturesChanged(signal); });
}

void VeskoAppEngine::onDirectConnectAddressesChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    // A removed object means no direct connections.
    const Archive::ConstObjectPtr<DirectConnectAddresses> addresses(signal.getAfter());
    const std::set<QString> set = addresses ? addresses->getAddresses() : std::set<QString>{};
    deliver("NodeController", [&] { m_nodeController->setDirectConnectAddresses(QStringList(set.begin(), set.end())); });
    deliver("DirectConnectAddressesModel", [&] { m_directConnectAddresses->setAddresses(set); });
}

void VeskoAppEngine::onBrisadConfigDataChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    deliver("BrisadProcessorIntegrationModel", [&] { m_brisadProcessors->onConfigDataChanged(signal); });
    deliver("IntegrationMetaData", [&] { m_integrationMetaData->onBrisadConfigDataChanged(); });
}

void VeskoAppEngine::onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    deliver("ProjectCanvasPropertyModel", [&] { m_projectCanvasProperties->onProjectPropertiesChanged(signal); });
    deliver("ConfigureOutputsPropertyModel", [&] { m_configureOutputsProperties->onProjectPropertiesChanged(signal); });
    deliver("IntegrationMetaData", [&] { m_integrationMetaData->onProjectPropertiesChanged(); });
    deliver("ProjectSummaryPropertyModel", [&] { m_projectSummaryProperties->onProjectPropertiesChanged(signal); });
    deliver("AstronomicalEventCalculator", [&] { configureAstronomicalCalculator(*m_astronomicalCalculator, signal.getDatabaseId()); });
    deliver("LunarLocator", [&] { locateLunarEvents(signal.getDatabaseId()); });
    deliver("ScheduleTagSetModel", [&] { m_scheduleTagSetModel->onProjectPropertiesChanged(signal); });
    // The properties object is never removed; should it be, the profile stays.
    const Archive::ConstObjectPtr<ProjectProperties> properties(signal.getAfter());
    if (properties)
        deliver("ProjectProfilePropertyModel",
                [&] { m_projectProfileProperties->setProfile(properties->getProjectProfile()); });
    feedPlayback(signal);
}

void VeskoAppEngine::onProjectProvenanceChanged(const Archive::ObjectChangeSignal&)
{
    beginDispatch();
    deliver("ControllerPropertyModel", [&] { m_controllerProperties->onProjectProvenanceChanged(); });
}

void VeskoAppEngine::onSimpleEthernetApiSettingsChanged(const Archive::ObjectChangeSignal&)
{
    beginDispatch();
    deliver("IntegrationMetaData", [&] { m_integrationMetaData->onSimpleEthernetApiSettingsChanged(); });
}

void VeskoAppEngine::onDaliIntegrationSettingsChanged(const Archive::ObjectChangeSignal&)
{
    beginDispatch();
    deliver("IntegrationMetaData", [&] { m_integrationMetaData->onDaliIntegrationSettingsChanged(); });
}

void VeskoAppEngine::onMqttIntegrationSettingsChanged(const Archive::ObjectChangeSignal&)
{
    beginDispatch();
    deliver("IntegrationMetaData", [&] { m_integrationMetaData->onMqttIntegrationSettingsChanged(); });
}

void VeskoAppEngine::onEthernetOutputIntegrationSettingsChanged(const Archive::ObjectChangeSignal&)
{
    beginDispatch();
    deliver("IntegrationMetaData", [&] { m_integrationMetaData->onEthernetOutputIntegrationSettingsChanged(); });
}

void VeskoAppEngine::onOnboardingStateChanged(const Archive::ObjectChangeSignal&)
{
    beginDispatch();
    deliver("SuggestionLibrary", [&] { m_suggestions->onOnboardingStateChanged(); });
}

void VeskoAppEngine::onPlanItemMaskStateChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    const Archive::ConstObjectPtr<PlanItemMaskState> state(signal.getAfter());
    if (state)
        deliver("PlanItemVisibilityMasks", [&] {
            m_planItemVisibilityMasks->update(*state);
            m_planItemVisibility->apply();
        });
}

void VeskoAppEngine::onScheduleViewStateChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    deliver("ScheduleTagSetModel", [&] { m_scheduleTagSetModel->onScheduleViewStateChanged(signal); });
}

void VeskoAppEngine::onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    deliver("GuiFeaturesManager", [&] { m_guiFeatures->onGuiFeatureUsageChanged(signal); });
}

void VeskoAppEngine::onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    deliver("VeskoCloudFacade", [&] { m_cloud->onProjectCloudConnectionChanged(signal); });
}

void VeskoAppEngine::onCuelistArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    feedPlayback(signal);
}

void VeskoAppEngine::onBackgroundElementArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    const Archive::ArrayChange<BackgroundElement> changes(signal);
    deliver("VeskoPlanScene", [&] { m_planScene->backgroundElementsChanged(changes); });
}

void VeskoAppEngine::onFixtureArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    const Archive::ArrayChange<Fixture> changes(signal);
    deliver("VeskoItemModels::Fixtures", [&] { m_fixturesModel->onFixtureArrayChanged(changes); });
    deliver("Editor", [&] { Editor::instance()->fixturesChanged(signal); });
    deliver("FixturePainter", [&] { m_fixturePainter->onFixtureArrayChanged(changes); });
    deliver("FixturePropertyModel", [&] { m_fixtureProperties->onFixturesChanged(); });
    deliver("PatchModel", [&] { m_patchModel->onFixtureArrayChanged(changes); });
    deliver("VeskoPlanScene", [&] { m_planScene->fixturesChanged(changes); });
    feedPlayback(signal);
}

void VeskoAppEngine::onFixtureElementArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    deliver("Editor", [&] { Editor::instance()->fixtureElementsChanged(signal); });
    deliver("PlanFeedback", [&] { m_planFeedback->onFixtureElementArrayChanged(signal); });
    feedPlayback(signal);
}

void VeskoAppEngine::onFixtureInstanceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    const Archive::ArrayChange<FixtureInstance> changes(signal);
    deliver("VeskoItemModels::Fixtures", [&] { m_fixturesModel->onFixtureInstancesChanged(); });
    deliver("FixturePainter", [&] { m_fixturePainter->onFixtureInstanceArrayChanged(changes); });
    deliver("FixturePropertyModel", [&] { m_fixtureProperties->onFixtureInstancesChanged(); });
    deliver("FixtureSamplerEditor", [&] { m_fixtureSamplerEditor->reloadCells(); });
    deliver("GroupMembershipModel", [&] { m_groupMembershipModel->noteFixtureInstanceChanges(changes); });
    deliver("PatchModel", [&] { m_patchModel->refreshColours(); });
    deliver("VeskoPlanScene", [&] { m_planScene->fixtureInstancesChanged(changes); });
    deliver("SpacePropertyModel", [&] { m_spaceProperties->refreshSelection(); });
    feedPlayback(signal);
}

void VeskoAppEngine::onFixtureModelArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    const Archive::ArrayChange<FixtureModel> changes(signal);
    deliver("FixturePainter", [&] { m_fixturePainter->onFixtureModelArrayChanged(changes); });
    deliver("FixtureModelModel", [&] { m_fixtureModelModel->onFixtureModelArrayChanged(changes); });
    feedPlayback(signal);
}

void VeskoAppEngine::onFixtureSamplerArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    const Archive::ArrayChange<FixtureSampler> changes(signal);
    deliver("FixtureSamplerEditor", [&] { m_fixtureSamplerEditor->onFixtureSamplerArrayChanged(changes); });
    deliver("FixtureSamplerPropertyModel", [&] { m_fixtureSamplerProperties->onFixtureSamplerArrayChanged(changes); });
}

void VeskoAppEngine::onFrameArrayArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    feedPlayback(signal);
}

void VeskoAppEngine::onGroupArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    const Archive::ArrayChange<Group> changes(signal);
    // The membership rows compare before and after; the cache then takes the change.
    deliver("GroupMembershipModel", [&] { m_groupMembershipModel->noteGroupChanges(changes); });
    deliver("SpaceGroupCache", [&] { m_spaceGroupCache->handleGroupChanges(changes); });
    deliver("VeskoItemModels::Groups", [&] { m_groupsModel->onGroupArrayChanged(changes); });
    deliver("GroupPropertyModel", [&] { m_groupProperties->refreshSelection(); });
    deliver("ItemUnderMouse", [&] { m_itemUnderMouse->onGroupArrayChanged(changes); });
    feedPlayback(signal);
}

void VeskoAppEngine::onInteractionBindingArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    deliver("VeskoItemModels::InteractionBindings", [&] { m_interactionBindingsModel->onInteractionBindingArrayChanged(signal); });
    deliver("ProjectSummaryPropertyModel", [&] { m_projectSummaryProperties->updateInteractions(); });
    feedPlayback(signal);
}

void VeskoAppEngine::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    deliver("DiscoveredKinetPowerSupplies", [&] { m_discoveredKinetPowerSupplies->onKinetPowerSupplyArrayChanged(signal); });
    deliver("VeskoKinetPowerSupplyModel", [&] { m_kinetPowerSupplyModel->onKinetPowerSupplyArrayChanged(signal); });
    deliver("LiveOutputManager", [&] { m_liveOutput->onKinetPowerSupplyArrayChanged(signal); });
}

void VeskoAppEngine::onLayoutArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    const Archive::ArrayChange<Layout> changes(signal);
    deliver("VeskoPlanScene", [&] { m_planScene->layoutsChanged(changes); });
    deliver("ArrayCreationToolPropertyModel", [&] { m_arrayCreationToolProperties->onLayoutChanged(); });
    deliver("ProjectCanvasPropertyModel", [&] { m_projectCanvasProperties->onLayoutChanged(); });
    deliver("FixturePropertyModel", [&] { m_fixtureProperties->onLayoutChanged(); });
}

void VeskoAppEngine::onMediaClipArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    deliver("MediaMetaDataProvider", [&] { m_mediaMetaData->onMediaClipArrayChanged(signal); });
    const Archive::ArrayChange<MediaClip> changes(signal);
    deliver("VeskoItemModels::MediaClips", [&] { m_mediaClipsModel->onMediaClipArrayChanged(changes); });
    deliver("MediaClipPropertyModel", [&] { m_mediaClipProperties->onClipsChanged(); });
    deliver("VeskoPresetLibrary", [&] { m_presetLibrary->onMediaClipArrayChanged(changes); });
}

void VeskoAppEngine::onRemoteDeviceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    deliver("DaliController", [&] { m_daliController->onRemoteDeviceArrayChanged(signal); });
    deliver("LiveOutputManager", [&] { m_liveOutput->onRemoteDeviceArrayChanged(); });
    const Archive::ArrayChange<RemoteDevice> changes(signal);
    deliver("UniverseNameCache", [&] { m_universeNameCache->onRemoteDeviceArrayChanged(changes); });
    deliver("NetworkModel", [&] { m_networkModel->onRemoteDeviceArrayChanged(changes); });
    deliver("SelectedNodeBeacon", [&] { m_selectedNodeBeacon->onRemoteDeviceArrayChanged(); });
    deliver("DeviceNamePropertyModel", [&] { m_deviceNameProperties->refreshSelection(); });
    deliver("RemoteDevicePropertyModel", [&] { m_remoteDeviceProperties->refreshSelection(); });
    deliver("StationPropertyModel", [&] { m_stationProperties->refreshConnectionState(); });
}

void VeskoAppEngine::onSceneArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    const Archive::ArrayChange<Scene> changes(signal);
    deliver("SceneStateMonitor", [&] { m_sceneStateMonitor->onScenesRemoved(changes); });
    deliver("VeskoPlanScene", [&] { m_planScene->scenesChanged(changes); });
    deliver("SceneModel", [&] { m_sceneModel->onSceneArrayChanged(changes); });
    deliver("VeskoPresetLibrary", [&] { m_presetLibrary->onSceneArrayChanged(changes); });
    deliver("ProjectSummaryPropertyModel", [&] { m_projectSummaryProperties->updateTaggedScenes(); });
    deliver("ScenePropertyModel", [&] { m_sceneProperties->refreshSelection(); });
    deliver("SpacePropertyModel", [&] { m_spaceProperties->refreshSelection(); });
    deliver("StationSimulationManager", [&] { m_stationSimulations->onSceneArrayChanged(); });
    feedPlayback(signal);
}

void VeskoAppEngine::onPixelMatrixArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    feedPlayback(signal);
}

void VeskoAppEngine::onSpaceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    const Archive::ArrayChange<Space> changes(signal);
    deliver("GeometryCache", [&] { m_geometryCache->onSpaceArrayChanged(changes); });
    // After the geometry cache: the editor reads the space's new transform.
    deliver("FixtureSamplerEditor", [&] { m_fixtureSamplerEditor->onSpaceArrayChanged(changes); });
    deliver("VeskoItemModels::InteractionBindings", [&] { m_interactionBindingsModel->refreshTexts(); });
    deliver("PatchModel", [&] { m_patchModel->onSpaceArrayChanged(changes); });
    deliver("VeskoPlanScene", [&] { m_planScene->spacesChanged(changes); });
    // Space links and removals wait for the end of the space edit.
    deliver("VeskoPlanScene", [&] { m_planScene->editFinished(); });
    deliver("SpaceMetaData", [&] { m_spaceMetaData->handleSpaceChanges(changes); });
    deliver("SpaceModel", [&] { m_spaceModel->onSpaceArrayChanged(changes); });
    deliver("SpacePropertyModel", [&] { m_spaceProperties->refreshSelection(); });
    deliver("StationSimulationManager", [&] { m_stationSimulations->markSpacesChanged(); });
    feedPlayback(signal);
}

void VeskoAppEngine::onStaticSceneArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    deliver("ScenePropertyModel", [&] { m_sceneProperties->refreshSelection(); });
    feedPlayback(signal);
}

void VeskoAppEngine::onStationArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    deliver("NetworkModel", [&] { m_networkModel->refreshAllRows(); });
    const Archive::ArrayChange<Station> changes(signal);
    deliver("VeskoItemModels::Stations", [&] { m_stationsModel->onStationArrayChanged(changes); });
    deliver("VeskoPlanScene", [&] { m_planScene->stationsChanged(changes); });
    deliver("DeviceNamePropertyModel", [&] { m_deviceNameProperties->refreshSelection(); });
    deliver("StationPropertyModel", [&] { m_stationProperties->refreshSelection(); });
    deliver("StationSimulationManager", [&] { m_stationSimulations->onStationArrayChanged(changes); });
}

void VeskoAppEngine::onTimelineArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    deliver("SceneEditor", [&] { m_sceneEditor->onTimelineArrayChanged(); });
    deliver("ScenePropertyModel", [&] { m_sceneProperties->refreshSelection(); });
    deliver("TimelineBuilder", [&] { queueTimelineBuilds(signal); });
    feedPlayback(signal);
}

void VeskoAppEngine::onControllerArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    // Only the running engine and the builder follow every controller; with
    // neither concerned the services' record of controller 0 stays the last.
    const bool removed = signal.getChanges()
                         && std::any_of(signal.getChanges()->begin(), signal.getChanges()->end(),
                                        [](const Archive::ArrayObjectChange& change) {
                                            return change.before.holdsObject() && !change.after.holdsObject();
                                        });
    if (!removed && !m_playbackStarted)
        return;
    beginDispatch();
    if (removed)
        deliver("TimelineBuilder", [&] { queueFilteredListCleanup(); });
    feedPlayback(signal);
}

void VeskoAppEngine::onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    deliver("UniverseNameCache", [&] { m_universeNameCache->onUniverseArrayChanged(signal); });
    deliver("PatchCache", [&] { PatchCache::instance().onUniverseArrayChanged(signal); });
    deliver("UniverseModel", [&] { m_universeModel->onUniverseArrayChanged(signal); });
    deliver("VeskoKinetPowerSupplyModel", [&] { m_kinetPowerSupplyModel->onUniverseArrayChanged(signal); });
    feedPlayback(signal);
}

void VeskoAppEngine::onTagArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    const Archive::ArrayChange<Tag> changes(signal);
    deliver("TagModel", [&] { m_tagModel->onTagArrayChanged(changes); });
    deliver("ProjectSummaryPropertyModel", [&] { m_projectSummaryProperties->updateTags(); });
    deliver("StationSimulationManager", [&] { m_stationSimulations->markTagsChanged(); });
    feedPlayback(signal);
}

void VeskoAppEngine::onTagSetArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    deliver("VeskoItemModels::InteractionBindings", [&] { m_interactionBindingsModel->refreshTexts(); });
    const Archive::ArrayChange<TagSet> changes(signal);
    deliver("TagModel", [&] { m_tagModel->onTagSetArrayChanged(changes); });
    deliver("OpeningTimesModel", [&] { m_openingTimes->onTagSetArrayChanged(changes); });
    deliver("ScheduleTagSetModel", [&] { m_scheduleTagSetModel->onTagSetArrayChanged(changes); });
    deliver("StationSimulationManager", [&] { m_stationSimulations->markTagsChanged(); });
    feedPlayback(signal);
}

void VeskoAppEngine::onSchedulingEventArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    deliver("ProjectSummaryPropertyModel", [&] { m_projectSummaryProperties->updateEvents(); });
    const Archive::ArrayChange<Scheduling::Event> changes(signal);
    deliver("ScheduleTagSetModel", [&] { m_scheduleTagSetModel->onEventArrayChanged(changes); });
    feedPlayback(signal);
}

void VeskoAppEngine::onIoModuleArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    queueIoModuleChange(signal);
}

void VeskoAppEngine::onIoModuleInstanceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    queueIoModuleChange(signal);
}

void VeskoAppEngine::queueIoModuleChange(const Archive::ArrayChangeSignal& signal)
{
    // Without a runtime (no project open, or it failed to start) there is
    // nothing to keep current: it loads the archive as it is when it starts.
    if (IoM::getRuntimeManager())
        deliver("IoM", [&] { IoM::objectChanged(signal); });
}

void VeskoAppEngine::queueTimelineBuilds(const Archive::ArrayChangeSignal& signal)
{
    // The builder starts at activation; before it, opening queues every timeline.
    if (!signal.getChanges() || TimelineBuilder::frameArrayFolder().isEmpty())
        return;
    TimelineBuilder::Operations operations;
    for (const Archive::ArrayObjectChange& change : *signal.getChanges()) {
        const Archive::ConstObjectPtr<Timeline> after(change.after);
        const Archive::ConstObjectPtr<Timeline> before(change.before);
        // An edit of a timeline queues its own work.
        if (after && before)
            continue;
        TimelineOperations& keys = operations[static_cast<std::uint32_t>(change.objectId)];
        if (after)
            after->collectAllBuildOperations(keys);
        // Made: its cue list exists from the first build on, content or not.
        // Deleted: the build finds it gone and drops its lists.
        addTimeKey(keys, 0);
    }
    if (!operations.empty())
        TimelineBuilder::queueOperations(operations);
}

void VeskoAppEngine::queueFilteredListCleanup()
{
    if (TimelineBuilder::frameArrayFolder().isEmpty())
        return;
    // Each timeline's filter drops its lists of controllers that are gone.
    TimelineBuilder::Operations operations;
    for (auto it = Archive::getIteratorFromContext(Timeline::_getArrayId()); it.next();)
        addTimeKey(operations[static_cast<std::uint32_t>(it.getObjectId())], 0, true);
    if (!operations.empty())
        TimelineBuilder::queueOperations(operations);
}

// The playback engine records every commit while the database delivers and
// applies it in its next pass after the edit (last recipient of its rows).
void VeskoAppEngine::feedPlayback(const Archive::ArrayChangeSignal& signal)
{
    if (!m_playbackStarted)
        return;
    deliver("PlaybackAPI", [&] { PlaybackAPI::notifyArrayChanged(PlaybackEngine::get(), signal); });
}

void VeskoAppEngine::feedPlayback(const Archive::ObjectChangeSignal& signal)
{
    if (!m_playbackStarted)
        return;
    deliver("PlaybackAPI", [&] { PlaybackAPI::notifyObjectChanged(PlaybackEngine::get(), signal); });
}
