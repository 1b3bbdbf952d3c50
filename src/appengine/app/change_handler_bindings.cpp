#include "appengine/app/change_handler_bindings.h"

#include "appengine/engine/vesko_app_engine.h"
#include "archive/change_signals.h"

QList<PellinApp::TransponderBinding> makeChangeHandlerBindings(std::function<VeskoAppEngine*()> engine)
{
    QList<PellinApp::TransponderBinding> bindings;
    bindings.reserve(42);
    using ObjectMethod = void (VeskoAppEngine::*)(const Archive::ObjectChangeSignal&);
    using ArrayMethod = void (VeskoAppEngine::*)(const Archive::ArrayChangeSignal&);
    auto objectRow = [&](unsigned arrayId, int objectId, ObjectMethod method) {
        bindings.append(PellinApp::TransponderBinding(arrayId, objectId, [engine, method](const Archive::ObjectChangeSignal& signal) {
            if (VeskoAppEngine* target = engine())
                (target->*method)(signal);
        }));
    };
    auto arrayRow = [&](unsigned arrayId, ArrayMethod method) {
        bindings.append(PellinApp::TransponderBinding(arrayId, [engine, method](const Archive::ArrayChangeSignal& signal) {
            if (VeskoAppEngine* target = engine())
                (target->*method)(signal);
        }));
    };
    objectRow(19, 0, &VeskoAppEngine::onControllerChanged);
    objectRow(0, 2, &VeskoAppEngine::onGuiFeaturesChanged);
    objectRow(0, 13, &VeskoAppEngine::onDirectConnectAddressesChanged);
    objectRow(0, 17, &VeskoAppEngine::onBrisadConfigDataChanged);
    objectRow(0, 0, &VeskoAppEngine::onProjectPropertiesChanged);
    objectRow(0, 15, &VeskoAppEngine::onProjectProvenanceChanged);
    objectRow(0, 19, &VeskoAppEngine::onSimpleEthernetApiSettingsChanged);
    objectRow(0, 23, &VeskoAppEngine::onDaliIntegrationSettingsChanged);
    objectRow(0, 24, &VeskoAppEngine::onMqttIntegrationSettingsChanged);
    objectRow(0, 25, &VeskoAppEngine::onEthernetOutputIntegrationSettingsChanged);
    objectRow(35, 13, &VeskoAppEngine::onOnboardingStateChanged);
    objectRow(35, 14, &VeskoAppEngine::onPlanItemMaskStateChanged);
    objectRow(35, 12, &VeskoAppEngine::onScheduleViewStateChanged);
    objectRow(37, 10, &VeskoAppEngine::onGuiFeatureUsageChanged);
    objectRow(37, 34, &VeskoAppEngine::onProjectCloudConnectionChanged);
    arrayRow(15, &VeskoAppEngine::onCuelistArrayChanged);
    arrayRow(51, &VeskoAppEngine::onBackgroundElementArrayChanged);
    arrayRow(2, &VeskoAppEngine::onFixtureArrayChanged);
    arrayRow(3, &VeskoAppEngine::onFixtureElementArrayChanged);
    arrayRow(4, &VeskoAppEngine::onFixtureInstanceArrayChanged);
    arrayRow(34, &VeskoAppEngine::onFixtureModelArrayChanged);
    arrayRow(49, &VeskoAppEngine::onFixtureSamplerArrayChanged);
    arrayRow(9, &VeskoAppEngine::onFrameArrayArrayChanged);
    arrayRow(5, &VeskoAppEngine::onGroupArrayChanged);
    arrayRow(53, &VeskoAppEngine::onInteractionBindingArrayChanged);
    arrayRow(21, &VeskoAppEngine::onKinetPowerSupplyArrayChanged);
    arrayRow(23, &VeskoAppEngine::onLayoutArrayChanged);
    arrayRow(7, &VeskoAppEngine::onMediaClipArrayChanged);
    arrayRow(20, &VeskoAppEngine::onRemoteDeviceArrayChanged);
    arrayRow(48, &VeskoAppEngine::onSceneArrayChanged);
    arrayRow(8, &VeskoAppEngine::onPixelMatrixArrayChanged);
    arrayRow(45, &VeskoAppEngine::onSpaceArrayChanged);
    arrayRow(6, &VeskoAppEngine::onStaticSceneArrayChanged);
    arrayRow(50, &VeskoAppEngine::onStationArrayChanged);
    arrayRow(14, &VeskoAppEngine::onTimelineArrayChanged);
    arrayRow(30, &VeskoAppEngine::onUniverseArrayChanged);
    arrayRow(47, &VeskoAppEngine::onTagArrayChanged);
    arrayRow(46, &VeskoAppEngine::onTagSetArrayChanged);
    arrayRow(52, &VeskoAppEngine::onSchedulingEventArrayChanged);
    arrayRow(40, &VeskoAppEngine::onIoModuleArrayChanged);
    arrayRow(41, &VeskoAppEngine::onIoModuleInstanceArrayChanged);
    arrayRow(19, &VeskoAppEngine::onControllerArrayChanged);
    return bindings;
}
