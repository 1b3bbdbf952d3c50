// The project controller's commands, DMX mirroring and the direct-connect
// addresses on a project activated by the real engine, its change handlers
// hooked up as the shell does: the VLAN tag's merged steps, a controller
// model without VLAN tags, the assigned serial number with the patch it
// clears, the input ports with their interaction endpoints and bindings,
// mirroring's universe coming and going under one id, and the address list
// with the one host-with-port pattern. Each change is one undo step; every
// refusal happens before anything is pushed.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/add_direct_connect_address_command.h"
#include "commands/assign_device_to_controller_command.h"
#include "commands/command_services.h"
#include "commands/configure_gpio_input_ports_command.h"
#include "commands/remove_direct_connect_address_command.h"
#include "commands/set_controller_vlan_tag_command.h"
#include "commands/set_dmx_mirrored_command.h"
#include "interactions/interaction_property_library.h"
#include "model/core/direct_connect_addresses.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "models/direct_connect_addresses_model.h"
#include "operations/fixture_creation.h"
#include "operations/universe_operations.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace ControllerCommandsTestFile {

using Address = Universe::Address;
namespace P = InteractionProperties;
using Library = InteractionPropertyLibrary;

// The two DMX outputs of controller 0, numbered from 0. The second is the one whose universe goes
// when mirroring is switched on.
const Address FirstOutput(OutputProtocol::Dmx, 0);
const Address SecondOutput(OutputProtocol::Dmx, 1);

// Walks the set bits with find_first and find_next until npos. Bits 2 and 5 give {2, 5}; a set
// without bits gives an empty result.
std::set<std::uint32_t> idsOf(const Pellin::Bitvector& set)
{
    std::set<std::uint32_t> ids;
    for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
        ids.insert(std::uint32_t(id));
    return ids;
}

class ControllerCommands : public AppTest::ActivatedProject
{
protected:
    // Controller 0 of model type 7 (inputs 0 and 1, VLAN tags, mirroring)
    // with its two DMX outputs, input 0 analog and input 1 digital.
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        // The project's controller, added as the application's new projects have it.
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        controller->setModelType(7);
        // The capacity starts at the default of the same model type, so the two stay consistent;
        // tests that need another value set it themselves.
        controller->setPatchCapacity(Controller::getDefaultPatchCapacity(7));
        controller->setDmxMirrored(false);
        controller->setGpioInputType(0, 0);
        controller->setGpioInputType(1, 1);
        // Starts with both outputs and crosses out those that already have a universe. If the
        // project came with output 0 alone, only output 1 is added, so no address ends up with two
        // universes.
        std::vector<Address> missing{FirstOutput, SecondOutput};
        for (auto it = Archive::ObjectIterator<Universe>::begin(open->db(), true); it.next();) {
            // Universes of other controllers do not count, even at the same address.
            if (it->getControllerId() == 0)
                std::erase(missing, it->getAddress());
        }
        for (const Address& address : missing) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(std::make_shared<Universe>(0, address)),
                               open->db());
        }
        transaction.commit();
    }
    bool followsCommits() const override { return true; }

    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    // Made anew for each command. The selection manager lets a command deselect a universe it
    // removes, and the patch cache is the one cachedEntries() reads, so a test sees the command's
    // effect on both.
    CommandServices context()
    {
        return CommandServices(engine->services().selectionManager())
            .withMessages(&messages)
            .withPatchCache(&engine->patchCache());
    }
    // False means the command was refused; the tests pair this with the stack's count to show that
    // a refusal leaves no step behind.
    template <class Command>
    bool push(std::unique_ptr<Command> command)
    {
        return engine->services().undoFramework().push(command);
    }
    // Looked up on each call, so a test reads the controller as the last push, undo or redo left
    // it and not an object kept from before.
    static Archive::ConstObjectPtr<Controller> controller() { return Archive::findObject<Controller>(0); }
    // Asks the usage tracker, not the archive, for the universe at an address of controller 0. No
    // universe becomes -1, so check for that before casting the result to an unsigned id: -1 would
    // turn into 4294967295.
    static std::int32_t outputUniverse(const Address& address)
    {
        const std::uint32_t id = UsageTracker::findUniverseByAddress(
            0, UsageRecords::UniverseAddressKey{std::uint16_t(address.getProtocol()), address.getNumber(), address.getPort()});
        return id == Pellin::NoId ? -1 : std::int32_t(id);
    }
    std::set<std::uint32_t> selectedUniverses() { return idsOf(engine->services().selectionManager().selection(30)); }

    // One fixture of two 4-channel elements patched from channel 0.
    std::uint32_t patchedFixture(std::uint32_t universeId)
    {
        std::uint32_t fixtureId = 0;
        edit([&](TimelineBuilder::Operations& operations) {
            auto model = std::make_shared<FixtureModel>();
            model->getSpec().key = FixtureModelKey(12, 34, 1);
            model->getSpec().name = QStringLiteral("Wash");
            // Two elements with one block of four channels each, which is why the tests expect two
            // patch records for the fixture.
            for (int i = 0; i < 2; ++i) {
                FixtureModelElement element;
                element.elementIndex = std::uint16_t(i);
                PatchPointData block;
                block.patchPoint = 0;
                block.channelCount = 4;
                element.patchPoints.push_back(block);
                model->addElement(element);
            }
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
            // The tracker is told of the model before createFixtures() names it by key and id.
            UsageTracker::addFixtureModel(*Archive::findCommittedObject<FixtureModel>(modelId));
            TarnelOperations::FixtureSettings settings;
            settings.modelKey = model->getSpec().key;
            settings.modelId = std::uint32_t(modelId);
            settings.userNumber = 1;
            const auto created = TarnelOperations::createFixtures({QPoint(0, 50)}, settings,
                                                                  TarnelOperations::FixtureInstanceSettings(), {}, operations);
            // One position is passed in, so one fixture is expected back and its id is the one
            // returned.
            fixtureId = created.fixtures.front().fixtureId;
            const auto universe = Archive::editObject<Universe>(Archive::ObjectId(universeId));
            // Runs on over the elements: the first is patched at channels 0 to 3 and the second at
            // 4 to 7, so the records do not overlap.
            std::uint16_t channel = 0;
            for (const std::uint32_t element : Archive::findCommittedObject<Fixture>(fixtureId)->getElementIds()) {
                PatchRecord record;
                record.objectId = element;
                record.value = 0;
                record.startChannel = channel;
                record.channelCount = 4;
                universe->addPatchRecord(record);
                channel = std::uint16_t(channel + 4);
            }
        });
        return fixtureId;
    }
    // Counts in the engine's patch cache, where patchItems() counts in the project. The tests ask
    // both, since an undo that restored only the records would leave the cache behind.
    std::size_t cachedEntries(std::uint32_t universeId)
    {
        return engine->patchCache().entries().entriesOfUniverse(std::int32_t(universeId)).size();
    }
    // A universe that is gone counts as 0, like one without a patch; tests that must tell them
    // apart look the universe up as well.
    static std::size_t patchItems(std::uint32_t universeId)
    {
        const auto universe = Archive::findObject<Universe>(Archive::ObjectId(universeId));
        return universe ? universe->getPatchRecords().size() : 0;
    }
    // Whether the project's interaction catalogue offers the source.
    static bool offers(const InteractionPropertyKey& key)
    {
        const auto library = Archive::findObject<Library>(Library::SingletonId);
        return library && library->contains(Library::Sources, key);
    }
    // The id is filled in by addObject() inside the edit and is valid only once that has run.
    Archive::ObjectId addBinding(const InteractionPropertyKey& source, const InteractionPropertyKey& sink)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto binding = std::make_shared<InteractionBinding>();
            binding->setSource(source);
            binding->setSink(sink);
            Archive::addObject(InteractionBinding::_getArrayId(), id, Archive::PointerBase(binding));
        });
        return id;
    }
    // The binding must exist, as the lookup is used unchecked. The key is returned as a copy and
    // does not depend on the object found.
    static InteractionPropertyKey sourceOf(Archive::ObjectId binding)
    {
        return Archive::findObject<InteractionBinding>(binding)->getSource();
    }
};

TEST_F(ControllerCommands, VlanEditsMergeIntoOneStepThatRestoresTheFirstTag)
{
    ASSERT_EQ(controller()->getVlanTag(0), 0);
    const int steps = stack().count();
    // The tag it has, and values that are no 16-bit tag: refused.
    EXPECT_FALSE(push(std::make_unique<SetControllerVlanTagCommand>(0)));
    EXPECT_FALSE(push(std::make_unique<SetControllerVlanTagCommand>(-1)));
    // The first value past 16 bits: the largest a tag's field can hold is 65535.
    EXPECT_FALSE(push(std::make_unique<SetControllerVlanTagCommand>(65536)));
    EXPECT_EQ(stack().count(), steps);

    // Each push changes the controller at once, but the three share one step: undo goes from 12
    // straight back to 0, not to 11, and redo goes straight to 12.
    for (const int tag : {10, 11, 12}) {
        ASSERT_TRUE(push(std::make_unique<SetControllerVlanTagCommand>(tag)));
        EXPECT_EQ(controller()->getVlanTag(0), tag);
    }
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set VLAN Tag"));
    stack().undo();
    EXPECT_EQ(controller()->getVlanTag(0), 0);
    stack().redo();
    EXPECT_EQ(controller()->getVlanTag(0), 12);
    // Another command between two tag edits keeps them apart.
    ASSERT_TRUE(push(std::make_unique<AddDirectConnectAddressCommand>(QStringLiteral("10.0.0.2"))));
    ASSERT_TRUE(push(std::make_unique<SetControllerVlanTagCommand>(40)));
    // The merged tag step, the address and the new tag make three. Had the last edit merged across
    // the address, the undo below would not stop at 12.
    EXPECT_EQ(stack().count(), steps + 3);
    stack().undo();
    EXPECT_EQ(controller()->getVlanTag(0), 12);
}

TEST_F(ControllerCommands, AModelWithoutVlanTagsAcceptsATagAndKeepsNone)
{
    // The type is changed before the steps are counted, so only the command is measured.
    edit([] { Archive::editObject<Controller>(0)->setModelType(2); });
    ASSERT_EQ(controller()->getVlanTag(0), 0);
    const int steps = stack().count();
    // Accepted and counted as a step although the tag reads 0 before and after, so success of the
    // push does not prove that a tag was stored.
    ASSERT_TRUE(push(std::make_unique<SetControllerVlanTagCommand>(7)));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(controller()->getVlanTag(0), 0);
    EXPECT_EQ(controller()->getModelType(), 2);
    stack().undo();
    EXPECT_EQ(controller()->getVlanTag(0), 0);
    stack().redo();
    EXPECT_EQ(controller()->getVlanTag(0), 0);
}

TEST_F(ControllerCommands, AssigningADeviceTakesItsSerialAndCountAndClearsTheChosenPatch)
{
    // Both outputs have a universe from addContent(), so neither cast meets the -1 of a missing
    // one.
    const std::uint32_t first = std::uint32_t(outputUniverse(FirstOutput));
    const std::uint32_t second = std::uint32_t(outputUniverse(SecondOutput));
    patchedFixture(first);
    ASSERT_EQ(patchItems(first), 2u);
    ASSERT_EQ(cachedEntries(first), 2u);
    const QString before = controller()->getSerialNumber(0);
    const std::uint32_t capacity = controller()->getPatchCapacity();
    // Names the universes whose patch the assignment has to clear: only the first output's here.
    Pellin::Bitvector clear = Pellin::makeBitvector(80, first);

    // Refused before anything happens: an empty serial number, one of
    // 10,000 characters, one with a control character.
    const int steps = stack().count();
    // None of these may reach the stack; the count after the loop proves it for all of them at
    // once.
    for (const QString& bad : {QString(), QString(10000, QLatin1Char('7')), QStringLiteral("J-4\n2"),
                               QStringLiteral("J\x01")}) {
        EXPECT_FALSE(push(std::make_unique<AssignDeviceToControllerCommand>(bad, 1024, clear, context())));
    }
    EXPECT_EQ(stack().count(), steps);

    ASSERT_TRUE(push(std::make_unique<AssignDeviceToControllerCommand>(QStringLiteral("J-4000"), 1024, clear, context())));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Controller Serial Number"));
    EXPECT_EQ(controller()->getSerialNumber(0), QStringLiteral("J-4000"));
    EXPECT_EQ(controller()->getPatchCapacity(), 1024u);
    EXPECT_EQ(patchItems(first), 0u);
    EXPECT_EQ(cachedEntries(first), 0u);
    // The second output keeps its universe: with 1024 channels on this model the assignment does
    // not switch mirroring on, unlike the 512 channels of the next test.
    EXPECT_TRUE(Archive::findObject<Universe>(Archive::ObjectId(second)));

    // The same serial number again is refused, whatever the channel count.
    EXPECT_FALSE(push(std::make_unique<AssignDeviceToControllerCommand>(QStringLiteral("J-4000"), 2048, clear, context())));
    // Still one step: the differing count, 2048 against 1024, is not enough to make it a new
    // assignment.
    EXPECT_EQ(stack().count(), steps + 1);

    // One undo has to bring back everything the step touched: the serial number, the capacity, the
    // patch records and their cache entries.
    stack().undo();
    EXPECT_EQ(controller()->getSerialNumber(0), before);
    EXPECT_EQ(controller()->getPatchCapacity(), capacity);
    EXPECT_EQ(patchItems(first), 2u);
    EXPECT_EQ(cachedEntries(first), 2u);
    stack().redo();
    EXPECT_EQ(controller()->getSerialNumber(0), QStringLiteral("J-4000"));
    EXPECT_EQ(patchItems(first), 0u);
}

TEST_F(ControllerCommands, AssigningA512ChannelDeviceToTheFirstModelTurnsMirroringOn)
{
    // Model type 1 with room for 1024 channels, so the 512 assigned below is a real reduction and
    // mirroring has a reason to change.
    edit([] {
        const auto edited = Archive::editObject<Controller>(0);
        edited->setModelType(1);
        edited->setPatchCapacity(1024);
    });
    ASSERT_FALSE(controller()->getDmxMirrored());
    const std::int32_t second = outputUniverse(SecondOutput);
    ASSERT_NE(second, -1);
    // Gives the second universe a patch to lose, so that the undo can show the universe coming
    // back with its records and not empty.
    patchedFixture(std::uint32_t(second));
    engine->services().selectionManager().selectUniverse(std::uint32_t(second), SelectionManager::ClearAndSelect);
    // The set of patches to clear is empty, so the second output's patch goes only because
    // mirroring removes its universe.
    ASSERT_TRUE(push(std::make_unique<AssignDeviceToControllerCommand>(QStringLiteral("A-1"), 512, Pellin::Bitvector(80),
                                                                        context())));
    EXPECT_TRUE(controller()->getDmxMirrored());
    // Mirroring on: the second output repeats the first, its universe goes
    // (deselected first), and mirroring can be switched off again.
    EXPECT_EQ(outputUniverse(SecondOutput), -1);
    EXPECT_EQ(cachedEntries(std::uint32_t(second)), 0u);
    EXPECT_FALSE(selectedUniverses().count(std::uint32_t(second)));
    stack().undo();
    EXPECT_FALSE(controller()->getDmxMirrored());
    EXPECT_EQ(controller()->getPatchCapacity(), 1024u);
    // Back under the id it had, so whatever refers to the universe by id still finds it.
    EXPECT_EQ(outputUniverse(SecondOutput), second);
    EXPECT_EQ(patchItems(std::uint32_t(second)), 2u);
    stack().redo();
    EXPECT_EQ(outputUniverse(SecondOutput), -1);
    ASSERT_TRUE(push(std::make_unique<SetDmxMirroredCommand>(false, context())));
    EXPECT_FALSE(controller()->getDmxMirrored());
    EXPECT_NE(outputUniverse(SecondOutput), -1);
}

TEST_F(ControllerCommands, InputTypesReplaceTheEndpointOnlyBetweenAnalogAndTheSwitchingTypes)
{
    // The last argument is the input's number. The analog and the digital key of input 0 differ
    // only in the property, so a change of type swaps one source for the other.
    const InteractionPropertyKey analog0(P::AnalogInput, 19, 0, 0);
    const InteractionPropertyKey digital0(P::DigitalInput, 19, 0, 0);
    const InteractionPropertyKey digital1(P::DigitalInput, 19, 0, 1);
    const InteractionPropertyKey output(P::DigitalOutput, 19, 0, 1);
    ASSERT_TRUE(offers(analog0));
    ASSERT_TRUE(offers(digital1));
    // One binding on the endpoint that will go and one on the endpoint that will stay, both with
    // the same sink, so a difference afterwards comes from the source.
    const Archive::ObjectId usesAnalog = addBinding(analog0, output);
    const Archive::ObjectId usesDigital = addBinding(digital1, output);
    // A copy taken before the change; its thresholds are passed back below so that only the type
    // of input 1 changes.
    const GpioInputConfig input1 = controller()->getGpioInput(1);

    // Input 0 analog to contact closure; input 1 digital to contact closure.
    using Settings = ConfigureGpioInputPortsCommand::InputSettings;
    // Type, low and high for input 0, then the same for input 1. Input 0 goes to type 2 with
    // thresholds 30 and 200.
    const Settings closure{2, 30, 200, 2, input1.low, input1.high};
    ASSERT_TRUE(push(std::make_unique<ConfigureGpioInputPortsCommand>(closure, context())));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Configure Controller Input Ports"));
    EXPECT_EQ(controller()->getGpioInput(0), (GpioInputConfig{2, 30, 200}));
    EXPECT_EQ(controller()->getGpioInput(1).type, 2);
    EXPECT_FALSE(offers(analog0));
    EXPECT_TRUE(offers(digital0));
    // Digital to contact closure kept input 1's endpoint and its binding.
    EXPECT_TRUE(offers(digital1));
    // The binding itself stays and keeps its sink; only its source is emptied, because the analog
    // endpoint it named no longer exists.
    EXPECT_FALSE(sourceOf(usesAnalog).isValid());
    EXPECT_EQ(Archive::findObject<InteractionBinding>(usesAnalog)->getSink(), output);
    EXPECT_EQ(sourceOf(usesDigital), digital1);

    // The same settings again change nothing.
    EXPECT_FALSE(push(std::make_unique<ConfigureGpioInputPortsCommand>(closure, context())));

    stack().undo();
    EXPECT_EQ(controller()->getGpioInput(0).type, 0);
    EXPECT_EQ(controller()->getGpioInput(1).type, 1);
    EXPECT_TRUE(offers(analog0));
    EXPECT_FALSE(offers(digital0));
    // The undo must reconnect the binding as well as restore the endpoint, or the user's link
    // would be lost for good.
    EXPECT_EQ(sourceOf(usesAnalog), analog0);
    stack().redo();
    EXPECT_FALSE(sourceOf(usesAnalog).isValid());
    EXPECT_TRUE(offers(digital0));
}

TEST_F(ControllerCommands, BothThresholdsAndTheTypeAreRangeChecked)
{
    using Settings = ConfigureGpioInputPortsCommand::InputSettings;
    const GpioInputConfig input0 = controller()->getGpioInput(0);
    const GpioInputConfig input1 = controller()->getGpioInput(1);
    const int steps = stack().count();
    // Each row but the last changes a single field of the current settings, so a refusal can be
    // put down to that field. 241 and 255 are over the highest threshold, 240.
    const Settings refused[] = {
        {input0.type, 241, input0.high, input1.type, input1.low, input1.high}, // the first threshold
        {input0.type, input0.low, 241, input1.type, input1.low, input1.high},  // the second threshold
        {input0.type, input0.low, input0.high, input1.type, 255, input1.high},
        {3, input0.low, input0.high, input1.type, input1.low, input1.high},    // no such type
        {input0.type, input0.low, input0.high, input1.type, input1.low, input1.high}, // unchanged
    };
    for (const Settings& settings : refused)
        EXPECT_FALSE(push(std::make_unique<ConfigureGpioInputPortsCommand>(settings, context())));
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(controller()->getGpioInput(0), input0);

    // The bounds themselves are valid: 0 and 240 are accepted, and so are two equal thresholds.
    ASSERT_TRUE(push(std::make_unique<ConfigureGpioInputPortsCommand>(
        Settings{input0.type, 240, 240, input1.type, 0, 240}, context())));
    EXPECT_EQ(controller()->getGpioInput(0), (GpioInputConfig{input0.type, 240, 240}));
    EXPECT_EQ(controller()->getGpioInput(1), (GpioInputConfig{input1.type, 0, 240}));
}

TEST_F(ControllerCommands, MirroringOnRemovesTheSecondOutputsUniverseAndUndoBringsItBackWhole)
{
    // Kept for the whole test, since the undo must bring the universe back under this very id.
    const std::int32_t second = outputUniverse(SecondOutput);
    ASSERT_NE(second, -1);
    patchedFixture(std::uint32_t(second));
    ASSERT_EQ(patchItems(std::uint32_t(second)), 2u);
    engine->services().selectionManager().selectUniverse(std::uint32_t(second), SelectionManager::ClearAndSelect);
    ASSERT_EQ(selectedUniverses(), std::set<std::uint32_t>{std::uint32_t(second)});
    const int steps = stack().count();
    // Mirroring is off already, so there is nothing to change and no step is added.
    EXPECT_FALSE(push(std::make_unique<SetDmxMirroredCommand>(false, context())));
    EXPECT_EQ(stack().count(), steps);

    ASSERT_TRUE(push(std::make_unique<SetDmxMirroredCommand>(true, context())));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set DMX Mirrored"));
    EXPECT_TRUE(controller()->getDmxMirrored());
    // Gone from the project, and on the next line from the tracker's index by address; the two are
    // separate lookups and must agree.
    EXPECT_FALSE(Archive::findObject<Universe>(second));
    EXPECT_EQ(outputUniverse(SecondOutput), -1);
    EXPECT_EQ(cachedEntries(std::uint32_t(second)), 0u);
    // The removed universe was deselected; the default one stands in.
    EXPECT_FALSE(selectedUniverses().count(std::uint32_t(second)));
    EXPECT_NE(outputUniverse(FirstOutput), -1);

    stack().undo();
    EXPECT_FALSE(controller()->getDmxMirrored());
    EXPECT_EQ(outputUniverse(SecondOutput), second);
    EXPECT_EQ(patchItems(std::uint32_t(second)), 2u);
    EXPECT_EQ(cachedEntries(std::uint32_t(second)), 2u);
    // Selected again by hand, so that the redo too has something to deselect; a check after the
    // first run alone would miss a redo that leaves a removed universe selected.
    engine->services().selectionManager().selectUniverse(std::uint32_t(second), SelectionManager::ClearAndSelect);

    stack().redo();
    EXPECT_TRUE(controller()->getDmxMirrored());
    EXPECT_FALSE(Archive::findObject<Universe>(second));
    EXPECT_FALSE(selectedUniverses().count(std::uint32_t(second)));
    // A second round of undo: the id must hold over repeated undo and redo, not only the first
    // time.
    stack().undo();
    EXPECT_EQ(outputUniverse(SecondOutput), second);
}

TEST_F(ControllerCommands, MirroringOffCreatesTheUniverseUnderOneIdAndUndoDeselectsIt)
{
    const std::int32_t removed = outputUniverse(SecondOutput);
    ASSERT_TRUE(push(std::make_unique<SetDmxMirroredCommand>(true, context())));
    // With the history gone no earlier step can bring the old universe back, so the one found
    // below was made by the new command.
    stack().clear();
    ASSERT_EQ(outputUniverse(SecondOutput), -1);

    auto off = std::make_unique<SetDmxMirroredCommand>(false, context());
    // Kept because the pointer is moved away next. The undo stack then owns the command, so this
    // is valid only while the command stays on the stack.
    const SetDmxMirroredCommand* command = off.get();
    ASSERT_TRUE(push(std::move(off)));
    EXPECT_FALSE(controller()->getDmxMirrored());
    const std::int32_t created = outputUniverse(SecondOutput);
    ASSERT_NE(created, -1);
    // The command remembers the id it created; that is the universe its undo has to remove.
    EXPECT_EQ(command->universeToRemove(), created);
    (void)removed;
    engine->services().selectionManager().selectUniverse(std::uint32_t(created), SelectionManager::ClearAndSelect);

    stack().undo();
    EXPECT_TRUE(controller()->getDmxMirrored());
    EXPECT_FALSE(Archive::findObject<Universe>(created));
    EXPECT_FALSE(selectedUniverses().count(std::uint32_t(created)));
    stack().redo();
    // Redo must reuse the first id. A new one on each redo would break later steps that name the
    // universe by id.
    EXPECT_EQ(outputUniverse(SecondOutput), created);
    EXPECT_TRUE(Archive::findObject<Universe>(created));
}

TEST_F(ControllerCommands, MirroringIsRefusedWhereTheModelOrTheProjectDisagrees)
{
    // Counted before the edits below, so the check at the end covers both refusals and also shows
    // that edit() adds no undo step.
    const int steps = stack().count();
    // Model type 2 has no mirroring setting.
    edit([] { Archive::editObject<Controller>(0)->setModelType(2); });
    EXPECT_FALSE(push(std::make_unique<SetDmxMirroredCommand>(true, context())));
    // The refused command must not have removed the second universe either.
    EXPECT_TRUE(Archive::findObject<Universe>(outputUniverse(SecondOutput)));
    // Mirroring off while the second output has no universe: left alone.
    edit([] { Archive::editObject<Controller>(0)->setModelType(7); });
    // The model supports mirroring again, so the refusal that follows can only come from the
    // missing universe.
    const std::int32_t second = outputUniverse(SecondOutput);
    // Removed past the undo stack, which leaves the count of steps as it was.
    edit([&] { TarnelOperations::deleteUniversesWithoutUndo(Pellin::makeBitvector(80, std::uint32_t(second))); });
    EXPECT_FALSE(push(std::make_unique<SetDmxMirroredCommand>(true, context())));
    EXPECT_FALSE(controller()->getDmxMirrored());
    EXPECT_EQ(stack().count(), steps);
}

// A text as the user might type it, and whether adding it as an address must succeed.
struct HostCase
{
    const char* text;
    bool accepted;
};

TEST_F(ControllerCommands, DirectConnectAddressesFollowTheOneHostPattern)
{
    // The port is tested on both sides of its limits: 65535 passes, 0 and 65536 do not.
    // 99999999999 does not fit in 32 bits, so it must be refused and not wrapped into a valid
    // port.
    const HostCase cases[] = {
        {"192.168.1.10", true},
        {"192.168.1.10:1234", true},
        {"controller.local:8080", true},
        {"10.0.0.1:65535", true},
        {"controller", false},           // one label
        {"-abc.def", false},
        {"abc-.def", false},
        {"1.2.3.4:", false},             // a colon without digits
        {"controller.local:", false},
        {"10.0.0.300", false},           // digits and dots: an IPv4 address or nothing
        {"10.0.0.1:0", false},           // ports 1 to 65535 only
        {"10.0.0.1:65536", false},
        {"10.0.0.1:99999999999", false},
        {"controller .local", false},    // spaces
        {" 10.0.0.1", false},
        {"10.0.0.1 ", false},
        {"", false},
    };
    const int steps = stack().count();
    int accepted = 0;
    for (const HostCase& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(push(std::make_unique<AddDirectConnectAddressCommand>(text)), c.accepted) << c.text;
        const auto addresses = Archive::findObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId);
        // The list is checked besides the result of the push: a refused text must not be stored.
        // This works because no text occurs twice in the table.
        EXPECT_EQ(addresses->hasAddress(text), c.accepted) << c.text;
        // Four rows are accepted, so the stack must have grown by exactly four steps; the refused
        // ones add none.
        accepted += c.accepted ? 1 : 0;
    }
    EXPECT_EQ(stack().count(), steps + accepted);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Add Direct Connect Address"));
    // Reads the list anew and returns a copy on each call, since undo and redo change it between
    // the checks.
    const auto list = [] {
        return Archive::findObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId)->getAddresses();
    };
    // Already listed: refused; the list compares case-sensitively.
    EXPECT_FALSE(push(std::make_unique<AddDirectConnectAddressCommand>(QStringLiteral("192.168.1.10"))));
    // Differs from the listed controller.local:8080 only in its capital C, and is still taken as a
    // new address.
    ASSERT_TRUE(push(std::make_unique<AddDirectConnectAddressCommand>(QStringLiteral("Controller.local:8080"))));
    // Add, undo, redo leaves it listed; remove, undo restores it.
    stack().undo();
    EXPECT_FALSE(list().count(QStringLiteral("Controller.local:8080")));
    stack().redo();
    EXPECT_TRUE(list().count(QStringLiteral("Controller.local:8080")));

    // An address that is not listed cannot be removed, although it is a well-formed one.
    EXPECT_FALSE(push(std::make_unique<RemoveDirectConnectAddressCommand>(QStringLiteral("10.9.9.9"))));
    ASSERT_TRUE(push(std::make_unique<RemoveDirectConnectAddressCommand>(QStringLiteral("192.168.1.10"))));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Remove Direct Connect Address"));
    EXPECT_FALSE(list().count(QStringLiteral("192.168.1.10")));
    // Removed already: a second removal is refused.
    EXPECT_FALSE(push(std::make_unique<RemoveDirectConnectAddressCommand>(QStringLiteral("192.168.1.10"))));
    // The refused second removal left no step, so this undoes the first one and the address
    // returns.
    stack().undo();
    EXPECT_TRUE(list().count(QStringLiteral("192.168.1.10")));
    // The network side follows the list.
    EXPECT_EQ(engine->directConnectAddressesModel().rowCount(), int(list().size()));
}

} // namespace ControllerCommandsTestFile
