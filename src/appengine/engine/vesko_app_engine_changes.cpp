// The engine's routing of the open project's edits: every watched object or
// array has one method that hands the change to the services that follow
// it. A commit goes to the recipients that subscribed to the array or row
// (vesko_app_engine_subscriptions.cpp), in their order; an array's
// recipients share one typed change set. The running playback engine is the
// last recipient of the arrays it follows; the edit flush releases it
// (onArchiveEdit).

#include "appengine/engine/vesko_app_engine.h"

#include "appengine/engine/change_object_rows.h"
#include "appengine/services/array_change_delivery.h"
#include "appengine/services/change_subscribers.h"
#include "archive/change_signals.h"
#include "io_modules/io_modules_api.h"
#include "model/output/controller.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_build_keys.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"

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

void VeskoAppEngine::notifyObjectSubscribers(ChangeSubscribers::ObjectRow row,
                                             const Archive::ObjectChangeSignal& signal)
{
    for (const ChangeSubscribers::ObjectSubscription& recipient : m_changeSubscribers.objectSubscribers(row)) {
        if (!recipient.accepts || recipient.accepts(signal))
            deliver(recipient.name, [&] { recipient.handler(signal); });
    }
}

void VeskoAppEngine::onControllerChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::firstController(), signal);
}

void VeskoAppEngine::onGuiFeaturesChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::guiFeatures(), signal);
}

void VeskoAppEngine::onDirectConnectAddressesChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::directConnectAddresses(), signal);
}

void VeskoAppEngine::onBrisadConfigDataChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::brisadConfigData(), signal);
}

void VeskoAppEngine::onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::projectProperties(), signal);
    feedPlayback(signal);
}

void VeskoAppEngine::onProjectProvenanceChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::projectProvenance(), signal);
}

void VeskoAppEngine::onSimpleEthernetApiSettingsChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::simpleEthernetApiSettings(), signal);
}

void VeskoAppEngine::onDaliIntegrationSettingsChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::daliIntegrationSettings(), signal);
}

void VeskoAppEngine::onMqttIntegrationSettingsChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::mqttIntegrationSettings(), signal);
}

void VeskoAppEngine::onEthernetOutputIntegrationSettingsChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::ethernetOutputIntegrationSettings(), signal);
}

void VeskoAppEngine::onOnboardingStateChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::onboardingState(), signal);
}

void VeskoAppEngine::onPlanItemMaskStateChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::planItemMaskState(), signal);
}

void VeskoAppEngine::onScheduleViewStateChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::scheduleViewState(), signal);
}

void VeskoAppEngine::onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::guiFeatureUsage(), signal);
}

void VeskoAppEngine::onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal& signal)
{
    beginDispatch();
    notifyObjectSubscribers(ObjectRows::projectCloudConnection(), signal);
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
    // The builder's work per controller follows the controllers' models: a
    // removed one leaves filtered lists to drop, one that changed its model
    // (the unit it stands for was found, say) may now want files of its own.
    const bool forBuilder = signal.getChanges()
                            && std::any_of(signal.getChanges()->begin(), signal.getChanges()->end(),
                                           [](const Archive::ArrayObjectChange& change) {
                                               const Archive::ConstObjectPtr<Controller> before(change.before);
                                               const Archive::ConstObjectPtr<Controller> after(change.after);
                                               if (!before)
                                                   return false;
                                               return !after || before->getModelType() != after->getModelType();
                                           });
    if (!forBuilder && !m_playbackStarted)
        return;
    beginDispatch();
    if (forBuilder)
        notifySubscribers(signal);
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
        notifySubscribers(signal);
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
    // Each timeline's filter drops its lists of controllers that are gone;
    // its frame arrays are cut again, so that a controller that came, or
    // now plays frames, has a file of each of them to be sent.
    TimelineBuilder::Operations operations;
    for (auto it = Archive::getIteratorFromContext(Timeline::_getArrayId()); it.next();) {
        TimelineOperations& keys = operations[static_cast<std::uint32_t>(it.getObjectId())];
        addTimeKey(keys, 0, true);
        if (const auto timeline = it.getAs<Timeline>())
            timeline->collectFrameArrayFilterOperations(keys);
    }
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
