// Activation: the usage records are created in array 37 at their fixed ids
// and in a fixed order, reset, and filled from the project with the same
// operations the edits use afterwards, all in the activation step's one edit
// transaction. Resetting replaces a record's whole content, so a second
// activation of an open database counts nothing twice.

#include "appengine/usage_tracker/usage_tracker.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/interface_records.h"
#include "appengine/usage_tracker/layout_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/scoped_number_records.h"
#include "appengine/usage_tracker/space_records.h"
#include "appengine/usage_tracker/trigger_records.h"
#include "model/core/compositions.h"
#include "model/core/group.h"
#include "model/core/integration_settings.h"
#include "model/core/layout.h"
#include "model/core/media_clip.h"
#include "model/core/pixel_matrix.h"
#include "model/core/resource_keys.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/trigger.h"
#include "model/core/trigger_script.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_settings.h"
#include "model/interfaces/interface_configuration.h"
#include "model/interfaces/interface_font.h"
#include "model/interfaces/interface_page.h"
#include "model/interfaces/interface_page_switcher.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "model/output/brisad_config_data.h"
#include "model/output/controller.h"
#include "model/output/kinet_power_supply.h"
#include "model/programming/dmx_recording.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/font_data.h"
#include "model/programming/pixtures.h"
#include "model/programming/playback_group.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/stations/station.h"

#include <algorithm>
#include <array>

namespace UsageTracker {

using namespace UsageRecords;

namespace {

constexpr std::array<std::uint32_t, 36> creationOrder = {26, 0,  1,  2,  36, 3,  4,  5,  6,  38, 7,  8,
                                                         9,  10, 11, 14, 12, 13, 15, 16, 17, 18, 28, 35,
                                                         19, 31, 29, 20, 32, 30, 21, 22, 23, 24, 25, 39};

// Adds the record when its slot holds none of its class, else replaces its
// content with a fresh record's.
template <class R>
void createOrReset()
{
    if (auto existing = editRecord<R>()) {
        *existing = R();
        return;
    }
    Archive::ObjectId id = R::RecordId;
    Archive::addObject(UsageArrayId, id, Archive::PointerBase(std::make_shared<R>()));
}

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
    default: break;
    }
}

// Every object of T's array, as the activation's transaction sees it, in id order.
template <class T, class Visit>
void forEach(Visit&& visit)
{
    Archive::ArrayIterator it = Archive::getIteratorFromContext(T::_getArrayId());
    while (it.next()) {
        if (const auto object = it.getAs<T>())
            visit(*object, static_cast<std::uint32_t>(it.getObjectId()));
    }
}

// One more than the highest number (unsigned), 1 without objects.
template <class T, class Number>
std::uint32_t nextNumberAfter(Number&& numberOf)
{
    std::uint32_t highest = 0;
    forEach<T>([&](const T& object, std::uint32_t) { highest = std::max(highest, numberOf(object)); });
    return highest + 1;
}

void fillFixtures()
{
    forEach<FixtureModel>([](const FixtureModel& model, std::uint32_t) { addFixtureModel(model); });
    forEach<Fixture>([](const Fixture& fixture, std::uint32_t) { addFixture(fixture); });
}

void fillPixtures()
{
    // Containers hold up to 512,000 pixtures: the records are fetched once.
    auto pixtures = editRecord<PixtureUsage>();
    auto groups = editRecord<PixtureGroupUsage>();
    auto models = editRecord<FixtureModelUsage>();
    if (!pixtures || !groups || !models)
        return;
    forEach<PixtureContainer>([&](const PixtureContainer& container, std::uint32_t id) {
        FreeUserNumbers& pool = scopedPool(pixtures->numberPools, id, PixturePoolCapacity);
        scopedPool(groups->numberPools, id, DefaultPoolCapacity);
        for (std::int64_t index = container.firstIndex(); index >= 0; index = container.nextIndex(index)) {
            const Pixture& pixture = container.at(index);
            if (pixture.modelId != Pixture::NoModel)
                Users::addUser(models->users, pixture.modelId, PixtureArrayId,
                               pixtureKey(static_cast<std::uint32_t>(index), id));
            pool.claim(pixture.userNumber, false);
        }
    });
    forEach<PixtureGroup>([&](const PixtureGroup& group, std::uint32_t) {
        scopedPool(groups->numberPools, static_cast<std::uint32_t>(group.getContainerId()), DefaultPoolCapacity)
            .claim(group.getUserId().userNumber, true);
    });
}

void fillGroups()
{
    forEach<Group>([](const Group& group, std::uint32_t id) {
        if (const auto key = group.getFixtureModelKey(); key && group.isDefaultGroup())
            setDefaultGroupOfFixtureModel(key->getWord(), id);
        else if (group.getUserNumber() != 0)
            claimUserNumber(5, group.getUserNumber(), true);
        if (group.isUserGroup()) {
            for (const FixOrGroupKey& member : group.getMembers()) {
                if (member.getKind() == FixOrGroupKey::Group)
                    addUsage(5, member.getObjectId(), 5, id);
            }
        }
    });
    forEach<StaticScene>([](const StaticScene& scene, std::uint32_t id) {
        if (scene.getUserNumber() != 0)
            claimUserNumber(6, scene.getUserNumber(), true);
        addUsage(54, scene.getPlaybackGroup(), 6, id);
        addGuiFeatureUse(6);
    });
    forEach<PlaybackGroup>(
        [](const PlaybackGroup& group, std::uint32_t) { claimUserNumber(54, group.getUserNumber(), true); });
}

void fillSpacesScenesStations()
{
    forEach<Space>([](const Space& space, std::uint32_t id) {
        claimUserNumber(45, space.getUserNumber(), true);
        setFixtureSamplerOwner(space.getFixtureSampler(), ObjectRef{45, id});
    });
    forEach<Scene>([](const Scene& scene, std::uint32_t id) {
        if (scene.getUserNumber() != 0)
            claimUserNumber(48, scene.getUserNumber(), true, id);
        if (auto record = editRecord<SceneUsage>())
            record->eventsUsingScene.try_emplace(id);
    });
    forEach<Station>([](const Station& station, std::uint32_t id) {
        claimUserNumber(50, station.getUserNumber(), true, id);
        if (dynamic_cast<const TouchStation*>(&station)) {
            if (auto record = editRecord<StationUsage>())
                ++record->touchStationCount;
        }
    });
}

void fillTags()
{
    auto record = editRecord<TagUsage>();
    if (!record)
        return;
    forEach<TagSet>([&](const TagSet& tagSet, std::uint32_t setId) {
        record->userNumbers.claim(tagSet.getUserNumber(), true);
        scopedPool(record->tagNumbers, setId, DefaultPoolCapacity);
        ++record->tagSetTypeCounts[static_cast<std::uint8_t>(tagSet.getType())];
        for (std::uint32_t tagId : tagSet.getTagIds()) {
            const Archive::ConstObjectPtr<Tag> tag(Archive::getFromContext(Tag::_getArrayId(), tagId));
            if (!tag)
                continue;
            record->recordTag(tagId, setId);
            scopedPool(record->tagNumbers, setId, DefaultPoolCapacity).claim(tag->getUserNumber(), true);
            if (const auto* days = dynamic_cast<const DaysOfWeekTag*>(tag.get()))
                record->setDaysOfWeekTag(tagId, days->getDayBits());
        }
    });
}

void fillTriggersAndScripts()
{
    forEach<Trigger>([](const Trigger& trigger, std::uint32_t) {
        claimUserNumber(16, trigger.getUserObjectId().userNumber, true);
    });
    const std::uint32_t nextScript = nextNumberAfter<TriggerScript>(
        [](const TriggerScript& script) { return script.getUserObjectId().userNumber; });
    forEach<TriggerScript>([](const TriggerScript&, std::uint32_t) { addGuiFeatureUse(19); });
    if (auto record = editRecord<TriggerScriptUsage>())
        record->nextScriptNumber = nextScript;
}

void fillDevices()
{
    const std::uint32_t nextDali =
        nextNumberAfter<DaliInterface>([](const DaliInterface& dali) { return dali.getUserNumber(); });
    forEach<DaliInterface>([](const DaliInterface&, std::uint32_t) { addGuiFeatureUse(5); });
    if (auto record = editRecord<DaliInterfaceUsage>())
        record->nextInterfaceNumber = nextDali;
    forEach<KinetPowerSupply>([](const KinetPowerSupply& supply, std::uint32_t id) {
        if (supply.getUserNumber() != 0)
            claimUserNumber(21, supply.getUserNumber(), true);
        setKinetPowerSupplyEntry(supply.getIpAddress(), id, true);
    });
    forEach<Controller>([](const Controller& controller, std::uint32_t id) {
        claimUserNumber(19, controller.getUserNumber(), true);
        addControllerBusNumbers(id);
    });
}

void fillCountersAndFolders()
{
    const std::uint32_t nextLayout = nextNumberAfter<Layout>([](const Layout& l) { return l.getUserNumber(); });
    if (auto record = editRecord<LayoutUsage>()) {
        record->nextLayoutNumber = nextLayout;
        forEach<Layout>([&](const Layout& layout, std::uint32_t id) {
            for (std::uint32_t element : layout.getProperties().backgroundElements)
                record->backgroundElementOwners.try_emplace(element, DatabaseObjectRef{0, Layout::_getArrayId(), id});
        });
    }
    const std::uint32_t nextClip = nextNumberAfter<MediaClip>([](const MediaClip& c) { return c.getUserNumber(); });
    if (auto record = editRecord<MediaClipUsage>())
        record->nextMediaClipNumber = nextClip;
    const std::uint32_t nextMatrix =
        nextNumberAfter<PixelMatrix>([](const PixelMatrix& m) { return m.getUserNumber(); });
    if (auto record = editRecord<PixelMatrixUsage>())
        record->nextNumber = nextMatrix;
    const std::uint32_t nextFont = nextNumberAfter<FontData>([](const FontData& f) { return f.userObjectId.userNumber; });
    if (auto record = editRecord<FontUsage>())
        record->nextNumber = nextFont;
    const std::uint32_t nextConfiguration =
        nextNumberAfter<InterfaceConfiguration>([](const InterfaceConfiguration& c) { return c.getNumber(); });
    const std::uint32_t nextInterfaceFont =
        nextNumberAfter<InterfaceFont>([](const InterfaceFont& f) { return f.getNumber(); });
    if (auto record = editRecord<InterfaceControlUsage>()) {
        record->nextNumber = nextConfiguration;
        record->nextFontNumber = nextInterfaceFont;
    }
    forEach<InterfacePage>([](const InterfacePage& page, std::uint32_t) {
        claimUserNumber(24, page.getNumber(), true, page.getConfigurationId());
    });
    forEach<InterfacePageSwitcher>([](const InterfacePageSwitcher& switcher, std::uint32_t) {
        claimUserNumber(25, switcher.getNumber(), true, switcher.getConfigurationId());
    });
    if (auto record = editRecord<ObjectFolderUsage>()) {
        forEach<ObjectFolder>([&](const ObjectFolder& folder, std::uint32_t id) {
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
    forEach<DmxRecording>(
        [](const DmxRecording& recording, std::uint32_t id) { setRecordingIdentifier(recording.uuidA, id); });
}

void fillScopedNumbers()
{
    forEach<Composition>([](const Composition& composition, std::uint32_t id) {
        if (composition.getUserNumber() != 0)
            claimUserNumber(36, composition.getUserNumber(), true, composition.getController());
        setCompositionOwner(id, composition.getController(), true);
        countCompositionTargetFeatures(composition, true);
    });
    forEach<Adjustment>([](const Adjustment& adjustment, std::uint32_t id) {
        if (adjustment.getUserNumber() != 0)
            claimUserNumber(43, adjustment.getUserNumber(), true, adjustment.controller);
        setAdjustmentOwner(id, adjustment.controller, true);
    });
    forEach<IoModule>([](const IoModule& module, std::uint32_t id) {
        addGuiFeatureUse(27);
        if (auto record = editRecord<IoMInstanceUsage>())
            scopedPool(record->numberPools, id, IoMInstancePoolCapacity);
        setModuleUuid(id, module.getPackage().uuid);
    });
    auto instances = editRecord<IoMInstanceUsage>();
    forEach<IoMInstance>([&](const IoMInstance& instance, std::uint32_t id) {
        addUsage(40, instance.getModuleId(), 41, id);
        if (!instances)
            return;
        // Only a module that exists has a pool to claim in.
        const auto pool = instances->numberPools.find(instance.getModuleId());
        if (pool != instances->numberPools.end())
            pool->second.edit().claim(instance.getId().userNumber, false);
    });
}

void fillFunctionsAndTimelines()
{
    if (auto record = editRecord<FunctionUsage>()) {
        // Ids 0 to 31 stay reserved; the others are free unless a function holds them.
        for (std::size_t id = 32; id < record->freeFunctionIds.size(); ++id)
            record->freeFunctionIds.set(id, !Archive::getFromContext(1, static_cast<Archive::ObjectId>(id)).holdsObject());
    }
    forEach<Timeline>([](const Timeline& timeline, std::uint32_t) {
        claimUserNumber(14, timeline.userObjectId.userNumber, true);
    });
}

void fillIntegration()
{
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
            return;
        }
    }
}

} // namespace

const std::uint32_t* recordCreationOrder(std::size_t& count)
{
    count = creationOrder.size();
    return creationOrder.data();
}

void activateProject()
{
    for (std::uint32_t id : creationOrder)
        createRecord(id);
    fillScopedNumbers();
    fillFixtures();
    fillPixtures();
    fillGroups();
    fillSpacesScenesStations();
    fillTags();
    fillTriggersAndScripts();
    fillDevices();
    fillCountersAndFolders();
    fillFunctionsAndTimelines();
    fillIntegration();
}

} // namespace UsageTracker
