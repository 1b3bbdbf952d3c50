// The remote-device commands on a project activated by the real engine, its
// change handlers following every commit: creating the four-port devices
// within their limits, deleting devices with what they carry (stations,
// DALI interfaces and their catalogue endpoints, universes, the audio unit's
// timecode bus), renumbering devices with their serial numbers and stations,
// moving serial numbers, and naming devices and stations. Each command is
// one undo step that brings the same objects back under the same ids.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_remote_device_command.h"
#include "commands/delete_remote_devices_command.h"
#include "commands/object_created_event.h"
#include "commands/set_device_name_command.h"
#include "commands/set_remote_device_number_command.h"
#include "commands/set_remote_device_serial_number_command.h"
#include "interactions/interaction_property_library.h"
#include "model/core/remote_device.h"
#include "model/core/timecode_buses.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_condition.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/output/universe.h"
#include "model/stations/station.h"
#include "operations/dali_interface_operations.h"
#include "operations/remote_device_operations.h"
#include "operations/station_operations.h"
#include "operations/universe_operations.h"
#include "touch/station_model_library.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace RemoteDeviceCommandsTestFile {

constexpr std::uint32_t NoId = 0xFFFFFFFFu;
constexpr std::uint8_t Node = 114;
constexpr std::uint8_t DaliUnit = 115;
namespace P = InteractionProperties;
using Library = InteractionPropertyLibrary;

const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));

Pellin::Bitvector bits(std::initializer_list<std::uint32_t> ids, std::size_t size)
{
    Pellin::Bitvector set(size);
    for (const std::uint32_t id : ids)
        Pellin::safeBitvectorSet(set, id, true);
    return set;
}

std::set<std::uint32_t> idsOf(const Pellin::Bitvector& set)
{
    std::set<std::uint32_t> ids;
    for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
        ids.insert(std::uint32_t(id));
    return ids;
}

template <class T>
std::set<std::uint32_t> existing()
{
    std::set<std::uint32_t> ids;
    for (auto it = Archive::ObjectIterator<T>::begin(); it.next();)
        ids.insert(std::uint32_t(it.getObjectId()));
    return ids;
}

// Counts the created-object announcements posted to the application.
class CreatedCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == ObjectCreatedEvent::type()) {
            const auto* created = static_cast<ObjectCreatedEvent*>(event);
            announced.push_back({created->arrayId(), created->objectId()});
        }
        return false;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> announced;
};

class RemoteDeviceCommands : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }
    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        QCoreApplication::instance()->installEventFilter(&created);
    }
    void TearDown() override
    {
        QCoreApplication::instance()->removeEventFilter(&created);
        ActivatedProject::TearDown();
    }

    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    CommandServices services()
    {
        return CommandServices(engine->services().selectionManager())
            .withMessages(&messages)
            .withPatchCache(&engine->patchCache());
    }
    template <class Command>
    bool push(std::unique_ptr<Command> command)
    {
        return engine->services().undoFramework().push(command);
    }
    // The created device's id, -1 when the command was refused.
    std::uint32_t create(std::uint8_t type)
    {
        auto command = std::make_unique<CreateRemoteDeviceCommand>(type, services());
        CreateRemoteDeviceCommand* kept = command.get();
        return push(std::move(command)) ? kept->newDeviceId() : NoId;
    }
    bool renumber(std::uint32_t device, std::uint32_t number)
    {
        return push(std::make_unique<SetRemoteDeviceNumberCommand>(device, number));
    }
    bool setSerial(std::uint32_t device, const QString& serial)
    {
        return push(std::make_unique<SetRemoteDeviceSerialNumberCommand>(device, serial));
    }
    bool name(const Pellin::Bitvector& devices, const Pellin::Bitvector& stations, const QString& text)
    {
        return push(std::make_unique<SetDeviceNameCommand>(devices, stations, text));
    }
    bool remove(const Pellin::Bitvector& devices)
    {
        return push(std::make_unique<DeleteRemoteDevicesCommand>(devices, services()));
    }

    // A device put into the project directly, as a saved project holds it.
    std::uint32_t device(std::uint8_t type, std::uint8_t number, const QString& serial = {})
    {
        std::uint32_t id = 0;
        edit([&] {
            TarnelOperations::RemoteDeviceInfo info;
            info.hardwareType = type;
            info.controllerId = 0;
            info.number = number;
            id = TarnelOperations::createRemoteDevice(info);
            if (!serial.isEmpty()) {
                Archive::editObject<RemoteDevice>(id)->setSerialNumber(serial, 0);
                UsageTracker::addRemoteDeviceSerial(id, 0, type, serial);
            }
        });
        return id;
    }
    // A touch panel numbered so with the screen device that drives it.
    std::pair<std::uint32_t, std::uint32_t> station(std::uint32_t number)
    {
        std::pair<std::uint32_t, std::uint32_t> made;
        edit([&] {
            TarnelOperations::StationSpec spec;
            spec.model = *StationModelLibrary().findModel(Touch5);
            spec.userNumber = number;
            spec.location = SpaceLocation{0, QPointF(10, 10)};
            spec.controllerId = 0;
            made.first = TarnelOperations::createStation(spec);
            made.second = TarnelOperations::createStationRemoteDevice(spec, made.first);
        });
        return made;
    }
    static Archive::ConstObjectPtr<RemoteDevice> committed(std::uint32_t id)
    {
        return Archive::findCommittedObject<RemoteDevice>(id);
    }
    static std::set<std::uint32_t> universesOf(std::uint32_t device)
    {
        return idsOf(UsageTracker::getRemoteDeviceUniverses(device));
    }
    static std::vector<std::uint32_t> interfacesOf(std::uint32_t device)
    {
        std::vector<std::uint32_t> interfaces;
        const auto unit = committed(device);
        for (int bus = 0; unit && bus < 4; ++bus)
            interfaces.push_back(std::uint32_t(unit->getDaliInterfaceId(bus)));
        return interfaces;
    }
    static Archive::ConstObjectPtr<Library> library()
    {
        return Archive::findCommittedObject<Library>(Library::SingletonId);
    }
    static bool offers(std::uint32_t daliInterface)
    {
        const auto catalogue = library();
        const auto objects = catalogue->objectsOf(Library::Sources, P::DaliScene);
        return std::count(objects.begin(), objects.end(), Library::ObjectRef{12, daliInterface}) == 1;
    }
    // DMX universes of the main controller until `free` places are left.
    void leaveUniverses(std::uint64_t free)
    {
        const std::uint64_t now = Archive::getArrayCapacity(30) - Archive::getArrayObjectCount(30);
        edit([&] {
            for (std::uint64_t n = free; n < now; ++n)
                TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Dmx, std::uint32_t(100 + n)));
        });
        ASSERT_EQ(Archive::getArrayCapacity(30) - Archive::getArrayObjectCount(30), free);
    }
    std::vector<QString> texts() const
    {
        std::vector<QString> shown;
        for (const Message& message : messages.shown)
            shown.push_back(message.text);
        return shown;
    }

    CreatedCounter created;
};

TEST_F(RemoteDeviceCommands, OnlyTheFourPortTypesAreCreatedAndOtherTypesShowNothing)
{
    for (const std::uint8_t type : {std::uint8_t(0), std::uint8_t(101), std::uint8_t(104), std::uint8_t(105),
                                    std::uint8_t(106), std::uint8_t(109), std::uint8_t(111), std::uint8_t(116),
                                    std::uint8_t(119), std::uint8_t(255)}) {
        EXPECT_EQ(CreateRemoteDeviceCommand(type, services()).portCount(), 0u) << int(type);
        EXPECT_EQ(create(type), NoId) << int(type);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(existing<RemoteDevice>().empty());
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(CreateRemoteDeviceCommand(Node, services()).text(), QStringLiteral("Create QVN W4"));
    EXPECT_EQ(CreateRemoteDeviceCommand(DaliUnit, services()).text(), QStringLiteral("Create QVN M4"));
}

TEST_F(RemoteDeviceCommands, ANodeGetsFourUniversesAndUndoAndRedoKeepItsIdsWithOneAnnouncement)
{
    device(Node, 1);
    device(Node, 3);
    const std::uint32_t node = create(Node);
    ASSERT_NE(node, NoId);
    // The lowest free number of the type.
    EXPECT_EQ(committed(node)->getNumber(), 2);
    EXPECT_EQ(committed(node)->getController(), 0u);
    const std::set<std::uint32_t> universes = universesOf(node);
    ASSERT_EQ(universes.size(), 4u);
    std::set<std::uint16_t> ports;
    for (const std::uint32_t id : universes) {
        const auto universe = Archive::findCommittedObject<Universe>(id);
        EXPECT_EQ(universe->getProtocol(), OutputProtocol::JdzDmx);
        EXPECT_EQ(universe->getAddress().getNumber(), node);
        EXPECT_EQ(universe->getControllerId(), 0u);
        ports.insert(universe->getAddress().getPort());
    }
    EXPECT_EQ(ports, (std::set<std::uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(idsOf(engine->services().selectionManager().selection(20)), std::set<std::uint32_t>{node});
    QCoreApplication::processEvents();
    EXPECT_EQ(created.announced, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{20, node}}));

    engine->services().selectionManager().selectUniverses(bits({*universes.begin()}, 80), SelectionManager::ClearAndSelect);
    stack().undo();
    EXPECT_FALSE(committed(node));
    for (const std::uint32_t id : universes)
        EXPECT_FALSE(Archive::findCommittedObject<Universe>(id));
    EXPECT_FALSE(engine->services().selectionManager().isSelected(20, node));
    EXPECT_FALSE(engine->services().selectionManager().isSelected(30, *universes.begin()));
    stack().redo();
    ASSERT_TRUE(committed(node));
    EXPECT_EQ(committed(node)->getNumber(), 2);
    EXPECT_EQ(universesOf(node), universes);
    QCoreApplication::processEvents();
    EXPECT_EQ(created.announced.size(), 1u);
}

TEST_F(RemoteDeviceCommands, ADaliUnitGetsFourInterfacesMadeBeforeItEachWithAUniverseAndItsEndpoints)
{
    const std::set<std::uint32_t> before = existing<DaliInterface>();
    const std::uint32_t unit = create(DaliUnit);
    ASSERT_NE(unit, NoId);
    EXPECT_EQ(committed(unit)->getNumber(), 1);
    const std::vector<std::uint32_t> interfaces = interfacesOf(unit);
    ASSERT_EQ(interfaces.size(), 4u);
    EXPECT_TRUE(std::is_sorted(interfaces.begin(), interfaces.end()));
    std::set<std::uint32_t> made = existing<DaliInterface>();
    for (const std::uint32_t id : before)
        made.erase(id);
    EXPECT_EQ(made, std::set<std::uint32_t>(interfaces.begin(), interfaces.end()));
    std::set<std::uint32_t> universes;
    for (const std::uint32_t id : interfaces) {
        const std::uint32_t universe = UsageTracker::getUniverseOfDaliInterface(id);
        ASSERT_NE(universe, NoId);
        universes.insert(universe);
        EXPECT_EQ(Archive::findCommittedObject<Universe>(universe)->getControllerId(), 0u);
        EXPECT_TRUE(offers(id)) << id;
    }
    EXPECT_EQ(universes.size(), 4u);
    EXPECT_EQ(universesOf(unit), universes);

    stack().undo();
    EXPECT_FALSE(committed(unit));
    for (const std::uint32_t id : interfaces) {
        EXPECT_FALSE(Archive::findCommittedObject<DaliInterface>(id));
        EXPECT_FALSE(offers(id));
    }
    for (const std::uint32_t id : universes)
        EXPECT_FALSE(Archive::findCommittedObject<Universe>(id));
    stack().redo();
    EXPECT_EQ(interfacesOf(unit), interfaces);
    EXPECT_EQ(universesOf(unit), universes);
    for (const std::uint32_t id : interfaces)
        EXPECT_TRUE(offers(id));
}

TEST_F(RemoteDeviceCommands, TheLimitsAreCheckedInOrderWithOneMessage)
{
    // Four nodes on the controller: a fifth is refused, a DALI unit is not.
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(create(Node), NoId);
    EXPECT_EQ(create(Node), NoId);
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("The maximum of 4 QVN W4s have been added to the project.")});
    EXPECT_TRUE(messages.shown.front().title.isEmpty());
    EXPECT_TRUE(messages.shown.front().detail.isEmpty());
    messages.shown.clear();
    ASSERT_NE(create(DaliUnit), NoId);
    EXPECT_TRUE(messages.shown.empty());
    stack().clear();

    // Universes: three places are too few for either type; the DALI unit
    // hears of the universes before its interfaces.
    edit([] {
        for (const std::uint32_t id : existing<RemoteDevice>())
            TarnelOperations::deleteRemoteDevice(id);
    });
    leaveUniverses(3);
    EXPECT_EQ(create(Node), NoId);
    EXPECT_EQ(create(DaliUnit), NoId);
    EXPECT_EQ(texts(), (std::vector<QString>{QStringLiteral("There is insufficent capacity to add any more universes."),
                                             QStringLiteral("There is insufficent capacity to add any more universes.")}));
    messages.shown.clear();
    edit([] {
        for (auto it = Archive::ObjectIterator<Universe>::begin(); it.next();) {
            if (it->getProtocol() == OutputProtocol::Dmx && it->getAddress().getNumber() >= 100) {
                TarnelOperations::deleteUniverse(std::uint32_t(it.getObjectId()));
                break;
            }
        }
    });
    const std::uint32_t node = create(Node);
    ASSERT_NE(node, NoId);
    EXPECT_EQ(universesOf(node).size(), 4u);
    stack().undo();

    // DALI interfaces: fourteen of seventeen taken.
    edit([] {
        for (auto it = Archive::ObjectIterator<Universe>::begin(); it.next();) {
            if (it->getProtocol() == OutputProtocol::Dmx && it->getAddress().getNumber() >= 100)
                TarnelOperations::deleteUniverse(std::uint32_t(it.getObjectId()));
        }
    });
    edit([] {
        for (std::uint32_t n = Archive::getArrayObjectCount(12); n < 14; ++n)
            TarnelOperations::createDaliInterface();
    });
    ASSERT_EQ(Archive::getArrayObjectCount(12), 14u);
    EXPECT_EQ(create(DaliUnit), NoId);
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("There is insufficent capacity to add any more DALI interfaces.")});
    messages.shown.clear();

    // A full device array is told first, whatever else is short.
    edit([] {
        const std::uint32_t devices = Archive::getArrayObjectCount(20);
        for (std::uint32_t number = 1; devices + number <= Archive::getArrayCapacity(20); ++number) {
            TarnelOperations::RemoteDeviceInfo info;
            info.hardwareType = 104;
            info.controllerId = 1;
            info.number = std::uint8_t(number);
            TarnelOperations::createRemoteDevice(info);
        }
    });
    leaveUniverses(0);
    EXPECT_EQ(create(DaliUnit), NoId);
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("There is insufficent capacity to add any more devices.")});
    // Only the node made and undone above is on the stack.
    EXPECT_FALSE(stack().canUndo());
}

TEST_F(RemoteDeviceCommands, DeletingADaliUnitTakesItsInterfacesAndKeepsTheBindingsWithEmptyEnds)
{
    const std::uint32_t unit = create(DaliUnit);
    ASSERT_NE(unit, NoId);
    stack().clear();
    const std::vector<std::uint32_t> interfaces = interfacesOf(unit);
    const std::set<std::uint32_t> universes = universesOf(unit);
    const InteractionPropertyKey toDali(P::DaliDirectLevel, 12, interfaces[1], 192);
    const InteractionPropertyKey fromDali(P::DaliScene, 12, interfaces[2], 3);
    const InteractionPropertyKey button(P::PushButton, 19, 0);
    std::uint32_t first = 0, second = 0;
    edit([&] {
        auto binding = std::make_shared<InteractionBinding>();
        binding->setSource(button);
        binding->setSink(toDali);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(53, id, Archive::PointerBase(binding));
        first = std::uint32_t(id);
        binding = std::make_shared<InteractionBinding>();
        binding->setSource(fromDali);
        binding->setSink(button);
        id = Archive::INVALID_OBJECT;
        Archive::addObject(53, id, Archive::PointerBase(binding));
        second = std::uint32_t(id);
    });
    // A DALI universe selected with the unit: both go out of the selection.
    const std::uint32_t daliUniverse = UsageTracker::getUniverseOfDaliInterface(interfaces[0]);
    engine->services().selectionManager().selectUniverses(bits({daliUniverse}, 80), SelectionManager::ClearAndSelect);
    ASSERT_TRUE(engine->services().selectionManager().isSelected(30, daliUniverse));

    auto command = std::make_unique<DeleteRemoteDevicesCommand>(bits({unit}, 40), services());
    EXPECT_EQ(idsOf(command->daliInterfaces()), std::set<std::uint32_t>(interfaces.begin(), interfaces.end()));
    EXPECT_EQ(idsOf(command->daliUniverses()), universes);
    EXPECT_EQ(command->text(), QStringLiteral("Delete Devices"));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_FALSE(committed(unit));
    for (const std::uint32_t id : interfaces) {
        EXPECT_FALSE(Archive::findCommittedObject<DaliInterface>(id));
        EXPECT_FALSE(offers(id));
    }
    for (const std::uint32_t id : universes)
        EXPECT_FALSE(Archive::findCommittedObject<Universe>(id));
    EXPECT_FALSE(engine->services().selectionManager().isSelected(30, daliUniverse));
    ASSERT_TRUE(Archive::findCommittedObject<InteractionBinding>(first));
    ASSERT_TRUE(Archive::findCommittedObject<InteractionBinding>(second));
    EXPECT_EQ(Archive::findCommittedObject<InteractionBinding>(first)->getSource(), button);
    EXPECT_FALSE(Archive::findCommittedObject<InteractionBinding>(first)->getSink().isValid());
    EXPECT_FALSE(Archive::findCommittedObject<InteractionBinding>(second)->getSource().isValid());

    stack().undo();
    EXPECT_EQ(interfacesOf(unit), interfaces);
    EXPECT_EQ(universesOf(unit), universes);
    for (const std::uint32_t id : interfaces)
        EXPECT_TRUE(offers(id));
    EXPECT_EQ(Archive::findCommittedObject<InteractionBinding>(first)->getSink(), toDali);
    EXPECT_EQ(Archive::findCommittedObject<InteractionBinding>(second)->getSource(), fromDali);

    stack().redo();
    EXPECT_FALSE(committed(unit));
    for (const std::uint32_t id : interfaces)
        EXPECT_FALSE(Archive::findCommittedObject<DaliInterface>(id));
    EXPECT_FALSE(Archive::findCommittedObject<InteractionBinding>(first)->getSink().isValid());
    stack().undo();
    EXPECT_EQ(interfacesOf(unit), interfaces);
}

TEST_F(RemoteDeviceCommands, StationDevicesGoWithTheirStationsAndTheAudioUnitFreesItsTimecodeBus)
{
    const auto [firstStation, firstScreen] = station(1);
    const auto [secondStation, secondScreen] = station(2);
    EXPECT_FALSE(remove(Pellin::Bitvector(40)));

    // Devices all bound to stations still make a command.
    auto command = std::make_unique<DeleteRemoteDevicesCommand>(bits({firstScreen, secondScreen}, 40), services());
    EXPECT_TRUE(command->devices().none());
    EXPECT_EQ(idsOf(command->stations()), (std::set<std::uint32_t>{firstStation, secondStation}));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_FALSE(Archive::findCommittedObject<Station>(firstStation));
    EXPECT_FALSE(committed(firstScreen));
    EXPECT_FALSE(committed(secondScreen));
    EXPECT_TRUE(UsageTracker::isUserNumberFree(50, 1));
    stack().undo();
    EXPECT_TRUE(Archive::findCommittedObject<Station>(firstStation));
    EXPECT_EQ(committed(secondScreen)->getStationId(), std::int32_t(secondStation));
    EXPECT_FALSE(UsageTracker::isUserNumberFree(50, 1));

    // An audio unit holding timecode bus 3.
    std::uint32_t audio = 0;
    edit([&] {
        TarnelOperations::RemoteDeviceInfo info;
        info.hardwareType = 105;
        info.controllerId = 0;
        info.number = 1;
        audio = TarnelOperations::createRemoteDevice(info);
        std::get<RemoteDevice::QvnhSettings>(Archive::editObject<RemoteDevice>(audio)->getSettings()).lastByte = 103;
        Archive::editObject<TimecodeBuses>(TimecodeBuses::SingletonId)->markUsed(3);
    });
    ASSERT_TRUE(remove(bits({audio, firstScreen}, 40)));
    EXPECT_FALSE(committed(audio));
    EXPECT_FALSE(Archive::findCommittedObject<Station>(firstStation));
    EXPECT_FALSE(Archive::findCommittedObject<TimecodeBuses>(TimecodeBuses::SingletonId)->isUsed(3));
    stack().undo();
    EXPECT_TRUE(committed(audio));
    EXPECT_TRUE(Archive::findCommittedObject<TimecodeBuses>(TimecodeBuses::SingletonId)->isUsed(3));
    stack().redo();
    EXPECT_FALSE(Archive::findCommittedObject<TimecodeBuses>(TimecodeBuses::SingletonId)->isUsed(3));
}

TEST_F(RemoteDeviceCommands, NumbersAreUniquePerTypeAndBadNumbersAreRefused)
{
    const std::uint32_t first = device(104, 1);
    device(104, 2);
    const std::uint32_t other = device(101, 3);
    for (const std::uint32_t number : {0u, 1u, 2u, 256u, 1000u})
        EXPECT_FALSE(renumber(first, number)) << number;
    EXPECT_FALSE(renumber(NoId, 5));
    EXPECT_TRUE(renumber(other, 2));
    EXPECT_EQ(committed(other)->getNumber(), 2);
    EXPECT_EQ(UsageTracker::findRemoteDeviceByAddress({101, 2}), other);
    EXPECT_EQ(UsageTracker::findRemoteDeviceByAddress({101, 3}), NoId);
    EXPECT_TRUE(renumber(first, 255));
    EXPECT_EQ(committed(first)->getNumber(), 255);
    stack().undo();
    stack().undo();
    EXPECT_EQ(committed(other)->getNumber(), 3);
    EXPECT_EQ(committed(first)->getNumber(), 1);
    EXPECT_EQ(UsageTracker::findRemoteDeviceByAddress({101, 3}), other);
}

// A trigger, a condition and an action that name the device by its address
// follow it to its new number, in the same step, and back on undo; a
// trigger that named the new number before (a device no longer there) keeps
// it on undo. Merged changes go back to the first number.
TEST_F(RemoteDeviceCommands, TriggersNamingTheDeviceFollowItsNewNumber)
{
    const std::uint32_t unit = device(101, 3);
    const std::uint32_t otherType = device(104, 3);
    struct Named
    {
        std::uint32_t array;
        Archive::ObjectId id;
    };
    std::vector<Named> naming;
    Archive::ObjectId orphan = 0;
    Archive::ObjectId otherTypes = 0;
    const auto addTrigger = [](std::uint8_t type, std::uint8_t number) {
        auto trigger = std::make_shared<Trigger>();
        trigger->editData().setType(TRIGGER_REMOTE_DEVICE_ONLINE);
        trigger->editData().as<TriggerEvents::RemoteDeviceEvent>()->remoteDevice = RDKey(type, number);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Trigger::_getArrayId(), id, Archive::PointerBase(trigger));
        UsageTracker::addAddressUser({type, number}, Trigger::_getArrayId(), std::uint32_t(id));
        return id;
    };
    edit([&] {
        naming.push_back({Trigger::_getArrayId(), addTrigger(101, 3)});
        auto condition = std::make_shared<TriggerCondition>();
        condition->editData().setType(CONDITION_REMOTE_DEVICE_ONLINE);
        condition->editData().remoteDevice = RDKey(101, 3);
        Archive::ObjectId conditionId = Archive::INVALID_OBJECT;
        Archive::addObject(TriggerCondition::_getArrayId(), conditionId, Archive::PointerBase(condition));
        UsageTracker::addAddressUser({101, 3}, TriggerCondition::_getArrayId(), std::uint32_t(conditionId));
        naming.push_back({TriggerCondition::_getArrayId(), conditionId});
        auto action = std::make_shared<TriggerAction>();
        action->editData().setType(ACTION_SET_ZWF_BUTTON_LED);
        action->editData().as<TriggerActions::ZwfButtonLedAction>()->remoteDevice = RDKey(101, 3);
        Archive::ObjectId actionId = Archive::INVALID_OBJECT;
        Archive::addObject(TriggerAction::_getArrayId(), actionId, Archive::PointerBase(action));
        UsageTracker::addAddressUser({101, 3}, TriggerAction::_getArrayId(), std::uint32_t(actionId));
        naming.push_back({TriggerAction::_getArrayId(), actionId});
        orphan = addTrigger(101, 5);
        otherTypes = addTrigger(104, 3);
    });
    const auto keyOf = [](std::uint32_t array, Archive::ObjectId id) {
        if (array == Trigger::_getArrayId())
            return Archive::findObject<Trigger>(id)->getData().as<TriggerEvents::RemoteDeviceEvent>()->remoteDevice;
        if (array == TriggerCondition::_getArrayId())
            return Archive::findObject<TriggerCondition>(id)->getData().remoteDevice;
        return Archive::findObject<TriggerAction>(id)->getData().as<TriggerActions::ZwfButtonLedAction>()->remoteDevice;
    };
    const auto expectNamed = [&](std::uint8_t number) {
        for (const Named& named : naming) {
            SCOPED_TRACE(named.array);
            EXPECT_EQ(keyOf(named.array, named.id), RDKey(101, number));
            EXPECT_EQ(UsageTracker::getAddressUsers({101, number}, named.array).count(std::uint32_t(named.id)), 1u);
            const std::uint8_t other = number == 3 ? 5 : 3;
            EXPECT_EQ(UsageTracker::getAddressUsers({101, other}, named.array).count(std::uint32_t(named.id)), 0u);
        }
        EXPECT_EQ(keyOf(Trigger::_getArrayId(), orphan), RDKey(101, 5));
        EXPECT_EQ(keyOf(Trigger::_getArrayId(), otherTypes), RDKey(104, 3));
    };

    ASSERT_TRUE(renumber(unit, 5));
    EXPECT_EQ(stack().count(), 1);
    expectNamed(5);
    stack().undo();
    EXPECT_EQ(committed(unit)->getNumber(), 3);
    expectNamed(3);
    stack().redo();
    expectNamed(5);
    stack().undo();
    stack().clear();

    // 3 to 5 to 9, merged: undo gives each object the address it had.
    ASSERT_TRUE(renumber(unit, 5));
    ASSERT_TRUE(renumber(unit, 9));
    EXPECT_EQ(stack().count(), 1);
    for (const Named& named : naming)
        EXPECT_EQ(keyOf(named.array, named.id), RDKey(101, 9));
    EXPECT_EQ(keyOf(Trigger::_getArrayId(), orphan), RDKey(101, 9));
    stack().undo();
    expectNamed(3);
    EXPECT_EQ(committed(otherType)->getNumber(), 3);
}

TEST_F(RemoteDeviceCommands, AStationScreenMovesItsStationsNumber)
{
    const auto [kept, screen] = station(4);
    // A button station numbered 9, driven by no device.
    std::uint32_t taken = 0;
    edit([&] {
        TarnelOperations::StationSpec spec;
        spec.model.name = QStringLiteral("Keypad");
        spec.userNumber = 9;
        spec.location = SpaceLocation{0, QPointF(40, 10)};
        taken = TarnelOperations::createStation(spec);
    });
    ASSERT_FALSE(UsageTracker::isRemoteDeviceNumberUsed({committed(screen)->getType(), 9}));
    // Number 9 belongs to the other station.
    EXPECT_FALSE(renumber(screen, 9));
    ASSERT_TRUE(renumber(screen, 6));
    EXPECT_EQ(committed(screen)->getNumber(), 6);
    EXPECT_EQ(Archive::findCommittedObject<Station>(kept)->getUserNumber(), 6u);
    EXPECT_TRUE(UsageTracker::isUserNumberFree(50, 4));
    EXPECT_FALSE(UsageTracker::isUserNumberFree(50, 6));
    EXPECT_TRUE(Archive::findCommittedObject<Station>(taken));
    stack().undo();
    EXPECT_EQ(committed(screen)->getNumber(), 4);
    EXPECT_EQ(Archive::findCommittedObject<Station>(kept)->getUserNumber(), 4u);
    EXPECT_FALSE(UsageTracker::isUserNumberFree(50, 4));
    EXPECT_TRUE(UsageTracker::isUserNumberFree(50, 6));
}

TEST_F(RemoteDeviceCommands, MovingOntoTheBusClearsTheSerialNumberAndMergedChangesKeepIt)
{
    const std::uint32_t panel = device(104, 20, QStringLiteral("S-100"));
    const auto serialOwner = [] { return UsageTracker::findRemoteDeviceBySerial(104, QStringLiteral("S-100")); };
    ASSERT_EQ(serialOwner(), std::uint64_t(panel));

    // 20 to 5 (the bus ends at 15): the serial number goes and comes back.
    ASSERT_TRUE(renumber(panel, 5));
    EXPECT_TRUE(committed(panel)->getSerialNumber(0).isEmpty());
    EXPECT_EQ(serialOwner(), ~std::uint64_t(0));
    stack().undo();
    EXPECT_EQ(committed(panel)->getNumber(), 20);
    EXPECT_EQ(committed(panel)->getSerialNumber(0), QStringLiteral("S-100"));
    EXPECT_EQ(serialOwner(), std::uint64_t(panel));
    stack().redo();
    EXPECT_TRUE(committed(panel)->getSerialNumber(0).isEmpty());
    // On the bus: 5 to 7 keeps the serial number it has.
    edit([&] {
        Archive::editObject<RemoteDevice>(panel)->setSerialNumber(QStringLiteral("S-7"), 0);
        UsageTracker::addRemoteDeviceSerial(panel, 0, 104, QStringLiteral("S-7"));
    });
    stack().clear();
    ASSERT_TRUE(renumber(panel, 7));
    EXPECT_EQ(committed(panel)->getSerialNumber(0), QStringLiteral("S-7"));
    stack().clear();
    // Off the bus and back by undo: the undo restores the device as it was,
    // serial number included.
    ASSERT_TRUE(renumber(panel, 40));
    EXPECT_EQ(committed(panel)->getSerialNumber(0), QStringLiteral("S-7"));
    stack().undo();
    EXPECT_EQ(committed(panel)->getNumber(), 7);
    EXPECT_EQ(committed(panel)->getSerialNumber(0), QStringLiteral("S-7"));
    EXPECT_EQ(UsageTracker::findRemoteDeviceBySerial(104, QStringLiteral("S-7")), std::uint64_t(panel));
    stack().clear();

    // 7 to 30, then 30 to 2, merge into one step: the serial number the
    // second change took comes back with the first number.
    ASSERT_TRUE(renumber(panel, 30));
    ASSERT_TRUE(renumber(panel, 2));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_TRUE(committed(panel)->getSerialNumber(0).isEmpty());
    stack().undo();
    EXPECT_EQ(committed(panel)->getNumber(), 7);
    EXPECT_EQ(committed(panel)->getSerialNumber(0), QStringLiteral("S-7"));
    EXPECT_EQ(UsageTracker::findRemoteDeviceBySerial(104, QStringLiteral("S-7")), std::uint64_t(panel));
    stack().redo();
    EXPECT_EQ(committed(panel)->getNumber(), 2);
    EXPECT_TRUE(committed(panel)->getSerialNumber(0).isEmpty());
    stack().undo();
    EXPECT_EQ(committed(panel)->getSerialNumber(0), QStringLiteral("S-7"));
}

TEST_F(RemoteDeviceCommands, ASerialNumberMovesFromTheDeviceOfTheSameTypeThatHeldIt)
{
    const std::uint32_t holder = device(104, 20, QStringLiteral("A1"));
    const std::uint32_t panel = device(104, 21);
    const std::uint32_t otherType = device(101, 22, QStringLiteral("B2"));
    ASSERT_TRUE(setSerial(panel, QStringLiteral("A1")));
    EXPECT_EQ(committed(panel)->getSerialNumber(0), QStringLiteral("A1"));
    EXPECT_TRUE(committed(holder)->getSerialNumber(0).isEmpty());
    EXPECT_EQ(UsageTracker::findRemoteDeviceBySerial(104, QStringLiteral("A1")), std::uint64_t(panel));
    stack().undo();
    EXPECT_EQ(committed(holder)->getSerialNumber(0), QStringLiteral("A1"));
    EXPECT_TRUE(committed(panel)->getSerialNumber(0).isEmpty());
    EXPECT_EQ(UsageTracker::findRemoteDeviceBySerial(104, QStringLiteral("A1")), std::uint64_t(holder));
    stack().redo();
    EXPECT_EQ(committed(panel)->getSerialNumber(0), QStringLiteral("A1"));

    // Another type's serial number stays where it is.
    ASSERT_TRUE(setSerial(panel, QStringLiteral("B2")));
    EXPECT_EQ(committed(otherType)->getSerialNumber(0), QStringLiteral("B2"));

    // Refused before any edit.
    const int steps = stack().count();
    EXPECT_FALSE(setSerial(panel, QStringLiteral("B2")));
    EXPECT_FALSE(setSerial(NoId, QStringLiteral("C3")));
    EXPECT_FALSE(setSerial(panel, QString(10000, u'7')));
    EXPECT_FALSE(setSerial(panel, QStringLiteral("C\u00033")));
    EXPECT_FALSE(setSerial(panel, QStringLiteral("C3\n")));
    EXPECT_FALSE(setSerial(panel, QStringLiteral("C\t3")));
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(committed(panel)->getSerialNumber(0), QStringLiteral("B2"));
    EXPECT_TRUE(setSerial(panel, QStringLiteral("C 3-\u00e9")));
}

TEST_F(RemoteDeviceCommands, NamesReachDevicesAndStationsAndAlreadyNamedObjectsLeaveOnlyThemselves)
{
    const auto [lobby, screen] = station(1);
    const std::uint32_t first = device(104, 1);
    const std::uint32_t second = device(104, 2);
    // A named station with its device selected: only the station changes.
    auto command = std::make_unique<SetDeviceNameCommand>(bits({screen}, 40), bits({lobby}, 100),
                                                          QStringLiteral("Lobby"));
    EXPECT_TRUE(command->devices().none());
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(Archive::findCommittedObject<Station>(lobby)->getUserName(), QStringLiteral("Lobby"));
    EXPECT_TRUE(committed(screen)->getName().isEmpty());
    stack().undo();
    EXPECT_TRUE(Archive::findCommittedObject<Station>(lobby)->getUserName().isEmpty());
    stack().redo();

    // Line feeds are stored as spaces.
    ASSERT_TRUE(name(bits({first}, 40), Pellin::Bitvector(100), QStringLiteral("Front\ndoor")));
    EXPECT_EQ(committed(first)->getName(), QStringLiteral("Front door"));
    EXPECT_FALSE(name(bits({first}, 40), Pellin::Bitvector(100), QStringLiteral("Front door")));
    EXPECT_FALSE(name(bits({first}, 40), Pellin::Bitvector(100), QStringLiteral("Front\ndoor")));

    // The device that has the name already leaves out only itself; the
    // station that has it, only itself.
    const std::uint32_t hall = station(2).first;
    edit([&] { Archive::editObject<RemoteDevice>(second)->setName(QStringLiteral("Hall")); });
    edit([&] { Archive::editObject<Station>(hall)->setUserName(QStringLiteral("Hall")); });
    auto mixed = std::make_unique<SetDeviceNameCommand>(bits({first, second, screen}, 40), bits({lobby, hall}, 100),
                                                        QStringLiteral("Hall"));
    EXPECT_EQ(idsOf(mixed->devices()), std::set<std::uint32_t>{first});
    EXPECT_EQ(idsOf(mixed->stations()), std::set<std::uint32_t>{lobby});
    ASSERT_TRUE(push(std::move(mixed)));
    EXPECT_EQ(committed(first)->getName(), QStringLiteral("Hall"));
    EXPECT_EQ(Archive::findCommittedObject<Station>(lobby)->getUserName(), QStringLiteral("Hall"));
    stack().undo();
    EXPECT_EQ(committed(first)->getName(), QStringLiteral("Front door"));
    EXPECT_EQ(Archive::findCommittedObject<Station>(lobby)->getUserName(), QStringLiteral("Lobby"));
}

} // namespace RemoteDeviceCommandsTestFile
