// The engine's routing of the open project's edits: every watched object or
// array has one method that hands the change, in a fixed order, to the
// services that follow it. An array's commit goes to the recipients that
// subscribed to it (vesko_app_engine_subscriptions.cpp), in their order, and
// shares one typed change set among them. The running playback engine is the
// last recipient of the arrays it follows; the edit flush releases it
// (onArchiveEdit).

#include "appengine/engine/vesko_app_engine.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/guidance/suggestion_library.h"
#include "appengine/services/array_change_delivery.h"
#include "appengine/services/change_subscribers.h"
#include "appengine/services/gui_features_manager.h"
#include "appengine/services/patch_usage.h"
#include "appengine/services/universe_name_cache.h"
#include "appengine/simulation/live_output_manager.h"
#include "archive/change_signals.h"
#include "common/appengine/dali_controller.h"
#include "io_modules/io_modules_api.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/core/project_properties.h"
#include "model/output/controller.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_build_keys.h"
#include "models/direct_connect_addresses_model.h"
#include "models/integration_meta_data.h"
#include "models/network_model.h"
#include "models/schedule_tag_set_model.h"
#include "node_network/node_controller.h"
#include "partner_integration/brisad_processor_integration_model.h"
#include "plan/plan_item_visibility.h"
#include "plan/selected_node_beacon.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"
#include "property_models/configure_outputs_property_model.h"
#include "property_models/controller_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "property_models/project_summary_property_model.h"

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

void VeskoAppEngine::notifySubscribers(const Archive::ArrayChangeSignal& signal)
{
    const ArrayChangeDelivery delivery(signal);
    for (const ChangeSubscribers::Subscription& recipient : m_changeSubscribers.subscribers(signal.getArrayId()))
        deliver(recipient.name, [&] { recipient.handler(delivery); });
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
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onBackgroundElementArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
}

void VeskoAppEngine::onFixtureArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onFixtureElementArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onFixtureInstanceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onFixtureModelArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onFixtureSamplerArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
}

void VeskoAppEngine::onFrameArrayArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onGroupArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onInteractionBindingArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
}

void VeskoAppEngine::onLayoutArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
}

void VeskoAppEngine::onMediaClipArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
}

void VeskoAppEngine::onRemoteDeviceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
}

void VeskoAppEngine::onSceneArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onPixelMatrixArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onSpaceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onStaticSceneArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onStationArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
}

void VeskoAppEngine::onTimelineArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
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
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onTagArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onTagSetArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onSchedulingEventArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    beginDispatch();
    notifySubscribers(signal);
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
