/*
 * Checks how stations of older projects are upgraded: the hardware type derived from the model
 * key, the station's user number, and the remote device assigned to it. Tests put stations and
 * devices into the shared database db, run fixupStations inside edit with a stored archive
 * version, and read the result back through committed, count or devicesOf. The work done depends
 * on that version, so versions are picked around the limits, such as 788 and 789 for the hardware
 * type.
 */
#include "upgrade/station_upgrade.h"
#include "upgrade_project.h"

#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/stations/station.h"

namespace StationUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

// Braces and letter case make no difference to QUuid::fromString, so these spellings can be mixed.
const QUuid FiveInch = QUuid::fromString(QStringLiteral("{62cdcac9-4ab5-4735-9fce-38c456163194}"));
const QUuid EightInch = QUuid::fromString(QStringLiteral("800A3FA3-8032-4A85-BB1B-BEC259606A2F"));
const QUuid TouchApp = QUuid::fromString(QStringLiteral("F841592A-8796-40E8-9B11-23E4B75294DA"));

class StationUpgrade : public UpgradeProject
{
protected:
    // Sets the model's key and class but not its hardware type, which is left for fixupStations to
    // derive. The id leaves the callback by reference.
    Archive::ObjectId addStation(std::uint32_t number, const QUuid& key,
                                 StationModelClass modelClass = StationModelClass::TouchPanel)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto station = std::make_shared<Station>();
            station->setUserNumber(number);
            StationModel model;
            model.key = key;
            model.modelClass = modelClass;
            station->setModel(model);
            id = add(station);
        });
        return id;
    }

    Archive::ObjectId addDevice(std::uint8_t type, std::uint8_t number, Archive::ObjectId station)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto device = std::make_shared<RemoteDevice>(RDKey(type, number));
            device->setStationId(static_cast<std::uint32_t>(station));
            id = add(device);
        });
        return id;
    }

    // The iterator starts before the first object, so next() must run before the first access. A
    // station without devices gives an empty vector.
    std::vector<Archive::ObjectId> devicesOf(Archive::ObjectId station) const
    {
        std::vector<Archive::ObjectId> ids;
        for (auto it = Archive::ObjectIterator<RemoteDevice>::begin(db); it.next();) {
            if (it->getStationId() == static_cast<std::int32_t>(station))
                ids.push_back(it.getObjectId());
        }
        return ids;
    }
};

TEST(StationHardwareType, ByModelKey)
{
    EXPECT_EQ(stationHardwareType(FiveInch), 111);
    EXPECT_EQ(stationHardwareType(EightInch), 112);
    EXPECT_EQ(stationHardwareType(TouchApp), 113);
    EXPECT_EQ(stationHardwareType(QUuid()), 255);
    // Differs from FiveInch in the last digit alone, 5 instead of 4, and must still count as
    // unknown.
    EXPECT_EQ(stationHardwareType(QUuid::fromString(QStringLiteral("62CDCAC9-4AB5-4735-9FCE-38C456163195"))), 255);
}

TEST_F(StationUpgrade, NothingChangesFromVersion789)
{
    addStation(12, EightInch);
    addStation(250, FiveInch);
    const auto before = snapshot();
    edit([&] { fixupStations(789, db); });
    EXPECT_EQ(snapshot(), before);
}

// The panel has no device, so an off-by-one limit would make one appear at 358; version 357 still
// makes them, as a later test shows.
TEST_F(StationUpgrade, At788TheHardwareTypeIsWrittenAndAt358NoDeviceIsMade)
{
    const auto panel = addStation(12, EightInch);
    const auto devices = count<RemoteDevice>();
    edit([&] { fixupStations(788, db); });
    EXPECT_EQ(committed<Station>(panel)->getModel().hardwareType, 112);
    edit([&] { fixupStations(358, db); });
    EXPECT_EQ(count<RemoteDevice>(), devices);
}

// Station number 250 and the mismatched device number 4 would both change at version 500; at 700
// they must survive.
TEST_F(StationUpgrade, AtVersion700OnlyTheHardwareTypeIsWritten)
{
    const auto panel = addStation(250, FiveInch);
    const auto unknown = addStation(3, QUuid::createUuid());
    addDevice(111, 4, panel);
    const auto devices = count<RemoteDevice>();
    edit([&] { fixupStations(700, db); });
    EXPECT_EQ(committed<Station>(panel)->getModel().hardwareType, 111);
    EXPECT_EQ(committed<Station>(panel)->getUserNumber(), 250u);
    EXPECT_EQ(committed<Station>(unknown)->getModel().hardwareType, 255);
    EXPECT_EQ(count<RemoteDevice>(), devices);
    EXPECT_EQ(committed<RemoteDevice>(devicesOf(panel).at(0))->getNumber(), 4);
}

TEST_F(StationUpgrade, AtVersion300ATouchStationGetsItsOwnDevice)
{
    const auto panel = addStation(12, EightInch);
    const auto none = addStation(13, EightInch, StationModelClass::None);
    const auto served = addDevice(112, 40, none);
    edit([&] { fixupStations(300, db); });

    EXPECT_EQ(committed<Station>(panel)->getModel().hardwareType, 112);
    const auto devices = devicesOf(panel);
    ASSERT_EQ(devices.size(), 1u);
    // The expected device stays outside the database. Comparing bytes covers more of the object
    // than checking type 112 and number 12 would.
    auto expected = std::make_shared<RemoteDevice>(RDKey(112, 12));
    expected->setStationId(static_cast<std::uint32_t>(panel));
    EXPECT_EQ(bytesOf(*committed<RemoteDevice>(devices[0])), bytesOf(*expected));
    // A station of no touch class gets no device; the one serving it takes its number.
    EXPECT_EQ(devicesOf(none), std::vector<Archive::ObjectId>{served});
    EXPECT_EQ(committed<RemoteDevice>(served)->getNumber(), 13);
}

// Number 1 is taken, so 250 moves to the lowest free number, 2. The device goes from 99 to 2,
// which shows that it follows the station's new number and not its old one.
TEST_F(StationUpgrade, AtVersion500AStationBeyond200IsRenumberedWithItsDevice)
{
    addStation(1, FiveInch);
    const auto far = addStation(250, FiveInch);
    const auto device = addDevice(111, 99, far);
    edit([&] { fixupStations(500, db); });
    EXPECT_EQ(committed<Station>(far)->getUserNumber(), 2u);
    EXPECT_EQ(committed<RemoteDevice>(device)->getNumber(), 2);
    EXPECT_EQ(committed<RemoteDevice>(device)->getType(), 111);
}

// Both devices point at station 7, but the number goes to the one added last: 51 becomes 7 and 50
// stays.
TEST_F(StationUpgrade, OfTwoDevicesOfOneStationOnlyTheHigherIdIsRenumbered)
{
    const auto station = addStation(7, FiveInch);
    const auto lower = addDevice(111, 50, station);
    const auto higher = addDevice(111, 51, station);
    edit([&] { fixupStations(655, db); });
    EXPECT_EQ(committed<RemoteDevice>(lower)->getNumber(), 50);
    EXPECT_EQ(committed<RemoteDevice>(higher)->getNumber(), 7);
    edit([&] { fixupStations(656, db); });
    EXPECT_EQ(committed<RemoteDevice>(higher)->getNumber(), 7);
}

// The type falls back to 255 and the number comes from the station, but no station id is set. That
// is why devicesOf finds nothing and the new device is located as the last one iterated.
TEST_F(StationUpgrade, AnUnknownKeyGivesADeviceOfType255WithoutAssignment)
{
    const auto station = addStation(5, QUuid::createUuid(), StationModelClass::MobileTouchDevice);
    const auto before = count<RemoteDevice>();
    edit([&] { fixupStations(357, db); });
    ASSERT_EQ(count<RemoteDevice>(), before + 1);
    EXPECT_TRUE(devicesOf(station).empty());
    Archive::ObjectId last = -1;
    for (auto it = Archive::ObjectIterator<RemoteDevice>::begin(db); it.next();)
        last = it.getObjectId();
    EXPECT_EQ(bytesOf(*committed<RemoteDevice>(last)), bytesOf(RemoteDevice(RDKey(255, 5))));
}

// The station array holds 100 stations, so the pool of 200 numbers cannot
// run dry; stations are renumbered in id order around the numbers in use.
TEST_F(StationUpgrade, StationsAreRenumberedInIdOrderAroundTheNumbersInUse)
{
    std::vector<Archive::ObjectId> stations;
    edit([&] {
        for (std::uint32_t i = 0; i < 20; ++i) {
            auto station = std::make_shared<Station>();
            // Index 10 already holds 3, within the pool; the other stations start above 200. The
            // first two get 1 and 2, the third skips to 4, and the one after index 10 goes on with
            // 12.
            station->setUserNumber(i == 10 ? 3 : 1000 + i);
            StationModel model;
            model.key = FiveInch;
            model.modelClass = StationModelClass::TouchPanel;
            station->setModel(model);
            stations.push_back(add(station));
        }
    });
    edit([&] { fixupStations(300, db); });
    std::vector<std::uint32_t> numbers;
    for (const auto id : stations)
        numbers.push_back(committed<Station>(id)->getUserNumber());
    // Number 3 was claimed before any station was renumbered.
    const std::vector<std::uint32_t> expected{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 3, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(count<RemoteDevice>(), 20u);
}

} // namespace StationUpgradeTestFile
