/*
 * Builds the table that pairs the change signals of the project's archive with member functions of
 * the engine. Two local helpers, one for a single object and one for a whole array, wrap a member
 * function pointer in a lambda that fetches the engine when a signal arrives. The rows for single
 * objects are appended first, those for arrays after them. Nothing is connected here: the caller
 * gets the finished list.
 */
#include "appengine/app/change_handler_bindings.h"

#include "appengine/cloud/project_cloud_connection.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/usage_tracker/interface_records.h"
#include "archive/change_signals.h"
#include "model/core/background_element.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/group.h"
#include "model/core/gui_features.h"
#include "model/core/layout.h"
#include "model/core/media_clip.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/onboarding_state.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_properties.h"
#include "model/core/project_provenance.h"
#include "model/core/remote_device.h"
#include "model/core/scheduling_event.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/view_state_ids.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "model/output/brisad_config_data.h"
#include "model/output/controller.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/frame_array.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/stations/station.h"

// The engine comes as a function rather than a pointer, so the table can be built before there is
// an engine and follows a later replacement without being rebuilt. Each row stores its own copy of
// that function, so whatever it captures must live as long as the bindings do.
QList<PellinApp::TransponderBinding> makeChangeHandlerBindings(std::function<VeskoAppEngine*()> engine)
{
    QList<PellinApp::TransponderBinding> bindings;
    // Fifteen object rows and twenty-seven array rows make 42. The number is only a capacity hint:
    // a new row beyond it costs a reallocation and breaks nothing.
    bindings.reserve(42);
    using ObjectMethod = void (VeskoAppEngine::*)(const Archive::ObjectChangeSignal&);
    using ArrayMethod = void (VeskoAppEngine::*)(const Archive::ArrayChangeSignal&);
    // The helper itself may capture by reference because it runs only during this call, while the
    // bindings list and the engine function are still alive.
    auto objectRow = [&](unsigned arrayId, int objectId, ObjectMethod method) {
        // The stored lambda must capture by value: it runs after this function has returned, when
        // a reference to the parameters would dangle.
        bindings.append(PellinApp::TransponderBinding(arrayId, objectId, [engine, method](const Archive::ObjectChangeSignal& signal) {
            // Asked anew for each signal, never cached. While the answer is null the signal is
            // dropped, not queued, so an engine that appears later hears nothing of the changes
            // made before it.
            if (VeskoAppEngine* target = engine())
                (target->*method)(signal);
        }));
    };
    // Same relay without an object id, for handlers that take an array change signal. The two
    // pointer types keep the kinds apart: an object handler passed here does not compile.
    auto arrayRow = [&](unsigned arrayId, ArrayMethod method) {
        bindings.append(PellinApp::TransponderBinding(arrayId, [engine, method](const Archive::ArrayChangeSignal& signal) {
            if (VeskoAppEngine* target = engine())
                (target->*method)(signal);
        }));
    };
    // Controllers are watched twice: the one with the first id here, with a handler of its own,
    // and their whole array in the last row.
    objectRow(Controller::_getArrayId(), Controller::FirstControllerId, &VeskoAppEngine::onControllerChanged);
    objectRow(GuiFeatures::_getArrayId(), GuiFeatures::SingletonId, &VeskoAppEngine::onGuiFeaturesChanged);
    objectRow(DirectConnectAddresses::_getArrayId(), DirectConnectAddresses::SingletonId,
              &VeskoAppEngine::onDirectConnectAddressesChanged);
    // Each class names the constant for its object id itself: ObjectId here, SingleObjectId for
    // the DALI settings, RecordId for the feature usage, SingletonId for others. Look it up when
    // adding a row.
    objectRow(BrisadConfigData::_getArrayId(), BrisadConfigData::ObjectId, &VeskoAppEngine::onBrisadConfigDataChanged);
    objectRow(ProjectProperties::_getArrayId(), ProjectProperties::SingletonId,
              &VeskoAppEngine::onProjectPropertiesChanged);
    objectRow(ProjectProvenance::_getArrayId(), ProjectProvenance::SingletonId,
              &VeskoAppEngine::onProjectProvenanceChanged);
    objectRow(SimpleEthernetApiSettings::_getArrayId(), SimpleEthernetApiSettings::SingletonId,
              &VeskoAppEngine::onSimpleEthernetApiSettingsChanged);
    objectRow(DaliIntegrationSettings::_getArrayId(), DaliIntegrationSettings::SingleObjectId,
              &VeskoAppEngine::onDaliIntegrationSettingsChanged);
    objectRow(MqttIntegrationSettings::_getArrayId(), MqttIntegrationSettings::SingletonId,
              &VeskoAppEngine::onMqttIntegrationSettingsChanged);
    objectRow(EthernetOutputIntegrationSettings::_getArrayId(), EthernetOutputIntegrationSettings::SingletonId,
              &VeskoAppEngine::onEthernetOutputIntegrationSettingsChanged);
    objectRow(OnboardingState::_getArrayId(), OnboardingState::SingletonId, &VeskoAppEngine::onOnboardingStateChanged);
    // This row and the next share one array id, and only the object id tells them apart, so each
    // view state needs an object row of its own.
    objectRow(ViewStateIds::ArrayId, ViewStateIds::PlanItemMask, &VeskoAppEngine::onPlanItemMaskStateChanged);
    objectRow(ViewStateIds::ArrayId, ViewStateIds::ScheduleView, &VeskoAppEngine::onScheduleViewStateChanged);
    objectRow(UsageRecords::GuiFeatureUsage::_getArrayId(), UsageRecords::GuiFeatureUsage::RecordId,
              &VeskoAppEngine::onGuiFeatureUsageChanged);
    objectRow(ProjectCloudConnection::_getArrayId(), ProjectCloudConnection::SingletonId,
              &VeskoAppEngine::onProjectCloudConnectionChanged);
    // From here on a row names no object, and its handler has to learn from the signal what
    // changed. A further array needs a handler with the array signature and one line here.
    arrayRow(Cuelist::_getArrayId(), &VeskoAppEngine::onCuelistArrayChanged);
    arrayRow(BackgroundElement::_getArrayId(), &VeskoAppEngine::onBackgroundElementArrayChanged);
    arrayRow(Fixture::_getArrayId(), &VeskoAppEngine::onFixtureArrayChanged);
    arrayRow(FixtureElement::_getArrayId(), &VeskoAppEngine::onFixtureElementArrayChanged);
    arrayRow(FixtureInstance::_getArrayId(), &VeskoAppEngine::onFixtureInstanceArrayChanged);
    arrayRow(FixtureModel::_getArrayId(), &VeskoAppEngine::onFixtureModelArrayChanged);
    arrayRow(FixtureSampler::_getArrayId(), &VeskoAppEngine::onFixtureSamplerArrayChanged);
    arrayRow(FrameArray::_getArrayId(), &VeskoAppEngine::onFrameArrayArrayChanged);
    arrayRow(Group::_getArrayId(), &VeskoAppEngine::onGroupArrayChanged);
    arrayRow(InteractionBinding::_getArrayId(), &VeskoAppEngine::onInteractionBindingArrayChanged);
    arrayRow(KinetPowerSupply::_getArrayId(), &VeskoAppEngine::onKinetPowerSupplyArrayChanged);
    arrayRow(Layout::_getArrayId(), &VeskoAppEngine::onLayoutArrayChanged);
    arrayRow(MediaClip::_getArrayId(), &VeskoAppEngine::onMediaClipArrayChanged);
    arrayRow(RemoteDevice::_getArrayId(), &VeskoAppEngine::onRemoteDeviceArrayChanged);
    arrayRow(Scene::_getArrayId(), &VeskoAppEngine::onSceneArrayChanged);
    arrayRow(PixelMatrix::_getArrayId(), &VeskoAppEngine::onPixelMatrixArrayChanged);
    arrayRow(Space::_getArrayId(), &VeskoAppEngine::onSpaceArrayChanged);
    arrayRow(StaticScene::_getArrayId(), &VeskoAppEngine::onStaticSceneArrayChanged);
    arrayRow(Station::_getArrayId(), &VeskoAppEngine::onStationArrayChanged);
    arrayRow(Timeline::_getArrayId(), &VeskoAppEngine::onTimelineArrayChanged);
    arrayRow(Universe::_getArrayId(), &VeskoAppEngine::onUniverseArrayChanged);
    arrayRow(Tag::_getArrayId(), &VeskoAppEngine::onTagArrayChanged);
    arrayRow(TagSet::_getArrayId(), &VeskoAppEngine::onTagSetArrayChanged);
    arrayRow(Vesko::SchedulingEvent::_getArrayId(), &VeskoAppEngine::onSchedulingEventArrayChanged);
    arrayRow(IoModule::_getArrayId(), &VeskoAppEngine::onIoModuleArrayChanged);
    // The class name is shortened to IoMInstance, while the handler spells out IoModuleInstance.
    arrayRow(IoMInstance::_getArrayId(), &VeskoAppEngine::onIoModuleInstanceArrayChanged);
    arrayRow(Controller::_getArrayId(), &VeskoAppEngine::onControllerArrayChanged);
    return bindings;
}
