// The universe and KiNET power-supply commands and the feature and
// supply-address commands on a project activated by the real engine, its
// change handlers hooked up as the shell does: each command one undo step
// that keeps the patch, the patch cache, the usage records and the universe
// selection consistent; refusals made before anything is pushed, with their
// messages.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/add_universe_command.h"
#include "commands/command_services.h"
#include "commands/create_kinet_power_supplies_command.h"
#include "commands/delete_kinet_power_supplies_command.h"
#include "commands/delete_universes_command.h"
#include "commands/edit_gui_features_command.h"
#include "commands/set_kinet_power_supply_address_command.h"
#include "model/core/gui_features.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "operations/fixture_creation.h"
#include "operations/universe_operations.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace UniverseCommandsTestFile {

using Address = Universe::Address;
using Spec = TarnelOperations::KinetPowerSupplySpec;

Pellin::Bitvector bits(std::initializer_list<std::uint32_t> ids, std::size_t size = 80)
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

Spec supplySpec(std::uint32_t ports, std::uint32_t address, const QString& name = QStringLiteral("Roof"))
{
    return Spec{QStringLiteral("PDS-%1").arg(ports), ports, 1, false, name, address};
}

class UniverseCommands : public AppTest::ActivatedProject
{
protected:
    // The main controller's first DMX output, the default universe, as a
    // new project of the application has it.
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        bool found = false;
        for (auto it = Archive::ObjectIterator<Universe>::begin(open->db(), true); it.next();)
            found = found || (it->getControllerId() == 0 && it->getAddress() == Address(OutputProtocol::Dmx, 0));
        if (!found) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), id,
                               Archive::PointerBase(std::make_shared<Universe>(0, Address(OutputProtocol::Dmx, 0))),
                               open->db());
        }
        transaction.commit();
    }
    bool followsCommits() const override { return true; }

    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    CommandServices context()
    {
        return CommandServices(engine->services().selectionManager()).withPatchCache(&engine->patchCache());
    }
    template <class Command>
    bool push(std::unique_ptr<Command> command)
    {
        return engine->services().undoFramework().push(command);
    }
    std::set<std::uint32_t> selectedUniverses() { return idsOf(engine->services().selectionManager().selection(30)); }

    std::uint32_t addUniverse(const Address& address, std::uint32_t controller = 0)
    {
        std::uint32_t id = 0;
        edit([&] { id = TarnelOperations::createUniverse(controller, address); });
        return id;
    }
    std::uint32_t universeCount()
    {
        std::uint32_t count = 0;
        for (auto it = Archive::ObjectIterator<Universe>::begin(); it.next();)
            ++count;
        return count;
    }
    // DMX universes of the main controller until the project holds `count`.
    void fillUniverses(std::uint32_t count)
    {
        edit([&] {
            std::uint32_t number = 100;
            for (std::uint32_t n = universeCount(); n < count; ++n)
                TarnelOperations::createUniverse(0, Address(OutputProtocol::Dmx, number++));
        });
    }

    // A model of `elements` elements of 4 channels each, and `count`
    // fixtures of it patched one after the other from channel 0.
    std::vector<std::uint32_t> patchedFixtures(std::uint32_t universeId, std::size_t count, int elements = 2)
    {
        std::vector<std::uint32_t> fixtures;
        edit([&](TimelineBuilder::Operations& operations) {
            auto model = std::make_shared<FixtureModel>();
            model->getSpec().key = FixtureModelKey(12, 34, 1);
            model->getSpec().name = QStringLiteral("Wash");
            for (int i = 0; i < elements; ++i) {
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
            UsageTracker::addFixtureModel(*Archive::findCommittedObject<FixtureModel>(modelId));
            TarnelOperations::FixtureSettings settings;
            settings.modelKey = model->getSpec().key;
            settings.modelId = std::uint32_t(modelId);
            settings.userNumber = 1;
            std::vector<QPoint> positions;
            for (std::size_t i = 0; i < count; ++i)
                positions.emplace_back(int(i) * 100, 50);
            const auto created = TarnelOperations::createFixtures(
                positions, settings, TarnelOperations::FixtureInstanceSettings(), {}, operations);
            const auto universe = Archive::editObject<Universe>(Archive::ObjectId(universeId));
            std::uint16_t channel = 0;
            for (const auto& fixture : created.fixtures) {
                fixtures.push_back(fixture.fixtureId);
                for (const std::uint32_t element : Archive::findCommittedObject<Fixture>(fixture.fixtureId)->getElementIds()) {
                    PatchRecord record;
                    record.objectId = element;
                    record.value = 0;
                    record.startChannel = channel;
                    record.channelCount = 4;
                    universe->addPatchRecord(record);
                    channel = std::uint16_t(channel + 4);
                }
            }
        });
        return fixtures;
    }
    std::size_t cachedEntries(std::uint32_t universeId)
    {
        return engine->patchCache().entries().entriesOfUniverse(std::int32_t(universeId)).size();
    }
};

TEST_F(UniverseCommands, NewUniversesSkipUsedAddressesAndComeBackUnderTheirIds)
{
    const std::uint32_t defaultUniverse = VeskoSelectionManager::defaultUniverse();
    ASSERT_NE(defaultUniverse, Pellin::NoId);
    const std::size_t steps = stack().count();
    // Only used addresses (the default universe's twice): nothing to make.
    EXPECT_FALSE(push(std::make_unique<AddUniverseCommand>(
        std::vector<Address>{Address(OutputProtocol::Dmx, 0), Address(OutputProtocol::Dmx, 0)}, context(), messages)));
    EXPECT_EQ(stack().count(), int(steps));

    auto command = std::make_unique<AddUniverseCommand>(
        std::vector<Address>{Address(OutputProtocol::Dmx, 0), Address(OutputProtocol::ArtNet, 0x21),
                             Address(OutputProtocol::Sacn, 6), Address(OutputProtocol::ArtNet, 0x21)},
        context(), messages);
    const AddUniverseCommand* added = command.get();
    ASSERT_TRUE(push(std::move(command)));
    ASSERT_EQ(added->createdUniverses().size(), 2u);
    const std::uint32_t artNet = added->createdUniverses()[0];
    const std::uint32_t sacn = added->createdUniverses()[1];
    EXPECT_EQ(Archive::findObject<Universe>(artNet)->getAddress(), Address(OutputProtocol::ArtNet, 0x21));
    EXPECT_EQ(Archive::findObject<Universe>(sacn)->getAddress(), Address(OutputProtocol::Sacn, 6));
    EXPECT_EQ(Archive::findObject<Universe>(sacn)->getControllerId(), 0u);
    EXPECT_EQ(stack().undoText(), "New Universe");
    EXPECT_EQ(selectedUniverses(), (std::set<std::uint32_t>{artNet}));

    stack().undo();
    EXPECT_FALSE(Archive::findObject<Universe>(artNet));
    EXPECT_FALSE(Archive::findObject<Universe>(sacn));
    // Deselected: the default universe is shown instead of nothing.
    EXPECT_EQ(selectedUniverses(), (std::set<std::uint32_t>{defaultUniverse}));
    EXPECT_FALSE(UsageTracker::isUniverseAddressUsed(0, {4, 0x21, 0}));

    stack().redo();
    EXPECT_EQ(Archive::findObject<Universe>(artNet)->getAddress(), Address(OutputProtocol::ArtNet, 0x21));
    EXPECT_EQ(Archive::findObject<Universe>(sacn)->getAddress(), Address(OutputProtocol::Sacn, 6));
    EXPECT_TRUE(UsageTracker::isUniverseAddressUsed(0, {16, 6, 0}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UniverseCommands, DeletingLeavesKinetUniversesToTheirSupply)
{
    const std::uint32_t dmx = addUniverse(Address(OutputProtocol::Dmx, 7));
    std::uint32_t supply = 0;
    std::uint32_t kinet = 0;
    edit([&] {
        supply = TarnelOperations::createKinetPowerSupply(supplySpec(1, 0x0A000101u), 0);
        kinet = TarnelOperations::createUniverse(0, Address(OutputProtocol::Kinet, supply, 0));
    });
    EXPECT_FALSE(push(std::make_unique<DeleteUniversesCommand>(kinet, context())));
    auto command = std::make_unique<DeleteUniversesCommand>(bits({dmx, kinet}), context());
    EXPECT_EQ(idsOf(command->universes()), (std::set<std::uint32_t>{dmx}));
    engine->services().selectionManager().selectUniverse(dmx, SelectionManager::ClearAndSelect);
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(stack().undoText(), "Delete Universe");
    EXPECT_FALSE(Archive::findObject<Universe>(dmx));
    EXPECT_TRUE(Archive::findObject<Universe>(kinet));
    EXPECT_EQ(selectedUniverses(), (std::set<std::uint32_t>{VeskoSelectionManager::defaultUniverse()}));
    stack().undo();
    EXPECT_TRUE(Archive::findObject<Universe>(dmx));
    EXPECT_TRUE(UsageTracker::isUniverseAddressUsed(0, {1, 7, 0}));
}

TEST_F(UniverseCommands, UndoingADeletionRestoresEveryFixturesPatch)
{
    const std::uint32_t universe = addUniverse(Address(OutputProtocol::Dmx, 3));
    const std::vector<std::uint32_t> fixtures = patchedFixtures(universe, 3);
    const std::set<PatchRecord> patch = Archive::findObject<Universe>(universe)->getPatchRecords();
    ASSERT_EQ(patch.size(), 6u);
    ASSERT_EQ(cachedEntries(universe), 6u);

    ASSERT_TRUE(push(std::make_unique<DeleteUniversesCommand>(universe, context())));
    EXPECT_FALSE(Archive::findObject<Universe>(universe));
    EXPECT_EQ(cachedEntries(universe), 0u);
    for (const std::uint32_t fixture : fixtures)
        EXPECT_FALSE(engine->patchCache().isFixturePatched(std::int32_t(fixture)));

    stack().undo();
    ASSERT_TRUE(Archive::findObject<Universe>(universe));
    EXPECT_EQ(Archive::findObject<Universe>(universe)->getPatchRecords(), patch);
    EXPECT_EQ(cachedEntries(universe), 6u);
    for (const std::uint32_t fixture : fixtures)
        EXPECT_TRUE(engine->patchCache().isFixturePatched(std::int32_t(fixture)));

    stack().redo();
    EXPECT_EQ(cachedEntries(universe), 0u);
    stack().undo();
    EXPECT_EQ(cachedEntries(universe), 6u);
}

TEST_F(UniverseCommands, SuppliesMeetTheEdmxLimitThenTheUniverseCapacity)
{
    // 10 eDMX universes: a 16-port supply needs more than the 10 left.
    edit([&] {
        for (std::uint32_t n = 0; n < 10; ++n)
            TarnelOperations::createUniverse(0, Address(OutputProtocol::Sacn, n));
    });
    EXPECT_FALSE(push(std::make_unique<CreateKinetPowerSuppliesCommand>(supplySpec(16, 0x0A000001u), 1, context(),
                                                                      messages)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "There is insufficient capacity to create these outputs.");
    EXPECT_EQ(messages.shown[0].detail, "You can only create 10 more eDMX output(s) in this project.");

    // 75 universes: an 8-port supply passes the eDMX limit, not the array.
    messages.shown.clear();
    fillUniverses(75);
    EXPECT_FALSE(push(std::make_unique<CreateKinetPowerSuppliesCommand>(supplySpec(8, 0x0A000001u), 1, context(),
                                                                      messages)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text, "There is insufficient capacity to create these outputs.");
    EXPECT_TRUE(messages.shown[0].detail.contains("5")) << messages.shown[0].detail.toStdString();
    EXPECT_EQ(universeCount(), 75u);
}

TEST_F(UniverseCommands, ANewSupplyNumbersItsUniversesByItsIdAndPorts)
{
    auto command = std::make_unique<CreateKinetPowerSuppliesCommand>(supplySpec(16, 0x0A000105u, QStringLiteral("Lobby")),
                                                                     1, context(), messages);
    const CreateKinetPowerSuppliesCommand* created = command.get();
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(stack().undoText(), "Create KiNET power supply");
    ASSERT_EQ(created->createdSupplies().count(), 1u);
    const auto supplyId = std::uint32_t(created->createdSupplies().find_first());
    const auto supply = Archive::findObject<KinetPowerSupply>(supplyId);
    ASSERT_TRUE(supply);
    EXPECT_EQ(supply->getUserName(), "Lobby");
    EXPECT_EQ(supply->getIpAddress(), 0x0A000105u);
    EXPECT_EQ(supply->getPortCount(), 16u);
    EXPECT_NE(supply->getUserNumber(), 0u);
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0x0A000105u), supplyId);

    const std::set<std::uint32_t> universes = idsOf(created->createdUniverses());
    ASSERT_EQ(universes.size(), 16u);
    std::set<std::uint16_t> ports;
    for (const std::uint32_t id : universes) {
        const auto universe = Archive::findObject<Universe>(id);
        ASSERT_TRUE(universe);
        EXPECT_EQ(universe->getProtocol(), OutputProtocol::Kinet);
        EXPECT_EQ(universe->getAddress().getNumber(), supplyId);
        ports.insert(universe->getAddress().getPort());
        EXPECT_EQ(UsageTracker::findKinetUniverse(supplyId, universe->getAddress().getPort()), id);
    }
    EXPECT_EQ(ports.size(), 16u);
    EXPECT_EQ(*ports.begin(), 0);
    EXPECT_EQ(*ports.rbegin(), 15);

    stack().undo();
    EXPECT_FALSE(Archive::findObject<KinetPowerSupply>(supplyId));
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyUsed(0x0A000105u));
    for (const std::uint32_t id : universes)
        EXPECT_FALSE(Archive::findObject<Universe>(id));
    stack().redo();
    EXPECT_EQ(Archive::findObject<KinetPowerSupply>(supplyId)->getUserName(), "Lobby");
    for (const std::uint32_t id : universes)
        EXPECT_TRUE(Archive::findObject<Universe>(id));
}

TEST_F(UniverseCommands, ASuppliesAddressMustBeFreeWhenItIsCreated)
{
    std::map<std::uint32_t, Spec> found{{0x0A000107u, supplySpec(8, 0)}, {0x0A000106u, supplySpec(8, 0)}};
    auto command = std::make_unique<CreateKinetPowerSuppliesCommand>(found, context(), messages);
    const CreateKinetPowerSuppliesCommand* created = command.get();
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(stack().undoText(), "Add KiNET power supply");
    // Lowest address first.
    const auto first = std::uint32_t(created->createdSupplies().find_first());
    const auto second = std::uint32_t(created->createdSupplies().find_next(first));
    EXPECT_EQ(Archive::findObject<KinetPowerSupply>(first)->getIpAddress(), 0x0A000106u);
    EXPECT_EQ(Archive::findObject<KinetPowerSupply>(second)->getIpAddress(), 0x0A000107u);

    EXPECT_FALSE(push(std::make_unique<CreateKinetPowerSuppliesCommand>(supplySpec(1, 0x0A000107u), 1, context(),
                                                                      messages)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Create KiNET power supply");
    EXPECT_EQ(messages.shown[0].text, "The address 10.0.1.7 is already used by another power supply in the project.");
    // Two copies of one set address would share it.
    EXPECT_FALSE(push(std::make_unique<CreateKinetPowerSuppliesCommand>(supplySpec(1, 0x0A000108u), 2, context(),
                                                                      messages)));
    EXPECT_EQ(messages.shown.size(), 2u);
    // The placeholder address (no host part) is shared by any number.
    messages.shown.clear();
    EXPECT_TRUE(push(std::make_unique<CreateKinetPowerSuppliesCommand>(supplySpec(1, 0x0A000000u), 2, context(),
                                                                     messages)));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UniverseCommands, DeletingSuppliesTakesTheirUniversesAndUndoBringsThePatchBack)
{
    auto create = std::make_unique<CreateKinetPowerSuppliesCommand>(supplySpec(8, 0x0A000109u), 1, context(), messages);
    const CreateKinetPowerSuppliesCommand* created = create.get();
    ASSERT_TRUE(push(std::move(create)));
    const auto supplyId = std::uint32_t(created->createdSupplies().find_first());
    const std::set<std::uint32_t> universes = idsOf(created->createdUniverses());
    const std::uint32_t port0 = UsageTracker::findKinetUniverse(supplyId, 0);
    const std::vector<std::uint32_t> fixtures = patchedFixtures(port0, 2);
    ASSERT_EQ(cachedEntries(port0), 4u);

    // No existing supply: nothing to do, nothing pushed.
    EXPECT_FALSE(push(std::make_unique<DeleteKinetPowerSuppliesCommand>(bits({supplyId + 1}), context())));
    EXPECT_FALSE(push(std::make_unique<DeleteKinetPowerSuppliesCommand>(bits({}), context())));

    engine->services().selectionManager().selectUniverse(port0, SelectionManager::ClearAndSelect);
    auto remove = std::make_unique<DeleteKinetPowerSuppliesCommand>(supplyId, context());
    EXPECT_EQ(idsOf(remove->universes()), universes);
    ASSERT_TRUE(push(std::move(remove)));
    EXPECT_EQ(stack().undoText(), "Delete KiNET power supplies");
    EXPECT_FALSE(Archive::findObject<KinetPowerSupply>(supplyId));
    for (const std::uint32_t id : universes)
        EXPECT_FALSE(Archive::findObject<Universe>(id));
    EXPECT_FALSE(engine->services().selectionManager().isSelected(30, port0));
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyUsed(0x0A000109u));
    EXPECT_EQ(cachedEntries(port0), 0u);

    stack().undo();
    EXPECT_TRUE(Archive::findObject<KinetPowerSupply>(supplyId));
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0x0A000109u), supplyId);
    EXPECT_EQ(cachedEntries(port0), 4u);
    for (const std::uint32_t fixture : fixtures)
        EXPECT_TRUE(engine->patchCache().isFixturePatched(std::int32_t(fixture)));
}

TEST_F(UniverseCommands, AnAddressNeedsAHostPartUnderItsClass)
{
    std::uint32_t supply = 0;
    edit([&] { supply = TarnelOperations::createKinetPowerSupply(supplySpec(2, 0x0A000063u), 0); });
    struct Case
    {
        std::uint32_t address;
        bool hostPart;
    };
    const Case cases[] = {
        {0x0A000000u, false}, {0x0A000001u, true},  {0xAC100000u, false}, {0xAC100100u, true},
        {0xC0A80100u, false}, {0xC0A80101u, true},  {0xE0000000u, true},  {0xFFFFFFFFu, true},
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        SetKinetPowerSupplyAddressCommand command(supply, c.address, messages);
        EXPECT_EQ(command.isValid(), c.hostPart) << std::hex << c.address;
        if (!c.hostPart) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].title, "Set Power Supply Address");
            EXPECT_EQ(messages.shown[0].text, "The address must have a non-zero host ID.");
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
    // Its own address again: refused without a word.
    messages.shown.clear();
    EXPECT_FALSE(SetKinetPowerSupplyAddressCommand(supply, 0x0A000063u, messages).isValid());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UniverseCommands, AnAddressBelongsToOneSupplyAndUndoGivesItBack)
{
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    edit([&] {
        first = TarnelOperations::createKinetPowerSupply(supplySpec(2, 0x0A000005u), 0);
        second = TarnelOperations::createKinetPowerSupply(supplySpec(2, 0x0A000006u), 0);
    });
    EXPECT_FALSE(push(std::make_unique<SetKinetPowerSupplyAddressCommand>(second, 0x0A000005u, messages)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The address 10.0.0.5 is already used by another power supply in the project.");
    EXPECT_EQ(Archive::findObject<KinetPowerSupply>(second)->getIpAddress(), 0x0A000006u);

    ASSERT_TRUE(push(std::make_unique<SetKinetPowerSupplyAddressCommand>(second, 0x0A000007u, messages)));
    EXPECT_EQ(stack().undoText(), "Set Power Supply Address");
    EXPECT_EQ(Archive::findObject<KinetPowerSupply>(second)->getIpAddress(), 0x0A000007u);
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0x0A000007u), second);
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyUsed(0x0A000006u));
    stack().undo();
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0x0A000006u), second);
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyUsed(0x0A000007u));

    // Address 0 clears it and leaves no entry.
    ASSERT_TRUE(push(std::make_unique<SetKinetPowerSupplyAddressCommand>(first, 0, messages)));
    EXPECT_EQ(Archive::findObject<KinetPowerSupply>(first)->getIpAddress(), 0u);
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyUsed(0x0A000005u));
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0), Pellin::NoId);
}

TEST_F(UniverseCommands, ReaddressingOneOfTwoSuppliesOfAnAddressKeepsItUsed)
{
    // An older project may hold two supplies with one address.
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    edit([&] {
        first = TarnelOperations::createKinetPowerSupply(supplySpec(2, 0x0A000008u), 0);
        second = TarnelOperations::createKinetPowerSupply(supplySpec(2, 0x0A000008u), 0);
    });
    ASSERT_TRUE(push(std::make_unique<SetKinetPowerSupplyAddressCommand>(first, 0x0A000009u, messages)));
    EXPECT_TRUE(UsageTracker::isKinetPowerSupplyUsed(0x0A000008u));
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0x0A000008u), second);
    EXPECT_FALSE(SetKinetPowerSupplyAddressCommand(first, 0x0A000008u, messages).isValid());
}

TEST_F(UniverseCommands, AFeatureEditChangesOnlyWhatDiffers)
{
    const auto features = Archive::findObject<GuiFeatures>(2);
    ASSERT_TRUE(features);
    ASSERT_FALSE(features->getStates().empty());
    const GuiFeature feature = features->getStates().begin()->first;
    const GuiFeatures::State was = features->getState(feature);
    const GuiFeatures::State other = was == GuiFeatures::Enabled ? GuiFeatures::Disabled : GuiFeatures::Enabled;

    EXPECT_FALSE(EditGuiFeaturesCommand(feature, was).isValid());
    // A feature the project does not hold would change nothing.
    EXPECT_FALSE(EditGuiFeaturesCommand(GuiFeatures::FeatureCount + 3, GuiFeatures::Enabled).isValid());

    auto command = std::make_unique<EditGuiFeaturesCommand>(bits({std::uint32_t(feature)}, 64), other);
    EXPECT_EQ(command->stateFor(feature), other);
    EXPECT_FALSE(command->stateFor(feature + 1).has_value());
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(stack().undoText(), "Edit Features");
    EXPECT_EQ(Archive::findObject<GuiFeatures>(2)->getState(feature), other);
    stack().undo();
    EXPECT_EQ(Archive::findObject<GuiFeatures>(2)->getState(feature), was);
}

} // namespace UniverseCommandsTestFile
