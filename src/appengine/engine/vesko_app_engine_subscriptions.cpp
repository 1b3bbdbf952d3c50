// Which of the engine's services follow which of the open project's arrays
// and single-row objects: each construction part registers the recipients it
// has just built, with their place among the array's or row's recipients
// (change_delivery_order.h). A recipient's handler of an array reads the
// typed change set of the delivery, built once for all of them.

#include "appengine/engine/vesko_app_engine.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/engine/change_delivery_order.h"
#include "appengine/engine/change_object_rows.h"
#include "appengine/guidance/suggestion_library.h"
#include "appengine/services/change_subscribers.h"
#include "appengine/services/gui_features_manager.h"
#include "appengine/services/patch_usage.h"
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
#include "io_modules/io_modules_api.h"
#include "kinet/discovered_kinet_power_supplies.h"
#include "media/media_meta_data_provider.h"
#include "model/core/background_element.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/group.h"
#include "model/core/layout.h"
#include "model/core/media_clip.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/core/remote_device.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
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
#include "plan/geometry/space_group_cache.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/plan_feedback.h"
#include "plan/plan_item_visibility.h"
#include "plan/selected_node_beacon.h"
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

#include <QString>
#include <QStringList>

#include <set>

using Delivery = ArrayChangeDelivery;
using ObjectChange = Archive::ObjectChangeSignal;

namespace {

// The recipients that read the row's new version skip a commit without one
// (a removed object, or one of another class).
template <class T>
bool newVersionIs(const ObjectChange& signal)
{
    // Yields false when getAfter() holds nothing and when the object it holds is not a T, so one
    // test covers both cases. It is passed as the last argument of subscribeObject, beside
    // handlers that dereference the new version unchecked. For a removed PlanItemMaskState the
    // pointer is empty, the result is false, and the handler that would dereference it stays out
    // of that commit.
    return bool(Archive::ConstObjectPtr<T>(signal.getAfter()));
}

// A removed object means no direct connections.
std::set<QString> directConnectSet(const ObjectChange& signal)
{
    // An object of another class leaves this pointer empty too, so it also ends in the empty set.
    // Both followers of the addresses row, the node controller and the addresses model, go through
    // this helper and so agree on what a removal means. They are still called then, with nothing
    // in the set, which clears what they held before instead of leaving old addresses in place.
    const Archive::ConstObjectPtr<DirectConnectAddresses> addresses(signal.getAfter());
    return addresses ? addresses->getAddresses() : std::set<QString>{};
}

} // namespace

// The handlers below capture plain pointers taken with get() at the moment of registration. The
// members must therefore be built before this runs, and an object must not be replaced while its
// registration lives: the handler would go on calling the old address. The same holds for the
// other subscribe methods of the engine.
void VeskoAppEngine::subscribeFoundations()
{
    auto* discovered = m_discoveredKinetPowerSupplies.get();
    // This recipient is handed the raw signal, not a typed change set, so it has to work out for
    // itself which objects changed. The choice between d.signal() and d.changes<T>() follows the
    // parameter of the called method; changing one means changing the other.
    subscribe(KinetPowerSupply::_getArrayId(), DeliveryOrder::KinetPowerSupply::DiscoveredKinetPowerSupplies,
              "DiscoveredKinetPowerSupplies",
              [discovered](const Delivery& d) { discovered->onKinetPowerSupplyArrayChanged(d.signal()); });
    auto* spaceGroups = m_spaceGroupCache.get();
    // The place in the delivery is the DeliveryOrder constant, not the position of this call. The
    // space group cache and the item under the mouse are registered here, the other followers of
    // groups in later methods, yet all of them are ranked by the constants of
    // DeliveryOrder::Group. Moving a call within its method leaves its rank alone; changing the
    // constant does not.
    subscribe(Group::_getArrayId(), DeliveryOrder::Group::SpaceGroupCache, "SpaceGroupCache",
              [spaceGroups](const Delivery& d) { spaceGroups->handleGroupChanges(d.changes<Group>()); });
    auto* spaceMetaData = m_spaceMetaData.get();
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::SpaceMetaData, "SpaceMetaData",
              [spaceMetaData](const Delivery& d) { spaceMetaData->handleSpaceChanges(d.changes<Space>()); });
    auto* underMouse = m_itemUnderMouse.get();
    subscribe(Group::_getArrayId(), DeliveryOrder::Group::ItemUnderMouse, "ItemUnderMouse",
              [underMouse](const Delivery& d) { underMouse->onGroupArrayChanged(d.changes<Group>()); });
    auto* spaces = m_spaceModel.get();
    // The space model, the space metadata and the geometry cache are separate recipients of the
    // same array. A recipient that needs one of them up to date during a space delivery must have
    // a later place in DeliveryOrder::Space, since nothing in the handlers themselves waits for
    // another.
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::SpaceModel, "SpaceModel",
              [spaces](const Delivery& d) { spaces->onSpaceArrayChanged(d.changes<Space>()); });
    auto* geometry = m_geometryCache.get();
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::GeometryCache, "GeometryCache",
              [geometry](const Delivery& d) { geometry->onSpaceArrayChanged(d.changes<Space>()); });
    // One cache is fed from four sources: the remote devices, the universes, the power supplies
    // and the first controller's row. Each source needs its own registration with its own
    // constant, because a delivery concerns one array or one row. Leaving one out would keep the
    // cache unaware of changes that come from there alone.
    auto* universeNames = m_universeNameCache.get();
    subscribe(
        RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::UniverseNameCache, "UniverseNameCache",
        [universeNames](const Delivery& d) { universeNames->onRemoteDeviceArrayChanged(d.changes<RemoteDevice>()); });
    // The text argument names the recipient and may repeat: this cache uses the same text for each
    // of its sources. What tells the registrations apart is the array or row together with the
    // DeliveryOrder constant.
    subscribe(Universe::_getArrayId(), DeliveryOrder::Universe::UniverseNameCache, "UniverseNameCache",
              [universeNames](const Delivery& d) { universeNames->onUniverseArrayChanged(d.signal()); });
    subscribe(KinetPowerSupply::_getArrayId(), DeliveryOrder::KinetPowerSupply::UniverseNameCache,
              "UniverseNameCache", [universeNames](const Delivery& d) {
                  universeNames->onKinetPowerSupplyArrayChanged(d.changes<KinetPowerSupply>());
              });
    // The process-wide cache, kept current beside the engine's own.
    subscribe(Universe::_getArrayId(), DeliveryOrder::Universe::PatchCache, "PatchCache",
              [](const Delivery& d) { PatchCache::instance().onUniverseArrayChanged(d.signal()); });
    // The first controller is followed as a single row, so the handler takes an ObjectChange and
    // not a Delivery, and the place comes from DeliveryOrder::FirstController. That ranking is
    // separate from those of the arrays the same cache follows.
    subscribeObject(ObjectRows::firstController(), DeliveryOrder::FirstController::UniverseNameCache,
                    "UniverseNameCache",
                    [universeNames](const ObjectChange& s) { universeNames->onControllerChanged(s); });
    auto* patchUsage = m_patchUsage.get();
    // The signal is dropped: patch usage learns only that the controller's row changed and gets
    // neither the old nor the new version. Anything it needs it must look up itself.
    subscribeObject(ObjectRows::firstController(), DeliveryOrder::FirstController::PatchUsage, "PatchUsage",
                    [patchUsage](const ObjectChange&) { patchUsage->onControllerChanged(); });
    auto* astronomical = m_astronomicalCalculator.get();
    // Only the database id is taken from the signal, never the row's new version. The handler
    // therefore needs no newVersionIs filter and has nothing to dereference when the properties
    // row is gone. The calculator is captured as a pointer and passed on by reference, so it has
    // to exist already when this line runs.
    subscribeObject(ObjectRows::projectProperties(), DeliveryOrder::ProjectProperties::AstronomicalCalculator,
                    "AstronomicalEventCalculator", [astronomical](const ObjectChange& s) {
                        configureAstronomicalCalculator(*astronomical, s.getDatabaseId());
                    });
    // This handler captures the engine itself, because locateLunarEvents is a method of the
    // engine. The registration must not outlive the engine. Like the calculator it works from the
    // database id alone, but it has its own place, so the two can be ranked against each other in
    // DeliveryOrder::ProjectProperties.
    subscribeObject(ObjectRows::projectProperties(), DeliveryOrder::ProjectProperties::LunarLocator, "LunarLocator",
                    [this](const ObjectChange& s) { locateLunarEvents(s.getDatabaseId()); });
    auto* features = m_guiFeatures.get();
    // The features and their usage are two separate rows, each with its own handler on the same
    // manager. A commit that touches only the usage row does not reach onGuiFeaturesChanged.
    subscribeObject(ObjectRows::guiFeatures(), DeliveryOrder::GuiFeatures::GuiFeaturesManager, "GuiFeaturesManager",
                    [features](const ObjectChange& s) { features->onGuiFeaturesChanged(s); });
    subscribeObject(ObjectRows::guiFeatureUsage(), DeliveryOrder::GuiFeatureUsage::GuiFeaturesManager,
                    "GuiFeaturesManager", [features](const ObjectChange& s) { features->onGuiFeatureUsageChanged(s); });
    auto* suggestions = m_suggestions.get();
    subscribeObject(ObjectRows::onboardingState(), DeliveryOrder::OnboardingState::SuggestionLibrary,
                    "SuggestionLibrary",
                    [suggestions](const ObjectChange&) { suggestions->onOnboardingStateChanged(); });
}

// The services registered here follow arrays and rows that recipients of other construction parts
// follow as well. What matters when adding one is that its member is built before this call and
// that its constant ranks it correctly among all recipients of that array, including those
// registered elsewhere in the engine.
void VeskoAppEngine::subscribeNetworkServices()
{
    auto* dali = m_daliController.get();
    // The controller for DALI follows two sources: the remote devices here and the first
    // controller's row further down. Both hand over the raw signal, so the old and new versions
    // stay available to it.
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::DaliController, "DaliController",
              [dali](const Delivery& d) { dali->onRemoteDeviceArrayChanged(d.signal()); });
    auto* painter = m_fixturePainter.get();
    // The painter follows fixtures, fixture instances and fixture models through three methods,
    // each with a change set of its own type. The type given to changes<T>() has to match the
    // array that is subscribed, here Fixture with Fixture::_getArrayId().
    subscribe(Fixture::_getArrayId(), DeliveryOrder::Fixture::FixturePainter, "FixturePainter",
              [painter](const Delivery& d) { painter->onFixtureArrayChanged(d.changes<Fixture>()); });
    subscribe(FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::FixturePainter, "FixturePainter",
              [painter](const Delivery& d) { painter->onFixtureInstanceArrayChanged(d.changes<FixtureInstance>()); });
    subscribe(FixtureModel::_getArrayId(), DeliveryOrder::FixtureModel::FixturePainter, "FixturePainter",
              [painter](const Delivery& d) { painter->onFixtureModelArrayChanged(d.changes<FixtureModel>()); });
    auto* monitor = m_sceneStateMonitor.get();
    // The call is made for each delivery of the scene array, not just for removals, and passes the
    // whole change set. A commit that only renames a scene gets here too, so picking out the
    // removed scenes is left to the monitor.
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::SceneStateMonitor, "SceneStateMonitor",
              [monitor](const Delivery& d) { monitor->onScenesRemoved(d.changes<Scene>()); });
    auto* arrayTool = m_arrayCreationToolProperties.get();
    // The tool is told only that some layout changed, not which one. It must not assume that the
    // change concerns the layout it is working with.
    subscribe(Layout::_getArrayId(), DeliveryOrder::Layout::ArrayCreationToolProperties,
              "ArrayCreationToolPropertyModel", [arrayTool](const Delivery&) { arrayTool->onLayoutChanged(); });
    auto* canvas = m_projectCanvasProperties.get();
    // The canvas properties have two sources: the layouts, which bring no detail, and the project
    // properties row below, whose signal is passed on. Each has a method of its own, so a layout
    // edit does not pass for a change of the properties.
    subscribe(Layout::_getArrayId(), DeliveryOrder::Layout::ProjectCanvasProperties, "ProjectCanvasPropertyModel",
              [canvas](const Delivery&) { canvas->onLayoutChanged(); });
    subscribeObject(ObjectRows::firstController(), DeliveryOrder::FirstController::DaliController, "DaliController",
                    [dali](const ObjectChange& s) { dali->onControllerChanged(s); });
    auto* nodes = m_nodeController.get();
    subscribeObject(ObjectRows::directConnectAddresses(), DeliveryOrder::DirectConnectAddresses::NodeController,
                    "NodeController", [nodes](const ObjectChange& s) {
                        // The set is kept in a named variable because the list is built from a
                        // pair of iterators, and both must belong to the same set. Calling
                        // directConnectSet twice in the next line would mix the begin of one
                        // temporary with the end of another.
                        const std::set<QString> set = directConnectSet(s);
                        // The list comes out in the set's order and without duplicates: addresses
                        // entered as b, a, b reach the node controller as a, b. With no addresses
                        // object the list is empty, and the controller is still told, so
                        // connections configured earlier are not kept by silence.
                        nodes->setDirectConnectAddresses(QStringList(set.begin(), set.end()));
                    });
    auto* cloud = m_cloud.get();
    subscribeObject(ObjectRows::projectCloudConnection(), DeliveryOrder::ProjectCloudConnection::Cloud,
                    "VeskoCloudFacade", [cloud](const ObjectChange& s) { cloud->onProjectCloudConnectionChanged(s); });
    subscribeObject(ObjectRows::projectProperties(), DeliveryOrder::ProjectProperties::ProjectCanvasProperties,
                    "ProjectCanvasPropertyModel",
                    [canvas](const ObjectChange& s) { canvas->onProjectPropertiesChanged(s); });
    auto* outputs = m_configureOutputsProperties.get();
    // The outputs' properties depend on two rows, the first controller and the project properties.
    // Each row has its own ranking, hence one constant from DeliveryOrder::FirstController here
    // and one from DeliveryOrder::ProjectProperties for the next registration.
    subscribeObject(ObjectRows::firstController(), DeliveryOrder::FirstController::ConfigureOutputsProperties,
                    "ConfigureOutputsPropertyModel",
                    [outputs](const ObjectChange& s) { outputs->onControllerChanged(s); });
    subscribeObject(ObjectRows::projectProperties(), DeliveryOrder::ProjectProperties::ConfigureOutputsProperties,
                    "ConfigureOutputsPropertyModel",
                    [outputs](const ObjectChange& s) { outputs->onProjectPropertiesChanged(s); });
}

// Most handlers here ignore the change set and ask the property model to refresh. The model is
// thus called even when the edited object is not the one on show, which costs a refresh but needs
// no comparison of ids here.
void VeskoAppEngine::subscribePropertyModels()
{
    auto* deviceNames = m_deviceNameProperties.get();
    // Remote devices and stations both lead to the same refresh, so an edit to either kind reaches
    // the model. Dropping one registration would leave the model untouched after an edit of that
    // kind.
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::DeviceNameProperties, "DeviceNamePropertyModel",
              [deviceNames](const Delivery&) { deviceNames->refreshSelection(); });
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::DeviceNameProperties, "DeviceNamePropertyModel",
              [deviceNames](const Delivery&) { deviceNames->refreshSelection(); });
    auto* fixtures = m_fixtureProperties.get();
    // Fixtures, fixture instances and layouts call three different methods without passing
    // details. The model can so tell which kind of object changed, but not which object.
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
    // The summary's registrations are split off into their own method but belong to this
    // construction part: m_projectSummaryProperties must be built by the time this line is
    // reached.
    subscribeProjectSummary();
    auto* remoteDevices = m_remoteDeviceProperties.get();
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::RemoteDeviceProperties,
              "RemoteDevicePropertyModel", [remoteDevices](const Delivery&) { remoteDevices->refreshSelection(); });
    auto* space = m_spaceProperties.get();
    // One handler serves three arrays. It captures only the pointer and keeps no state, so sharing
    // it is the same as writing it three times. Fixture instances and scenes are followed besides
    // the spaces themselves, so a commit that moves a fixture instance without touching any space
    // still refreshes the model.
    const auto refreshSpace = [space](const Delivery&) { space->refreshSelection(); };
    subscribe(FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::SpaceProperties, "SpacePropertyModel",
              refreshSpace);
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::SpaceProperties, "SpacePropertyModel", refreshSpace);
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::SpaceProperties, "SpacePropertyModel", refreshSpace);
    auto* station = m_stationProperties.get();
    // A changed remote device refreshes only the connection state, while a changed station,
    // registered next, refreshes the whole selection. Keep the two apart: the delivery of remote
    // devices says nothing about edits to the station's own data.
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::StationProperties, "StationPropertyModel",
              [station](const Delivery&) { station->refreshConnectionState(); });
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::StationProperties, "StationPropertyModel",
              [station](const Delivery&) { station->refreshSelection(); });
    auto* controller = m_controllerProperties.get();
    // Two rows feed this model, the first controller and the project provenance, each through its
    // own method. Neither handler passes the signal, so the model has to read the current state
    // itself.
    subscribeObject(ObjectRows::firstController(), DeliveryOrder::FirstController::ControllerProperties,
                    "ControllerPropertyModel",
                    [controller](const ObjectChange&) { controller->onControllerChanged(); });
    subscribeObject(ObjectRows::projectProvenance(), DeliveryOrder::ProjectProvenance::ControllerProperties,
                    "ControllerPropertyModel",
                    [controller](const ObjectChange&) { controller->onProjectProvenanceChanged(); });
    auto* addresses = m_directConnectAddresses.get();
    // The model is given the set as it stands, whereas the node controller gets the same data
    // turned into a list. A removed object clears the model as it clears the node controller.
    subscribeObject(ObjectRows::directConnectAddresses(),
                    DeliveryOrder::DirectConnectAddresses::DirectConnectAddressesModel, "DirectConnectAddressesModel",
                    [addresses](const ObjectChange& s) { addresses->setAddresses(directConnectSet(s)); });
    // The properties object is never removed; should it be, the profile stays.
    auto* profile = m_projectProfileProperties.get();
    subscribeObject(
        ObjectRows::projectProperties(), DeliveryOrder::ProjectProperties::ProjectProfileProperties,
        "ProjectProfilePropertyModel",
        [profile](const ObjectChange& s) {
            // The pointer is dereferenced without a check, which holds only because
            // newVersionIs<ProjectProperties> is passed along as the filter. The class named here
            // and the one in the filter must stay the same: a filter for another class could let
            // through a commit for which this pointer is empty.
            profile->setProfile(Archive::ConstObjectPtr<ProjectProperties>(s.getAfter())->getProjectProfile());
        },
        &newVersionIs<ProjectProperties>);
}

// Called from subscribePropertyModels. Each source refreshes just its own part of the summary, so
// an edited tag leads to updateTags and leaves the interactions, scenes and events alone. Only the
// project properties row passes its signal on.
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
    subscribeObject(ObjectRows::projectProperties(), DeliveryOrder::ProjectProperties::ProjectSummaryProperties,
                    "ProjectSummaryPropertyModel",
                    [summary](const ObjectChange& s) { summary->onProjectPropertiesChanged(s); });
}

// Item models that pass on a typed change set can handle the objects it lists, while those told
// only of an event must refresh more broadly. Which of the two applies is decided for each array,
// even within one model.
void VeskoAppEngine::subscribeItemModels()
{
    auto* metaData = m_mediaMetaData.get();
    subscribe(MediaClip::_getArrayId(), DeliveryOrder::MediaClip::MediaMetaData, "MediaMetaDataProvider",
              [metaData](const Delivery& d) { metaData->onMediaClipArrayChanged(d.signal()); });
    auto* fixtures = m_fixturesModel.get();
    subscribe(Fixture::_getArrayId(), DeliveryOrder::Fixture::FixturesModel, "VeskoItemModels::Fixtures",
              [fixtures](const Delivery& d) { fixtures->onFixtureArrayChanged(d.changes<Fixture>()); });
    // Changed instances arrive without their change set, unlike the fixtures in the registration
    // above. The model cannot tell from the call which fixtures are concerned.
    subscribe(FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::FixturesModel,
              "VeskoItemModels::Fixtures", [fixtures](const Delivery&) { fixtures->onFixtureInstancesChanged(); });
    auto* fixtureModels = m_fixtureModelModel.get();
    subscribe(
        FixtureModel::_getArrayId(), DeliveryOrder::FixtureModel::FixtureModelModel, "FixtureModelModel",
        [fixtureModels](const Delivery& d) { fixtureModels->onFixtureModelArrayChanged(d.changes<FixtureModel>()); });
    // Membership joins two kinds of object, so both the fixture instances and the groups are
    // noted. A fixture instance may change without any edit to a group, and the other way round,
    // so neither array can stand in for the other.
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
    // Changes to the bindings themselves go to onInteractionBindingArrayChanged with their signal;
    // changed spaces and tag sets only have the texts refreshed. Renaming a space, for example,
    // alters no binding object, so the bindings' own array would not report it.
    const auto refreshBindingTexts = [bindings](const Delivery&) { bindings->refreshTexts(); };
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::InteractionBindingsModel,
              "VeskoItemModels::InteractionBindings", refreshBindingTexts);
    subscribe(TagSet::_getArrayId(), DeliveryOrder::TagSet::InteractionBindingsModel,
              "VeskoItemModels::InteractionBindings", refreshBindingTexts);
    auto* powerSupplies = m_kinetPowerSupplyModel.get();
    // The power supply model follows the universes as well as the supplies. Both registrations
    // pass the raw signal, to separate methods, so the model knows which array a signal belongs
    // to.
    subscribe(KinetPowerSupply::_getArrayId(), DeliveryOrder::KinetPowerSupply::KinetPowerSupplyModel,
              "VeskoKinetPowerSupplyModel",
              [powerSupplies](const Delivery& d) { powerSupplies->onKinetPowerSupplyArrayChanged(d.signal()); });
    subscribe(Universe::_getArrayId(), DeliveryOrder::Universe::KinetPowerSupplyModel, "VeskoKinetPowerSupplyModel",
              [powerSupplies](const Delivery& d) { powerSupplies->onUniverseArrayChanged(d.signal()); });
    auto* clips = m_mediaClipsModel.get();
    // Media clips have several recipients, spread over the construction parts: the metadata
    // provider and this model here, the clip properties and the preset library elsewhere. Their
    // order is settled in DeliveryOrder::MediaClip alone, so a new follower of clips has to be
    // placed with all of them in mind.
    subscribe(MediaClip::_getArrayId(), DeliveryOrder::MediaClip::MediaClipsModel, "VeskoItemModels::MediaClips",
              [clips](const Delivery& d) { clips->onMediaClipArrayChanged(d.changes<MediaClip>()); });
    // The list models are registered from here, so all the members that subscribeListModels reads
    // must exist before this line, although none of them is named in this method.
    subscribeListModels();
    auto* brisad = m_brisadProcessors.get();
    subscribeObject(ObjectRows::brisadConfigData(), DeliveryOrder::BrisadConfigData::BrisadProcessors,
                    "BrisadProcessorIntegrationModel",
                    [brisad](const ObjectChange& s) { brisad->onConfigDataChanged(s); });
}

void VeskoAppEngine::subscribeListModels()
{
    // The network model takes the changed remote devices as a change set but refreshes all its
    // rows for a changed station or first controller. Those handlers have no remote device change
    // set to narrow the work down with.
    auto* network = m_networkModel.get();
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::NetworkModel, "NetworkModel",
              [network](const Delivery& d) { network->onRemoteDeviceArrayChanged(d.changes<RemoteDevice>()); });
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::NetworkModel, "NetworkModel",
              [network](const Delivery&) { network->refreshAllRows(); });
    // For fixtures and spaces the patch model receives the changed objects, for fixture instances
    // just a call to refresh its colours. An instance edit thus gives it no list of rows to work
    // from.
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
    // The schedule model listens to four sources: tag sets, scheduling events, the project
    // properties row and the schedule view state row. The two arrays go through Delivery, the two
    // rows through ObjectChange, each to a method of its own.
    auto* schedule = m_scheduleTagSetModel.get();
    subscribe(TagSet::_getArrayId(), DeliveryOrder::TagSet::ScheduleTagSetModel, "ScheduleTagSetModel",
              [schedule](const Delivery& d) { schedule->onTagSetArrayChanged(d.changes<TagSet>()); });
    subscribe(Vesko::SchedulingEvent::_getArrayId(), DeliveryOrder::SchedulingEvent::ScheduleTagSetModel,
              "ScheduleTagSetModel",
              [schedule](const Delivery& d) { schedule->onEventArrayChanged(d.changes<Scheduling::Event>()); });
    auto* stations = m_stationsModel.get();
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::StationsModel, "VeskoItemModels::Stations",
              [stations](const Delivery& d) { stations->onStationArrayChanged(d.changes<Station>()); });
    // The tag model follows both tags and their sets, each with its own change set. A commit that
    // edits only a tag set does not call onTagArrayChanged, so work that concerns both must be
    // reachable from either method.
    auto* tags = m_tagModel.get();
    subscribe(Tag::_getArrayId(), DeliveryOrder::Tag::TagModel, "TagModel",
              [tags](const Delivery& d) { tags->onTagArrayChanged(d.changes<Tag>()); });
    subscribe(TagSet::_getArrayId(), DeliveryOrder::TagSet::TagModel, "TagModel",
              [tags](const Delivery& d) { tags->onTagSetArrayChanged(d.changes<TagSet>()); });
    auto* universes = m_universeModel.get();
    subscribe(Universe::_getArrayId(), DeliveryOrder::Universe::UniverseModel, "UniverseModel",
              [universes](const Delivery& d) { universes->onUniverseArrayChanged(d.signal()); });
    // The beacon is told of changed remote devices and of a changed first controller, in both
    // cases without details. It has to compare with its own selection to know whether the change
    // concerns it.
    auto* beacon = m_selectedNodeBeacon.get();
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::SelectedNodeBeacon, "SelectedNodeBeacon",
              [beacon](const Delivery&) { beacon->onRemoteDeviceArrayChanged(); });
    subscribeObject(ObjectRows::firstController(), DeliveryOrder::FirstController::NetworkModel, "NetworkModel",
                    [network](const ObjectChange&) { network->refreshAllRows(); });
    subscribeObject(ObjectRows::firstController(), DeliveryOrder::FirstController::SelectedNodeBeacon,
                    "SelectedNodeBeacon", [beacon](const ObjectChange&) { beacon->onControllerChanged(); });
    subscribeObject(ObjectRows::projectProperties(), DeliveryOrder::ProjectProperties::ScheduleTagSetModel,
                    "ScheduleTagSetModel",
                    [schedule](const ObjectChange& s) { schedule->onProjectPropertiesChanged(s); });
    subscribeObject(ObjectRows::scheduleViewState(), DeliveryOrder::ScheduleViewState::ScheduleTagSetModel,
                    "ScheduleTagSetModel",
                    [schedule](const ObjectChange& s) { schedule->onScheduleViewStateChanged(s); });
}

void VeskoAppEngine::subscribeOutputAndEditors()
{
    // Live output has four sources. The power supplies and universes bring their signals; the
    // remote devices and the first controller's row only announce that something changed. In a
    // commit that touches several of them, its methods must not rely on one source being reported
    // before another: the constants rank recipients within one array or row only.
    auto* live = m_liveOutput.get();
    subscribe(KinetPowerSupply::_getArrayId(), DeliveryOrder::KinetPowerSupply::LiveOutput, "LiveOutputManager",
              [live](const Delivery& d) { live->onKinetPowerSupplyArrayChanged(d.signal()); });
    subscribe(RemoteDevice::_getArrayId(), DeliveryOrder::RemoteDevice::LiveOutput, "LiveOutputManager",
              [live](const Delivery&) { live->onRemoteDeviceArrayChanged(); });
    // After the patch cache: the highlight reads the universes' patch anew.
    subscribe(Universe::_getArrayId(), DeliveryOrder::Universe::LiveOutput, "LiveOutputManager",
              [live](const Delivery& d) { live->onUniverseArrayChanged(d.signal()); });
    // The live editor is the process's one; it is made here and read at each commit.
    subscribe(Fixture::_getArrayId(), DeliveryOrder::Fixture::Editor, "Editor",
              [](const Delivery& d) { Editor::instance()->fixturesChanged(d.changes<Fixture>()); });
    // No pointer is captured, so this handler calls whatever instance() returns at delivery time.
    // It passes the raw signal, whereas the fixtures above come as a typed change set.
    subscribe(FixtureElement::_getArrayId(), DeliveryOrder::FixtureElement::Editor, "Editor",
              [](const Delivery& d) { Editor::instance()->fixtureElementsChanged(d.signal()); });
    auto* presets = m_presetLibrary.get();
    subscribe(MediaClip::_getArrayId(), DeliveryOrder::MediaClip::PresetLibrary, "VeskoPresetLibrary",
              [presets](const Delivery& d) { presets->onMediaClipArrayChanged(d.changes<MediaClip>()); });
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::PresetLibrary, "VeskoPresetLibrary",
              [presets](const Delivery& d) { presets->onSceneArrayChanged(d.changes<Scene>()); });
    auto* sceneEditor = m_sceneEditor.get();
    // Timelines and scenes call separate methods of the scene editor, without details. An edit
    // inside a timeline need not touch its scene object, so following scenes alone would miss it.
    subscribe(Timeline::_getArrayId(), DeliveryOrder::Timeline::SceneEditor, "SceneEditor",
              [sceneEditor](const Delivery&) { sceneEditor->onTimelineArrayChanged(); });
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::SceneEditor, "SceneEditor",
              [sceneEditor](const Delivery&) { sceneEditor->onSceneArrayChanged(); });
    auto* scene = m_sceneProperties.get();
    // Scenes, static scenes and timelines share this handler, since an edit to any of the three
    // arrays calls for the same refresh. The selection is refreshed even if another scene was
    // edited.
    const auto refreshScene = [scene](const Delivery&) { scene->refreshSelection(); };
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::SceneProperties, "ScenePropertyModel", refreshScene);
    subscribe(StaticScene::_getArrayId(), DeliveryOrder::StaticScene::SceneProperties, "ScenePropertyModel",
              refreshScene);
    subscribe(Timeline::_getArrayId(), DeliveryOrder::Timeline::SceneProperties, "ScenePropertyModel", refreshScene);
    // The builder's own work for a made or deleted timeline.
    subscribe(Timeline::_getArrayId(), DeliveryOrder::Timeline::TimelineBuilder, "TimelineBuilder",
              [this](const Delivery& d) { queueTimelineBuilds(d.signal()); });
    // This follows the single row of the first controller, whereas the timeline builder's
    // registration after it follows the whole controller array. A change to some other controller
    // therefore reaches the builder but not live output.
    subscribeObject(ObjectRows::firstController(), DeliveryOrder::FirstController::LiveOutput, "LiveOutputManager",
                    [live](const ObjectChange&) { live->onControllerChanged(); });
    // The builder's cleanup of the lists filtered for a removed controller.
    subscribe(Controller::_getArrayId(), DeliveryOrder::Controller::TimelineBuilder, "TimelineBuilder",
              [this](const Delivery&) { queueFilteredListCleanup(); });
    // The IO-module runtime applies them after the edit.
    const auto queueForIoModules = [](const Delivery& d) { IoM::objectChanged(d.signal()); };
    // Modules and their instances go through the same stateless handler, so the IO-module runtime
    // has to tell them apart from the signal. The class is called IoMInstance, but its ranking is
    // DeliveryOrder::IoModuleInstance, which matters when searching for its recipients.
    subscribe(IoModule::_getArrayId(), DeliveryOrder::IoModule::IoM, "IoM", queueForIoModules);
    subscribe(IoMInstance::_getArrayId(), DeliveryOrder::IoModuleInstance::IoM, "IoM", queueForIoModules);
}

void VeskoAppEngine::subscribePaintersAndFeedback()
{
    // The simulations get a change set only for stations. For spaces, groups, scheduling events,
    // tags and tag sets they are merely marked, and for scenes merely notified. A new kind of
    // object that influences a simulation needs its own registration here, or the simulations will
    // not hear of its edits.
    auto* simulations = m_stationSimulations.get();
    subscribe(Scene::_getArrayId(), DeliveryOrder::Scene::StationSimulations, "StationSimulationManager",
              [simulations](const Delivery&) { simulations->onSceneArrayChanged(); });
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::StationSimulations, "StationSimulationManager",
              [simulations](const Delivery&) { simulations->markSpacesChanged(); });
    subscribe(Group::_getArrayId(), DeliveryOrder::Group::StationSimulations, "StationSimulationManager",
              [simulations](const Delivery&) { simulations->markGroupsChanged(); });
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::StationSimulations, "StationSimulationManager",
              [simulations](const Delivery& d) { simulations->onStationArrayChanged(d.changes<Station>()); });
    subscribe(Vesko::SchedulingEvent::_getArrayId(), DeliveryOrder::SchedulingEvent::StationSimulations,
              "StationSimulationManager", [simulations](const Delivery&) { simulations->markScheduleChanged(); });
    // Tags and tag sets set the same mark, so the simulations cannot tell afterwards which of the
    // two arrays it came from.
    const auto markTags = [simulations](const Delivery&) { simulations->markTagsChanged(); };
    subscribe(Tag::_getArrayId(), DeliveryOrder::Tag::StationSimulations, "StationSimulationManager", markTags);
    subscribe(TagSet::_getArrayId(), DeliveryOrder::TagSet::StationSimulations, "StationSimulationManager", markTags);
    auto* feedback = m_planFeedback.get();
    subscribe(FixtureElement::_getArrayId(), DeliveryOrder::FixtureElement::PlanFeedback, "PlanFeedback",
              [feedback](const Delivery& d) { feedback->onFixtureElementArrayChanged(d.signal()); });
}

// The plan takes a typed change set from each of the seven arrays it follows here. Their relative
// order is not fixed by this method, so a handler must cope with, say, a fixture instance whose
// fixture or layout change has yet to be reported or was reported before.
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
    // The plan is registered twice for spaces, at two different places: once for the changes and
    // once for the end of the edit. The two calls can so be ranked separately, with other
    // recipients between them. Merging them into one handler would lose that. Only a delivery of
    // spaces leads to editFinished here; edits to the other arrays do not.
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::PlanSceneEditFinished, "VeskoPlanScene",
              [plan](const Delivery&) { plan->editFinished(); });
    subscribe(Station::_getArrayId(), DeliveryOrder::Station::PlanScene, "VeskoPlanScene",
              [plan](const Delivery& d) { plan->stationsChanged(d.changes<Station>()); });
    auto* masks = m_planItemVisibilityMasks.get();
    auto* visibility = m_planItemVisibility.get();
    subscribeObject(
        ObjectRows::planItemMaskState(), DeliveryOrder::PlanItemMaskState::PlanItemVisibilityMasks,
        "PlanItemVisibilityMasks",
        [masks, visibility](const ObjectChange& s) {
            // As with the project profile, the dereference relies on the newVersionIs filter
            // passed below, for the same class. A removed mask state is skipped, and the masks
            // keep their last values.
            masks->update(*Archive::ConstObjectPtr<PlanItemMaskState>(s.getAfter()));
            // This must follow the update: the other way round, visibility would be applied while
            // the masks still held the previous state, and the new state would not show until a
            // later call.
            visibility->apply();
        },
        &newVersionIs<PlanItemMaskState>);
}

void VeskoAppEngine::subscribeWindow()
{
    auto* sampler = m_fixtureSamplerEditor.get();
    // Any changed fixture instance reloads the cells, whichever sampler is being edited. Samplers
    // and spaces, registered next, pass their change sets and can be handled object by object.
    subscribe(FixtureInstance::_getArrayId(), DeliveryOrder::FixtureInstance::FixtureSamplerEditor,
              "FixtureSamplerEditor", [sampler](const Delivery&) { sampler->reloadCells(); });
    subscribe(FixtureSampler::_getArrayId(), DeliveryOrder::FixtureSampler::FixtureSamplerEditor,
              "FixtureSamplerEditor",
              [sampler](const Delivery& d) { sampler->onFixtureSamplerArrayChanged(d.changes<FixtureSampler>()); });
    subscribe(Space::_getArrayId(), DeliveryOrder::Space::FixtureSamplerEditor, "FixtureSamplerEditor",
              [sampler](const Delivery& d) { sampler->onSpaceArrayChanged(d.changes<Space>()); });
    // Six rows feed the integration metadata, each through its own method and with the signal left
    // out. As no handler reads the new version, none needs a filter. A further integration's
    // settings would need their own row, DeliveryOrder entry and registration.
    auto* integrations = m_integrationMetaData.get();
    subscribeObject(ObjectRows::brisadConfigData(), DeliveryOrder::BrisadConfigData::IntegrationMetaData,
                    "IntegrationMetaData",
                    [integrations](const ObjectChange&) { integrations->onBrisadConfigDataChanged(); });
    // The project properties row is followed by recipients from several construction parts, this
    // one among the last to be registered. Registering late does not mean being served late; that
    // depends on the constant.
    subscribeObject(ObjectRows::projectProperties(), DeliveryOrder::ProjectProperties::IntegrationMetaData,
                    "IntegrationMetaData",
                    [integrations](const ObjectChange&) { integrations->onProjectPropertiesChanged(); });
    subscribeObject(ObjectRows::simpleEthernetApiSettings(),
                    DeliveryOrder::SimpleEthernetApiSettings::IntegrationMetaData, "IntegrationMetaData",
                    [integrations](const ObjectChange&) { integrations->onSimpleEthernetApiSettingsChanged(); });
    subscribeObject(ObjectRows::daliIntegrationSettings(), DeliveryOrder::DaliIntegrationSettings::IntegrationMetaData,
                    "IntegrationMetaData",
                    [integrations](const ObjectChange&) { integrations->onDaliIntegrationSettingsChanged(); });
    subscribeObject(ObjectRows::mqttIntegrationSettings(), DeliveryOrder::MqttIntegrationSettings::IntegrationMetaData,
                    "IntegrationMetaData",
                    [integrations](const ObjectChange&) { integrations->onMqttIntegrationSettingsChanged(); });
    subscribeObject(
        ObjectRows::ethernetOutputIntegrationSettings(),
        DeliveryOrder::EthernetOutputIntegrationSettings::IntegrationMetaData, "IntegrationMetaData",
        [integrations](const ObjectChange&) { integrations->onEthernetOutputIntegrationSettingsChanged(); });
}
