// Activation: the usage records are created in array 37 at their fixed ids
// and in a fixed order, reset, and filled from the project with the same
// operations the edits use afterwards, all in the activation step's one edit
// transaction. Resetting replaces a record's whole content, so a second
// activation of an open database counts nothing twice.

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/interfaces/interaction_properties.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/interface_records.h"
#include "appengine/usage_tracker/layout_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/scoped_number_records.h"
#include "appengine/usage_tracker/space_records.h"
#include "appengine/usage_tracker/trigger_records.h"
#include "model/core/adjustment.h"
#include "model/core/composition.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/group.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/core/layout.h"
#include "model/core/media_clip.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/object_folder.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_properties.h"
#include "model/core/remote_device.h"
#include "model/core/scheduling_event.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/trigger.h"
#include "model/core/trigger_script.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_scene.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interface_configuration.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_font.h"
#include "model/interfaces/interface_page.h"
#include "model/interfaces/interface_page_switcher.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "model/output/brisad_config_data.h"
#include "model/output/controller.h"
#include "model/output/edmx_pass_through_bus.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/project_replication.h"
#include "model/output/universe.h"
#include "model/programming/custom_preset.h"
#include "model/programming/dmx_recording.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/font_data.h"
#include "model/programming/pixture_container.h"
#include "model/programming/pixture_group.h"
#include "model/programming/playback_group.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/stations/station.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace UsageTracker {

using namespace UsageRecords;

namespace {

// Builds the project's usage records in two phases: first the records with the ids in this array
// are created or reset, then the fill functions walk the project's arrays and write what they find
// into those records. Most of the filling goes through add, set and claim helpers, while
// next-number fields are computed here and stored directly. The records are the shared state, so
// creation has to finish before any filling starts. The order below is the creation order, not
// numeric: 26 comes first, 36 stands between 2 and 3, and 27, 33, 34 and 37 do not occur.
constexpr std::array<std::uint32_t, 36> creationOrder = {26, 0,  1,  2,  36, 3,  4,  5,  6,  38, 7,  8,
                                                         9,  10, 11, 14, 12, 13, 15, 16, 17, 18, 28, 35,
                                                         19, 31, 29, 20, 32, 30, 21, 22, 23, 24, 25, 39};

// Adds the record when its slot holds none of its class, else replaces its
// content with a fresh record's.
template <class R>
void createOrReset()
{
    // Assigning a default-constructed R clears old counts and maps while the record keeps its
    // slot. The return then matters: falling through would add a second object at the same id.
    if (auto existing = editRecord<R>()) {
        *existing = R();
        return;
    }
    // The slot comes from the class itself, so the case label in createRecord that leads here has
    // to equal R::RecordId, or a different slot than the one asked for would be filled.
    Archive::ObjectId id = R::RecordId;
    Archive::addObject(UsageArrayId, id, Archive::PointerBase(std::make_shared<R>()));
}

// Turns a run-time id into the compile-time record class that createOrReset needs. A new record
// needs both a case here and an entry in creationOrder; with only one of the two it is never
// created during activation.
void createRecord(std::uint32_t id)
{
    switch (id) {
    case 0: createOrReset<CompositionUsage>(); break;
    case 1: createOrReset<ControllerUsage>(); break;
    case 2: createOrReset<DaliInterfaceUsage>(); break;
    case 3: createOrReset<FixtureUsage>(); break;
    case 4: createOrReset<FixtureInstanceUsage>(); break;
    case 5: createOrReset<PixtureUsage>(); break;
    case 6: createOrReset<FixtureModelUsage>(); break;
    case 7: createOrReset<FontUsage>(); break;
    case 8: createOrReset<FunctionUsage>(); break;
    case 9: createOrReset<GroupUsage>(); break;
    case 10: createOrReset<GuiFeatureUsage>(); break;
    case 11: createOrReset<InterfaceControlUsage>(); break;
    case 12: createOrReset<IoMInstanceUsage>(); break;
    case 13: createOrReset<IoModuleUsage>(); break;
    case 14: createOrReset<KinetPowerSupplyUsage>(); break;
    case 15: createOrReset<LayoutUsage>(); break;
    case 16: createOrReset<MediaClipUsage>(); break;
    case 17: createOrReset<ObjectFolderUsage>(); break;
    case 18: createOrReset<PixelMatrixUsage>(); break;
    case 19: createOrReset<RemoteDeviceUsage>(); break;
    case 20: createOrReset<StaticSceneUsage>(); break;
    case 21: createOrReset<TextSlotUsage>(); break;
    case 22: createOrReset<TimelineUsage>(); break;
    case 23: createOrReset<TriggerUsage>(); break;
    case 24: createOrReset<TriggerScriptUsage>(); break;
    case 25: createOrReset<UniverseUsage>(); break;
    case 26: createOrReset<AdjustmentUsage>(); break;
    case 28: createOrReset<PixtureGroupUsage>(); break;
    case 29: createOrReset<SpaceUsage>(); break;
    case 30: createOrReset<TagUsage>(); break;
    case 31: createOrReset<SceneUsage>(); break;
    case 32: createOrReset<StationUsage>(); break;
    case 35: createOrReset<PlaybackGroupUsage>(); break;
    case 36: createOrReset<DmxRecordingUsage>(); break;
    case 38: createOrReset<FixtureSamplerUsage>(); break;
    case 39: createOrReset<IntegrationUsage>(); break;
    // Ids without a case, such as 27 or 33, are ignored silently.
    default: break;
    }
}

// Every object of T's array, as the activation's transaction sees it, in id order.
template <class T, class Visit>
void forEach(Visit&& visit)
{
    // The iterator starts in front of the first object, so next() has to succeed before getAs or
    // getObjectId is used. An empty array simply makes no visit.
    Archive::ArrayIterator it = Archive::getIteratorFromContext(T::_getArrayId());
    while (it.next()) {
        // An entry that does not yield a T is skipped, which lets visitors take a reference
        // without testing for null.
        if (const auto object = it.getAs<T>())
            visit(*object, static_cast<std::uint32_t>(it.getObjectId()));
    }
}

// One more than the highest number (unsigned), 1 without objects.
template <class T, class Number>
std::uint32_t nextNumberAfter(Number&& numberOf)
{
    // Starting at 0 is what gives 1 for an empty array. Gaps are not reused: numbers 2 and 7 give
    // 8, not 1 or 3.
    std::uint32_t highest = 0;
    // std::max needs both arguments to have the same type, so numberOf has to return
    // std::uint32_t; a signed or narrower result does not compile.
    forEach<T>([&](const T& object, std::uint32_t) { highest = std::max(highest, numberOf(object)); });
    return highest + 1;
}

// Steps 2 and 3: the project properties.
void fillProjectProperties()
{
    const Archive::ConstObjectPtr<ProjectProperties> properties(
        Archive::getFromContext(ProjectProperties::_getArrayId(), ProjectProperties::SingletonId));
    // Without the properties object this step adds nothing, and the records it would have touched
    // stay as they were reset.
    if (!properties)
        return;
    if (properties->getTimelineAudio())
        addGuiFeatureUse(GuiFeatureIds::TimelineAudio);
    // The site text itself is not stored; any non-empty value counts as one use of the feature.
    if (!properties->getCloudSite().isEmpty())
        addGuiFeatureUse(GuiFeatureIds::RemoteSite);
    // The owner is given as array 0, object 0 because these elements belong to the project's own
    // layout properties. fillLayouts passes the layout array and the layout's id for the same kind
    // of element.
    for (std::uint32_t element : properties->getLayoutProperties().backgroundElements)
        addBackgroundElementOwner(element, 0, 0);
}

// Step 4: ids 0 to 31 stay reserved; the others are free unless a function holds them.
void fillFunctions()
{
    if (auto record = editRecord<FunctionUsage>()) {
        // A set bit means the id is free. Clearing everything first leaves bits 0 to 31 at 0, so
        // the reserved ids never look free.
        record->freeFunctionIds.reset();
        // The size of the bit set is the upper limit of the ids looked at. With an object at id 40
        // of array 1 and none at 41, bit 40 becomes 0 and bit 41 becomes 1.
        for (std::size_t id = 32; id < record->freeFunctionIds.size(); ++id)
            record->freeFunctionIds.set(id, !Archive::getFromContext(1, static_cast<Archive::ObjectId>(id)).holdsObject());
    }
}

// Step 5.
void fillDaliInterfaces()
{
    // The number is worked out from the stored interfaces before the record is opened, and is
    // written even when there are none, in which case it is 1.
    const std::uint32_t nextDali =
        nextNumberAfter<DaliInterface>([](const DaliInterface& dali) { return dali.getUserNumber(); });
    // One use is added per interface, so the count can later fall by one for each interface
    // removed.
    forEach<DaliInterface>([](const DaliInterface&, std::uint32_t) { addGuiFeatureUse(GuiFeatureIds::Dali); });
    if (auto record = editRecord<DaliInterfaceUsage>())
        record->nextInterfaceNumber = nextDali;
}

// Makes one addSupportedGuiFeature call per listed feature. Support is recorded apart from use: it
// says what a controller offers, whereas addGuiFeatureUse says what the project contains.
void supportFeatures(std::initializer_list<GuiFeature> features)
{
    for (GuiFeature feature : features)
        addSupportedGuiFeature(feature);
}

// Step 6: numbers, bus numbers, unit serials and the features of each model type.
void fillControllers()
{
    // The replication ids are collected up front because serial numbers are stored per controller
    // and replication. Two controllers and three replications give six addControllerSerial calls;
    // without replications no serial is recorded at all.
    std::vector<std::uint32_t> replications;
    forEach<ProjectReplication>([&](const ProjectReplication&, std::uint32_t id) { replications.push_back(id); });
    std::uint32_t seen = 0;
    forEach<Controller>([&](const Controller& controller, std::uint32_t id) {
        // Unlike groups or static scenes, controllers claim their number without a test for 0.
        claimUserNumber(19, controller.getUserNumber(), true);
        addControllerNumber(controller.getUserNumber(), id);
        addControllerBusNumbers(id);
        // The model type is passed along with each serial number and also selects the feature
        // branch below.
        const std::uint8_t type = controller.getModelType();
        for (std::uint32_t replication : replications)
            addControllerSerial(id, replication, type, controller.getSerialNumber(replication));
        // Shared by the types that can host a DALI interface, 3 and 7. A controller with NoId
        // hosts none and leaves the record alone.
        const auto hostDali = [&] {
            if (controller.getDaliInterfaceId() != Controller::NoId)
                setDaliInterfaceHost(controller.getDaliInterfaceId(), Controller::_getArrayId(), id, 0);
        };
        // A type without a case, 6 for example, still gets its numbers, its serials and the common
        // features after the switch. The branches leave with break rather than return so that this
        // shared tail runs.
        switch (type) {
        case 1:
            supportFeatures({GuiFeatureIds::Layouts, GuiFeatureIds::PixelMatrices, GuiFeatureIds::DigitalAnalogIo,
                             GuiFeatureIds::Serial, GuiFeatureIds::Midi, GuiFeatureIds::EdmxPassThrough,
                             GuiFeatureIds::DmxRecordings});
            // The test is for exactly 512; any other capacity, larger ones included, does not add
            // the proxy feature.
            if (controller.getPatchCapacity() == 512)
                addSupportedGuiFeature(GuiFeatureIds::DmxProxyUniverseSide);
            // The DMX-proxy number of a type-1 controller is the controller it pairs with.
            if (controller.getPairedControllerId() != Controller::NoId)
                addDmxProxy(id, controller.getPairedControllerId());
            break;
        case 2:
            supportFeatures({GuiFeatureIds::Layouts, GuiFeatureIds::PixelMatrices, GuiFeatureIds::Serial,
                             GuiFeatureIds::Timecode, GuiFeatureIds::LiveVideo, GuiFeatureIds::DmxRecordings});
            break;
        case 3:
            supportFeatures({GuiFeatureIds::Layouts, GuiFeatureIds::PixelMatrices});
            // Recorded as a use, not as support: a type-3 controller counts as a touch device by
            // being in the project. Interface configurations add their own uses of the same
            // feature later.
            addGuiFeatureUse(GuiFeatureIds::TouchDevices);
            supportFeatures({GuiFeatureIds::DmxProxyPartnerSide, GuiFeatureIds::DmxRecordings});
            // The controller's entry for the interface is recorded here and the interface's host
            // by hostDali, so both steps depend on the same id being set.
            if (controller.getDaliInterfaceId() != Controller::NoId)
                setControllerKeyEntry(controller.getDaliInterfaceId(), id, true);
            hostDali();
            // These three depend on a setting of the individual controller, so two type-3
            // controllers can support different features.
            if (controller.getIoFeaturesEnabled())
                supportFeatures(
                    {GuiFeatureIds::DigitalAnalogIo, GuiFeatureIds::Serial, GuiFeatureIds::EdmxPassThrough});
            break;
        case 4:
        case 5:
            // The layout a video controller shows is its picture container's.
            setControllerOfLayout(controller.getPictureContainerId(), id);
            // Types 4 and 5 share this branch and differ only in which feature they use and in the
            // additional targets that type 5 supports.
            addGuiFeatureUse(type == 5 ? GuiFeatureIds::HmzPlus : GuiFeatureIds::Hmz);
            if (type == 5)
                addSupportedGuiFeature(GuiFeatureIds::AdditionalHmzPlusTargets);
            supportFeatures({GuiFeatureIds::Serial, GuiFeatureIds::Timecode, GuiFeatureIds::LiveVideo});
            break;
        case 7: hostDali(); break;
        default: break;
        }
        // Runs for each controller whatever its type, so these four are supported as soon as the
        // project holds one controller.
        supportFeatures({GuiFeatureIds::Wendlorn, GuiFeatureIds::ArtNet, GuiFeatureIds::Kinet, GuiFeatureIds::Sacn});
        // The first controller adds nothing and each further one adds a use, so three controllers
        // give two uses. Removing one of two therefore brings the count back to zero.
        if (seen++ > 0)
            addGuiFeatureUse(GuiFeatureIds::MultiController);
        // The positions of the set bits are object ids in the pass-through bus array.
        const Pellin::Bitvector& buses = controller.getPassThroughBuses();
        // Visits only the set bits: with bits 2 and 5 set, two buses are looked up, and npos ends
        // the loop. An empty set gives npos at once.
        for (std::size_t bus = buses.find_first(); bus != Pellin::Bitvector::npos; bus = buses.find_next(bus)) {
            const Archive::ConstObjectPtr<EdmxPassThroughBus> stored(
                Archive::getFromContext(EdmxPassThroughBus::_getArrayId(), static_cast<Archive::ObjectId>(bus)));
            // A bus that is not stored, or whose input protocol is 0, does not count as use of
            // pass-through.
            if (stored && stored->getInputProtocol() != 0)
                addGuiFeatureUse(GuiFeatureIds::EdmxPassThrough);
        }
    });
}

// Step 7.
void fillLayouts()
{
    // Layouts get a plain next number instead of claimed numbers, so two layouts sharing a number
    // do no harm to this value: only the highest matters.
    const std::uint32_t nextLayout = nextNumberAfter<Layout>([](const Layout& l) { return l.getUserNumber(); });
    if (auto record = editRecord<LayoutUsage>())
        record->nextLayoutNumber = nextLayout;
    forEach<Layout>([&](const Layout& layout, std::uint32_t id) {
        addLayout(layout);
        for (std::uint32_t element : layout.getProperties().backgroundElements)
            addBackgroundElementOwner(element, Layout::_getArrayId(), id);
    });
}

// Steps 8 to 12.
void fillFixtures()
{
    forEach<FixtureModel>([](const FixtureModel& model, std::uint32_t) { addFixtureModel(model); });
    forEach<Fixture>([](const Fixture& fixture, std::uint32_t) { addFixture(fixture); });
    // Thousands of instances stand in a few spaces: each space's layout is
    // found once (nothing here changes the spaces or their layouts).
    std::unordered_map<std::uint32_t, std::uint32_t> layoutOfSpace;
    forEach<FixtureInstance>([&layoutOfSpace](const FixtureInstance& instance, std::uint32_t) {
        // The space id is the cache key. With 1000 instances in space 4, getLayoutOfSpace(4) runs
        // once and the other 999 find its answer in the map. The answer is kept whatever it is, so
        // a space without a layout is not looked up again either.
        const std::uint32_t space = instance.getLocation().spaceId;
        auto found = layoutOfSpace.find(space);
        if (found == layoutOfSpace.end())
            found = layoutOfSpace.emplace(space, getLayoutOfSpace(space)).first;
        addFixtureInstanceInLayout(instance, found->second);
    });
    forEach<PixtureContainer>([](const PixtureContainer& container, std::uint32_t) { addPixtureContainer(container); });
}

// Step 14.
void fillGroups()
{
    // A default group that has a fixture model key is filed under that key and claims no user
    // number. Any other group, including a default group without a key, claims its number unless
    // it is 0.
    forEach<Group>([](const Group& group, std::uint32_t id) {
        if (const auto key = group.getFixtureModelKey(); key && group.isDefaultGroup())
            addDefaultGroup(key->getWord(), id);
        else if (group.getUserNumber() != 0)
            claimUserNumber(5, group.getUserNumber(), true);
        // Independent of the branch above: only user groups have their members examined.
        if (group.isUserGroup()) {
            for (const FixOrGroupKey& member : group.getMembers()) {
                // Members that are not groups are passed over; only nesting is recorded. The used
                // object comes first and its user second, so group 7 holding group 3 gives
                // addUsage(5, 3, 5, 7).
                if (member.getKind() == FixOrGroupKey::Group)
                    addUsage(5, member.getObjectId(), 5, id);
            }
        }
    });
}

// Steps 15 to 18.
void fillSuppliesScenesMatrices()
{
    // The number is recorded only when it is not 0, but the address is recorded for every supply,
    // numbered or not.
    forEach<KinetPowerSupply>([](const KinetPowerSupply& supply, std::uint32_t id) {
        if (supply.getUserNumber() != 0)
            setKinetPowerSupplyNumber(supply.getUserNumber(), id, true);
        setKinetPowerSupplyAddress(supply.getIpAddress(), id, true);
    });
    // DALI scenes count towards the same feature as DALI interfaces: one interface and four scenes
    // make five uses, so the feature stays in use until all of them are gone.
    forEach<DaliScene>([](const DaliScene&, std::uint32_t) { addGuiFeatureUse(GuiFeatureIds::Dali); });
    // Matrices need two passes, one for the highest number and one to count a use per matrix.
    const std::uint32_t nextMatrix =
        nextNumberAfter<PixelMatrix>([](const PixelMatrix& m) { return m.getUserNumber(); });
    if (auto record = editRecord<PixelMatrixUsage>())
        record->nextNumber = nextMatrix;
    forEach<PixelMatrix>([](const PixelMatrix&, std::uint32_t) { addGuiFeatureUse(GuiFeatureIds::PixelMatrices); });
    forEach<PixtureGroup>([](const PixtureGroup& group, std::uint32_t) { addPixtureGroup(group); });
}

// Steps 19 and 20.
void fillCompositions()
{
    // The number is claimed with the controller as its scope, so it is judged against that
    // controller's compositions. A number of 0 claims nothing, but the owner and the target
    // features are still recorded.
    forEach<Composition>([](const Composition& composition, std::uint32_t id) {
        if (composition.getUserNumber() != 0)
            claimUserNumber(36, composition.getUserNumber(), true, composition.getController());
        setCompositionOwner(id, composition.getController(), true);
        countCompositionTargetFeatures(composition, true);
    });
    // Handled like compositions, with the controller as scope and the owner set even for number 0,
    // but adjustments have no target features to count.
    forEach<Adjustment>([](const Adjustment& adjustment, std::uint32_t id) {
        if (adjustment.getUserNumber() != 0)
            claimUserNumber(43, adjustment.getUserNumber(), true, adjustment.controller);
        setAdjustmentOwner(id, adjustment.controller, true);
    });
}

// Steps 21 to 25.
void fillClipsScenesSpacesTimelines()
{
    const std::uint32_t nextClip = nextNumberAfter<MediaClip>([](const MediaClip& c) { return c.getUserNumber(); });
    if (auto record = editRecord<MediaClipUsage>())
        record->nextMediaClipNumber = nextClip;
    forEach<StaticScene>([](const StaticScene& scene, std::uint32_t id) {
        if (scene.getUserNumber() != 0)
            claimUserNumber(6, scene.getUserNumber(), true);
        // The playback group is the used object and the static scene its user.
        addUsage(54, scene.getPlaybackGroup(), 6, id);
        addGuiFeatureUse(GuiFeatureIds::StaticScene);
    });
    // Spaces and timelines claim their number in any case, without the test for 0 that static
    // scenes get above.
    forEach<Space>([](const Space& space, std::uint32_t) {
        claimUserNumber(45, space.getUserNumber(), true);
        addSpace(space);
    });
    forEach<Timeline>([](const Timeline& timeline, std::uint32_t) {
        claimUserNumber(14, timeline.userObjectId.userNumber, true);
        addTimeline(timeline);
    });
    const std::uint32_t nextFont = nextNumberAfter<FontData>([](const FontData& f) { return f.userObjectId.userNumber; });
    if (auto record = editRecord<FontUsage>())
        record->nextNumber = nextFont;
}

// Steps 26 and 27.
void fillIoModules()
{
    // Modules have to be walked before instances, because this pass makes the number pool of each
    // module.
    forEach<IoModule>([](const IoModule& module, std::uint32_t id) {
        addGuiFeatureUse(GuiFeatureIds::IoModules);
        setModuleUuid(id, module.getPackage().uuid);
        // Called for its effect of making the pool; the result is not needed. A module without
        // instances thus has a pool as well.
        if (auto record = editRecord<IoMInstanceUsage>())
            scopedPool(record->numberPools, id, IoMInstancePoolCapacity);
    });
    forEach<IoMInstance>([](const IoMInstance& instance, std::uint32_t id) {
        addUsage(40, instance.getModuleId(), 41, id);
        // The usage link above is recorded even if the module does not exist; only the number
        // claim depends on a pool being found.
        if (auto instances = editRecord<IoMInstanceUsage>()) {
            // Only a module that exists has a pool to claim in.
            const auto pool = instances->numberPools.find(instance.getModuleId());
            if (pool != instances->numberPools.end())
                pool->second.edit().claim(instance.getUserNumber(), false);
        }
        // Activation has just one value per property, so the empty QVariant stands for the absent
        // other side of the comparison that an edit would make.
        for (const auto& [name, value] : instance.getPropertyValues())
            updateUniverseKeyFeatures(value, QVariant());
    });
}

// Step 31: a feature the project uses is switched on.
void switchOnUsedFeatures()
{
    // Needs the use counts to be complete for these two features, hence its place after
    // recordTriggersAtActivation. It only ever switches on: an unused feature keeps its state.
    for (const GuiFeature feature : {GuiFeatureIds::TriggerVariables, GuiFeatureIds::TriggerControllerEdit}) {
        if (!isGuiFeatureUsed(feature))
            continue;
        // The switches are fetched for modification only after a use is found, so a project
        // without these uses does not have the object opened for editing.
        Archive::ObjectPtr<GuiFeatures> switches(Archive::getMod(GuiFeatures::_getArrayId(), GuiFeatures::SingletonId));
        // Only the Disabled state is changed; any other state is left as it is.
        if (switches && switches->getState(feature) == GuiFeatures::Disabled)
            switches->setState(feature, GuiFeatures::Enabled);
    }
}

// Steps 32 and 33.
void fillFoldersAndReplications()
{
    if (auto record = editRecord<ObjectFolderUsage>()) {
        forEach<ObjectFolder>([&](const ObjectFolder& folder, std::uint32_t id) {
            // Turns the folder's list round into a lookup from object to folder. Entries of other
            // arrays are ignored. Folders come in id order and later assignments win, so an object
            // listed in folders 2 and 5 ends up with 5.
            for (const Archive::ObjectTag& entry : folder.getObjects()) {
                if (entry.arrayId == MediaClip::_getArrayId())
                    record->folderOfMediaClip[entry.objectId] = id;
                else if (entry.arrayId == StaticScene::_getArrayId())
                    record->folderOfStaticScene[entry.objectId] = id;
                else if (entry.arrayId == 10)
                    record->presetFolders[entry.objectId] = id;
                else if (entry.arrayId == DmxRecording::_getArrayId())
                    record->dmxRecordingFolders[entry.objectId] = id;
            }
        });
    }
    // A replication has no switch of its own: each one the project holds is in use.
    forEach<ProjectReplication>(
        [](const ProjectReplication&, std::uint32_t) { addGuiFeatureUse(GuiFeatureIds::InstallReplications); });
}

// Steps 34 to 38.
void fillOutputsAndInterfaces()
{
    forEach<Universe>([](const Universe& universe, std::uint32_t) { addUniverse(universe); });
    forEach<RemoteDevice>([](const RemoteDevice& device, std::uint32_t) { addRemoteDevice(device); });
    forEach<CustomPreset>([](const CustomPreset&, std::uint32_t) { addGuiFeatureUse(GuiFeatureIds::CustomPresets); });
    // The next number is stored in the script record, while each script's use goes to the feature
    // counts.
    const std::uint32_t nextScript = nextNumberAfter<TriggerScript>(
        [](const TriggerScript& script) { return script.getUserId().userNumber; });
    forEach<TriggerScript>([](const TriggerScript&, std::uint32_t) { addGuiFeatureUse(GuiFeatureIds::LuaScript); });
    if (auto record = editRecord<TriggerScriptUsage>())
        record->nextScriptNumber = nextScript;

    // Configurations and interface fonts are numbered separately, though both next numbers live in
    // the InterfaceControlUsage record.
    const std::uint32_t nextConfiguration =
        nextNumberAfter<InterfaceConfiguration>([](const InterfaceConfiguration& c) { return c.getNumber(); });
    const std::uint32_t nextInterfaceFont =
        nextNumberAfter<InterfaceFont>([](const InterfaceFont& f) { return f.getNumber(); });
    if (auto record = editRecord<InterfaceControlUsage>()) {
        record->nextNumber = nextConfiguration;
        record->nextFontNumber = nextInterfaceFont;
    }
    forEach<InterfaceConfiguration>([](const InterfaceConfiguration& configuration, std::uint32_t id) {
        // A configuration has four font slots, 0 to 3. A slot with NoId is empty and gets no link
        // back to the configuration.
        for (std::uint8_t slot = 0; slot < 4; ++slot) {
            if (const std::uint32_t entry = configuration.getFontId(slot); entry != NoId)
                setConfigurationOfSlotEntry(entry, id);
        }
        addGuiFeatureUse(GuiFeatureIds::TouchDevices);
    });
    // Page numbers are claimed within their configuration, so the same number may be claimed under
    // two configurations.
    forEach<InterfacePage>([](const InterfacePage& page, std::uint32_t id) {
        const std::uint32_t configuration = page.getConfigurationId();
        claimUserNumber(24, page.getUserNumber(), true, configuration);
        if (page.getPageSwitcherId() != NoId)
            setSwitcherPage(page.getPageSwitcherId(), id, true);
        // Controls are reached through their pages because the configuration they are recorded
        // under is known from the page. A control that no page lists is therefore not recorded
        // here.
        for (std::uint32_t controlId : page.getControlIds()) {
            const Archive::ConstObjectPtr<InterfaceControl> control(
                Archive::getFromContext(InterfaceControl::_getArrayId(), controlId));
            // A page may list an id with no control behind it; that entry is skipped and the rest
            // of the page is still handled.
            if (!control)
                continue;
            addControlStateValues(configuration, *control);
            addControlText(configuration, control->getCaption(), controlId);
        }
    });
    forEach<InterfacePageSwitcher>([](const InterfacePageSwitcher& switcher, std::uint32_t) {
        claimUserNumber(25, switcher.getUserNumber(), true, switcher.getConfigurationId());
    });
}

// Steps 39 to 45.
void fillTagsScenesEventsStations()
{
    // Tags are reached through their set because addTag needs the set's id. Ids without a stored
    // tag are skipped.
    forEach<TagSet>([](const TagSet& tagSet, std::uint32_t setId) {
        addTagSet(tagSet);
        for (std::uint32_t tagId : tagSet.getTagIds()) {
            const Archive::ConstObjectPtr<Tag> tag(Archive::getFromContext(Tag::_getArrayId(), tagId));
            if (tag)
                addTag(*tag, setId);
        }
    });
    forEach<Scene>([](const Scene& scene, std::uint32_t id) {
        if (scene.getUserNumber() != 0)
            claimUserNumber(48, scene.getUserNumber(), true, id);
        addScene(scene);
        // Only for these two types is the content id taken as a timeline; for other scene types no
        // link is made.
        if (scene.getType() == Scene::Dynamic || scene.getType() == Scene::Timeline)
            setSceneOfTimeline(scene.getContentId(), id);
    });
    // Fetched once and copied for each event, so the bit set for one event's tag does not carry
    // over into the next event's bits.
    const IdBits noTags = Lookup::arrayBits(Tag::_getArrayId());
    forEach<Vesko::SchedulingEvent>([&](const Vesko::SchedulingEvent& event, std::uint32_t id) {
        if (event.getDataObjectArray() == Tag::_getArrayId()) {
            IdBits tags = noTags;
            Lookup::setBit(tags, event.getDataObjectId(), true);
            addEventToTags(tags, id);
        } else if (event.getDataObjectArray() == Scene::_getArrayId()) {
            // The event id comes first here, but last in addEventToTags. Events on objects of any
            // other array are not recorded.
            addEventToScene(id, event.getDataObjectId());
        }
    });
    forEach<Station>([](const Station& station, std::uint32_t id) {
        claimUserNumber(50, station.getUserNumber(), true, id);
        addStation(station);
    });
    forEach<InteractionBinding>(
        [](const InteractionBinding&, std::uint32_t) { addGuiFeatureUse(GuiFeatureIds::Interactions); });
    forEach<PlaybackGroup>(
        [](const PlaybackGroup& group, std::uint32_t) { claimUserNumber(54, group.getUserNumber(), true); });
    forEach<DmxRecording>(
        [](const DmxRecording& recording, std::uint32_t id) { setRecordingIdentifier(recording.uuidA, id); });
}

// Picks at most one active integration: the first enabled candidate in list order. If MQTT and
// Ethernet output are both enabled, MQTT is chosen. If none is enabled, the record keeps its reset
// state.
void fillIntegration()
{
    // Pairs an object id in array 0 with the kind to report when that object is enabled.
    struct Candidate
    {
        Archive::ObjectId objectId;
        std::uint32_t kind;
    };
    // DALI is tested before MQTT and the partner integration.
    const Candidate candidates[] = {
        {SimpleEthernetApiSettings::SingletonId, IntegrationUsage::SimpleEthernetApi},
        {23, IntegrationUsage::DaliIntegration},
        {24, IntegrationUsage::MqttIntegration},
        {BrisadConfigData::ObjectId, IntegrationUsage::BrisadIntegration},
        {25, IntegrationUsage::EthernetOutputIntegration},
    };
    for (const Candidate& candidate : candidates) {
        const Archive::PointerBase object = Archive::getFromContext(0, candidate.objectId);
        bool enabled = false;
        // The object's actual class decides which setting is read, not the candidate's id. A
        // dynamic_cast of a null pointer gives null, so an absent object fails all five tests and
        // enabled stays false.
        if (const auto* api = dynamic_cast<const SimpleEthernetApiSettings*>(object.object()))
            enabled = api->enabled;
        else if (const auto* dali = dynamic_cast<const DaliIntegrationSettings*>(object.object()))
            enabled = dali->isEnabled();
        else if (const auto* mqtt = dynamic_cast<const MqttIntegrationSettings*>(object.object()))
            enabled = mqtt->isEnabled();
        else if (const auto* brisad = dynamic_cast<const BrisadConfigData*>(object.object()))
            enabled = brisad->isEnabled();
        else if (const auto* output = dynamic_cast<const EthernetOutputIntegrationSettings*>(object.object()))
            enabled = output->isEnabled();
        if (enabled) {
            setActiveIntegration(candidate.kind);
            // Leaving at the first hit is what makes the list order a priority; going on would let
            // a later candidate replace the earlier one.
            return;
        }
    }
}

} // namespace

// Hands out the array itself, not a copy: it lives as long as the program and the caller must not
// free it. The count is set to 36.
const std::uint32_t* recordCreationOrder(std::size_t& count)
{
    count = creationOrder.size();
    return creationOrder.data();
}

// Runs the whole activation; the caller has to have the edit transaction open, since the records
// are written through it.
void activateProject()
{
    // All records come first because a fill function may write to several of them, and the direct
    // writes skip a record that editRecord does not find, which would lose their values without an
    // error.
    for (std::uint32_t id : creationOrder)
        createRecord(id);
    fillProjectProperties();
    fillFunctions();
    fillDaliInterfaces();
    fillControllers();
    fillLayouts();
    fillFixtures();
    fillGroups();
    fillSuppliesScenesMatrices();
    fillCompositions();
    fillClipsScenesSpacesTimelines();
    fillIoModules();
    // Has to stay between the fills above and switchOnUsedFeatures, which reads the trigger
    // feature counts.
    recordTriggersAtActivation();
    switchOnUsedFeatures();
    fillFoldersAndReplications();
    fillOutputsAndInterfaces();
    fillTagsScenesEventsStations();
    fillIntegration();
}

} // namespace UsageTracker
