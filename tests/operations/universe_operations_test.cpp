#include "operations/remote_device_operations.h"
#include "operations/universe_operations.h"
#include "operations_project.h"

#include "model/core/remote_device.h"
#include "model/output/edmx_pass_through_bus.h"
#include "model/output/kinet_power_supply.h"
#include "model/programming/dmx_recording.h"

namespace UniverseOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

class Universes : public ProjectTest
{
protected:
    std::uint32_t universe(std::uint32_t controller, const Universe::Address& address)
    {
        std::uint32_t id = 0;
        edit([&] { id = createUniverse(controller, address); });
        return id;
    }

    std::uint32_t recording(std::map<std::uint16_t, std::uint32_t> map)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto made = std::make_shared<DmxRecording>();
            made->universeMap = std::move(map);
            id = add(made);
        });
        return static_cast<std::uint32_t>(id);
    }

    std::uint32_t bus(std::initializer_list<std::uint32_t> universes)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto made = std::make_shared<EdmxPassThroughBus>();
            for (const std::uint32_t u : universes)
                made->addUniverse(u);
            id = add(made);
        });
        return static_cast<std::uint32_t>(id);
    }

    static Pellin::Bitvector bits(Archive::ArrayId array, std::initializer_list<std::uint32_t> ids)
    {
        Pellin::Bitvector set(Archive::getArrayCapacity(array));
        for (const std::uint32_t id : ids)
            set.set(id);
        return set;
    }
};

TEST_F(Universes, DeletingOneNoBusListsTouchesNoBus)
{
    const std::uint32_t id = universe(0, {OutputProtocol::ArtNet, 3});
    EXPECT_EQ(UsageTracker::findUniverseByAddress(0, UsageTracker::addressKeyOf(*committed<Universe>(id))), id);
    const SavedObjects before = savedObjects();
    DeletedUniverse deleted;
    edit([&] { deleted = deleteUniverse(id); });
    EXPECT_EQ(deleted.busId, -1);
    EXPECT_TRUE(deleted.recordingMaps.empty());
    EXPECT_EQ(changesSince(before), std::vector<std::string>{"missing 30:" + std::to_string(id)});
    edit([&] { restoreUniverse(deleted); });
    EXPECT_TRUE(changesSince(before).empty());
    EXPECT_EQ(UsageTracker::getControllerUniverses(0).count(id), 1u);
}

TEST_F(Universes, RecordingsAndBusGetTheirWholeStateBack)
{
    const std::uint32_t id = universe(0, {OutputProtocol::Sacn, 1});
    const std::uint32_t other = universe(0, {OutputProtocol::Sacn, 2});
    const std::uint32_t first = recording({{0, id}, {1, other}, {2, id}});
    const std::uint32_t second = recording({{5, id}});
    const std::uint32_t third = recording({{0, other}});
    const std::uint32_t listing = bus({other, id});
    const SavedObjects before = savedObjects();
    std::vector<DeletedUniverse> deleted;
    edit([&] { deleteUniverses(bits(30, {id}), deleted); });
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].busId, static_cast<std::int32_t>(listing));
    EXPECT_EQ(deleted[0].recordingMaps.size(), 2u);
    EXPECT_EQ(committed<DmxRecording>(first)->universeMap, (std::map<std::uint16_t, std::uint32_t>{{1, other}}));
    EXPECT_TRUE(committed<DmxRecording>(second)->universeMap.empty());
    EXPECT_FALSE(committed<EdmxPassThroughBus>(listing)->hasUniverse(id));
    Pellin::Bitvector restored = bits(30, {});
    edit([&] { restoreUniverses(deleted, restored); });
    EXPECT_EQ(restored, bits(30, {id}));
    // The bus lists it again at its end, where it was.
    EXPECT_TRUE(changesSince(before).empty());
    EXPECT_EQ(committed<DmxRecording>(third)->universeMap, (std::map<std::uint16_t, std::uint32_t>{{0, other}}));
}

TEST_F(Universes, VanishedRecordingsAndBusesAreSkippedOnRestore)
{
    const std::uint32_t id = universe(0, {OutputProtocol::ArtNet, 9});
    const std::uint32_t rec = recording({{0, id}});
    const std::uint32_t listing = bus({id});
    DeletedUniverse deleted;
    edit([&] { deleted = deleteUniverse(id); });
    edit([&] {
        Archive::removeObject(55, Archive::getFromContext(55, rec));
        Archive::removeObject(57, Archive::getFromContext(57, listing));
    });
    edit([&] { restoreUniverse(deleted); });
    EXPECT_TRUE(committed<Universe>(id));
}

TEST_F(Universes, ReassigningTwiceRestores)
{
    const std::uint32_t id = universe(0, {OutputProtocol::ArtNet, 4});
    const std::uint32_t target = bus({});
    const SavedObjects before = savedObjects();
    UniverseAssignment assignment{7, static_cast<std::int32_t>(target)};
    edit([&] { reassignUniverse(*Archive::editObject<Universe>(id), assignment); });
    EXPECT_EQ(committed<Universe>(id)->getControllerId(), 7u);
    EXPECT_TRUE(committed<EdmxPassThroughBus>(target)->hasUniverse(id));
    EXPECT_EQ(assignment.controllerId, 0u);
    EXPECT_EQ(assignment.busId, -1);
    EXPECT_EQ(UsageTracker::getControllerUniverses(7).count(id), 1u);
    edit([&] { reassignUniverse(*Archive::editObject<Universe>(id), assignment); });
    EXPECT_TRUE(changesSince(before).empty());
    EXPECT_EQ(UsageTracker::getControllerUniverses(0).count(id), 1u);
    EXPECT_EQ(UsageTracker::getControllerUniverses(7).count(id), 0u);
}

TEST_F(Universes, ADevicesUniverseSetsItsMode)
{
    std::uint32_t device = 0;
    edit([&] { device = createRemoteDevice({101, 0, {}, {}, 1}); });
    const std::uint32_t id = universe(0, {OutputProtocol::QvnDmx, device});
    const auto mode = [&] {
        return std::get<RemoteDevice::QvnSettings>(committed<RemoteDevice>(device)->getSettings()).unitBytes[0];
    };
    DeletedUniverse deleted;
    edit([&] { deleted = deleteUniverse(id); });
    EXPECT_EQ(mode(), 1);
    edit([&] { restoreUniverse(deleted); });
    EXPECT_EQ(mode(), 3);
}

TEST_F(Universes, SupplyNumbersAndAddresses)
{
    const KinetPowerSupplySpec spec{QStringLiteral("PDS-60"), 2, 1, false, QStringLiteral("Roof"), 0x0A000005u};
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint32_t third = 0;
    edit([&] { first = createKinetPowerSupply(spec, 3); });
    EXPECT_EQ(committed<KinetPowerSupply>(first)->getUserNumber(), 3u);
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByNumber(3), first);
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0x0A000005u), first);
    EXPECT_EQ(UsageTracker::peekUserNumber(21), 4u);
    // Taken: the next free one instead.
    edit([&] { second = createKinetPowerSupply(spec, QStringLiteral("Cellar"), 0, 3); });
    EXPECT_NE(committed<KinetPowerSupply>(second)->getUserNumber(), 3u);
    EXPECT_EQ(committed<KinetPowerSupply>(second)->getUserName(), QStringLiteral("Cellar"));
    // Address 0 is not recorded.
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0), 0xFFFFFFFFu);
    edit([&] { third = createKinetPowerSupply(spec, 0); });
    EXPECT_NE(committed<KinetPowerSupply>(third)->getUserNumber(), 0u);

    const std::uint32_t number = committed<KinetPowerSupply>(first)->getUserNumber();
    edit([&] { deleteKinetPowerSupplies(bits(21, {first})); });
    EXPECT_FALSE(committed<KinetPowerSupply>(first));
    EXPECT_TRUE(UsageTracker::isUserNumberFree(21, number));
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByNumber(number), 0xFFFFFFFFu);
}

} // namespace UniverseOperationsTestFile
