#include "kinet/discovered_kinet_power_supplies.h"

#include "../usage_tracker/project_fixture.h"
#include "kinet/kinet_discovery_events.h"
#include "kinet/kinet_power_supply_library.h"
#include "kinet_test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

namespace DiscoveredKinetPowerSuppliesTestFile {

using namespace KinetTest;

const DiscoveredKinetPowerSupplies::Colours Colours{QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3)};

KinetDiscoveryRecord announced(std::uint32_t address, std::uint64_t serial, const std::string& description = {})
{
    KinetDiscoveryRecord r;
    r.kind = KinetDiscoveryRecord::SupplyAnnounced;
    r.address = address;
    r.serial = serial;
    r.value = 2;
    r.mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    r.description = description;
    r.name = "Lobby";
    return r;
}

KinetDiscoveryRecord devices(std::int32_t kind, std::uint32_t address, std::uint32_t port, std::uint32_t count = 0)
{
    KinetDiscoveryRecord r;
    r.kind = kind;
    r.address = address;
    r.value = port;
    r.count = count;
    return r;
}

class DiscoveryModel : public UsageTrackerTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        activate();
        model.setColours(Colours);
    }

    void post(const KinetDiscoveryRecord& record)
    {
        QCoreApplication::postEvent(&model, new KinetDiscoveryEvent(record));
        QCoreApplication::processEvents();
    }

    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, column), role);
    }

    // Processes events until the scan has reported its total, or the limit.
    bool scanToTheEnd(QSignalSpy& progress, int limitMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < limitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!progress.isEmpty() && progress.last().at(0).toInt() == progress.last().at(1).toInt()
                && progress.last().at(1).toInt() > 0 && !model.isRunning())
                return true;
        }
        return false;
    }

    KinetPowerSupplyLibrary library{QStringLiteral(":/kinet/power_supplies.txt")};
    DiscoveredKinetPowerSupplies model{library};
};

TEST_F(DiscoveryModel, KnownSerialTakesTheLibraryTypeAndItsPorts)
{
    EXPECT_EQ(model.columnCount(), 4);
    post(announced(0x0A000010, 0x31000001ull, "M:Maker D:Fallback #:12 R:7"));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(cell(0, 0).toString(), "PDS-60ca 7.5V DMX/Ethernet");
    EXPECT_EQ(cell(0, 1).toString(), "Lobby");
    EXPECT_EQ(cell(0, 2).toString(), "10.0.0.16");
    EXPECT_EQ(cell(0, 3).toString(), "00:1a:2b:3c:4d:5e");
    EXPECT_EQ(cell(0, 4).toUInt(), 0u);
    EXPECT_EQ(cell(0, 5).toUInt(), 0u);
    EXPECT_EQ(cell(0, 0, DiscoveredKinetPowerSupplies::HighestPortRole).toUInt(), 2u);
    EXPECT_EQ(cell(0, 1, DiscoveredKinetPowerSupplies::ProtocolVersionRole).toInt(), 2);
    EXPECT_TRUE(cell(0, 1, DiscoveredKinetPowerSupplies::ChromasicRole).toBool());
    EXPECT_EQ(cell(0, 1, DiscoveredKinetPowerSupplies::AddressRole).toUInt(), 0x0A000010u);
    EXPECT_EQ(cell(0, 3, DiscoveredKinetPowerSupplies::SortRole).toULongLong(), 0x001A2B3C4D5Eull);
    EXPECT_EQ(cell(0, 0, Qt::ForegroundRole).value<QColor>(), Colours.text);
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    const DiscoveredKinetPowerSupply* row = model.supplyAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->descriptionM, "Maker");
    EXPECT_EQ(row->descriptionD, "Fallback");
    EXPECT_EQ(row->descriptionNumber, "12");
    EXPECT_EQ(row->descriptionR, "7");

    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), "Port 1");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "IP Address");
    EXPECT_FALSE(model.headerData(6, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(cell(1, 0).isValid());

    // Heard again (on another interface, say): no second row.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    post(announced(0x0A000010, 0x31000001ull));
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(inserted.count(), 0);
}

TEST_F(DiscoveryModel, UnknownSerialHasNoPortsUntilReported)
{
    post(announced(0x0A000020, 0x12340000ull, "M:Maker D:Strip Driver #:99"));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(cell(0, 0).toString(), "Strip Driver"); // no library type: the description's D part
    EXPECT_EQ(cell(0, 0, Qt::ForegroundRole).value<QColor>(), Colours.disabledText);
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::NoItemFlags);
    EXPECT_EQ(model.supplyAt(0)->descriptionR, "");

    post(announced(0x0A000021, 0x12340000ull, "no pattern here"));
    EXPECT_EQ(cell(1, 0).toString(), "");
}

TEST_F(DiscoveryModel, DeviceReportsAddPortColumnsAndCounts)
{
    post(announced(0x0A000010, 0x31000001ull)); // two ports
    QSignalSpy columns(&model, &QAbstractItemModel::columnsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    post(devices(KinetDiscoveryRecord::DeviceSeen, 0x0A000010, 5));
    ASSERT_EQ(columns.count(), 1);
    EXPECT_EQ(columns[0].at(1).toInt(), 6);
    EXPECT_EQ(columns[0].at(2).toInt(), 8);
    EXPECT_EQ(model.columnCount(), 9);
    EXPECT_EQ(cell(0, 8).toUInt(), 1u);
    EXPECT_FALSE(cell(0, 6).isValid());
    EXPECT_EQ(cell(0, 6, Qt::BackgroundRole).value<QColor>(), Colours.disabledBase);
    EXPECT_EQ(cell(0, 7, Qt::BackgroundRole).value<QColor>(), Colours.disabledBase);
    EXPECT_FALSE(cell(0, 8, Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.headerData(8, Qt::Horizontal).toString(), "Port 5");

    changed.clear();
    post(devices(KinetDiscoveryRecord::DeviceCount, 0x0A000010, 1, 3));
    post(devices(KinetDiscoveryRecord::Device64, 0x0A000010, 0x10001));
    post(devices(KinetDiscoveryRecord::Device48, 0x0A000010, 2));
    EXPECT_EQ(cell(0, 4).toUInt(), 4u);
    EXPECT_EQ(cell(0, 5).toUInt(), 1u);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed[0].at(0).toModelIndex(), model.index(0, 4)); // one cell each
    EXPECT_EQ(changed[0].at(1).toModelIndex(), model.index(0, 4));

    // A port list resets the counts of the ports it names.
    KinetDiscoveryRecord list;
    list.kind = KinetDiscoveryRecord::PortList;
    list.address = 0x0A000010;
    list.ports = {{1, 0x55}, {2, 0x66}};
    post(list);
    EXPECT_EQ(cell(0, 4).toUInt(), 0u);
    EXPECT_EQ(cell(0, 5).toUInt(), 0u);
    EXPECT_EQ(cell(0, 8).toUInt(), 1u);

    // Reports about an address without a row change nothing.
    post(devices(KinetDiscoveryRecord::DeviceSeen, 0x0A0000FF, 12));
    EXPECT_EQ(model.columnCount(), 9);
}

TEST_F(DiscoveryModel, ProjectMarksDisableRows)
{
    post(announced(0x0A000010, 0x31000001ull));
    post(announced(0x0A000011, 0x31000001ull));
    post(announced(0x0A000012, 0x31000001ull));
    edit([] { UsageTracker::setKinetPowerSupplyEntry(0x0A000011, 1, true); });
    edit([] { UsageTracker::setKinetPowerSupplyEntry(0x0A000012, 2, true); });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.refreshProjectMarks();
    ASSERT_EQ(changed.count(), 1); // rows 1 and 2 in one run
    EXPECT_EQ(changed[0].at(0).toModelIndex(), model.index(1, 0));
    EXPECT_EQ(changed[0].at(1).toModelIndex(), model.index(2, model.columnCount() - 1));
    EXPECT_EQ(model.flags(model.index(1, 0)), Qt::NoItemFlags);
    EXPECT_EQ(cell(1, 2, Qt::ForegroundRole).value<QColor>(), Colours.disabledText);
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    // A supply announced while its address is in the project starts marked.
    post(announced(0x0A000011, 0x31000001ull));
    edit([] { UsageTracker::setKinetPowerSupplyEntry(0x0A000013, 3, true); });
    post(announced(0x0A000013, 0x31000001ull));
    EXPECT_TRUE(model.supplyAt(3)->inProject);

    changed.clear();
    model.clearProjectMarks();
    ASSERT_EQ(changed.count(), 1); // rows 1 to 3 in one run
    EXPECT_EQ(changed[0].at(0).toModelIndex(), model.index(1, 0));
    EXPECT_EQ(changed[0].at(1).toModelIndex(), model.index(3, model.columnCount() - 1));
    EXPECT_EQ(model.flags(model.index(3, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

TEST_F(DiscoveryModel, ScanOfTwoInterfacesReportsProgressPerInterface)
{
    FakeKinetSupply fake;
    fake.answer(0x0001, announcement(0x0002, SupplyAddress, 2, 0x31000001,
                                     QByteArray("M:Maker D:PDS #:1") + '\0' + "Stage"));
    fake.answer(0x0207, pdu(2, 0x0208, QByteArray::fromHex("01000000" "05010400" "00000000")));
    model.setEnvironment(loopback(fake, 1200, 200));
    QSignalSpy progress(&model, &DiscoveredKinetPowerSupplies::progress);
    model.start({1, 2});
    EXPECT_TRUE(model.isRunning());
    EXPECT_EQ(model.currentInterface(), 1);
    EXPECT_EQ(model.progressTotal(), 200);
    ASSERT_TRUE(scanToTheEnd(progress));

    std::vector<int> values;
    for (const auto& args : progress) {
        EXPECT_EQ(args.at(1).toInt(), 200);
        values.push_back(args.at(0).toInt());
    }
    ASSERT_GE(values.size(), 5u);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 200);
    const auto atHundred = std::find(values.begin(), values.end(), 100);
    ASSERT_NE(atHundred, values.end());
    for (auto it = values.begin() + 1; it != atHundred; ++it)
        EXPECT_TRUE(*it > 0 && *it < 100 + 10) << *it; // the first interface's percent
    for (auto it = atHundred + 1; it + 1 != values.end(); ++it)
        EXPECT_TRUE(*it > 100 && *it < 200 + 10) << *it;
    EXPECT_GE(atHundred - values.begin(), 2);

    // The supply was heard on both interfaces: one row, its port 5 counted twice.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(cell(0, 0).toString(), "PDS-60ca 7.5V DMX/Ethernet");
    EXPECT_EQ(cell(0, 1).toString(), "Stage");
    EXPECT_EQ(cell(0, 2).toString(), "127.0.0.2");
    EXPECT_EQ(model.columnCount(), 9);
    EXPECT_EQ(cell(0, 8).toUInt(), 2u);
    EXPECT_EQ(model.currentInterface(), -1);

    // A new scan starts from an empty table.
    model.startOnInterface(DownInterface);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 4);
    progress.clear();
    ASSERT_TRUE(scanToTheEnd(progress, 3000));
    EXPECT_EQ(progress.last().at(0).toInt(), 100);
}

TEST_F(DiscoveryModel, StopEndsTheScanAndSkipsTheRemainingInterfaces)
{
    FakeKinetSupply fake;
    model.setEnvironment(loopback(fake, 20000, 1000));
    QSignalSpy progress(&model, &DiscoveredKinetPowerSupplies::progress);
    QElapsedTimer timer;
    timer.start();
    model.start({1, 2, 1});
    while (fake.received().empty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    model.stop();
    ASSERT_TRUE(scanToTheEnd(progress, 5000));
    EXPECT_LT(timer.elapsed(), 4000);
    EXPECT_EQ(fake.receivedOfType(0x0001).size(), 1u); // the others were skipped
    EXPECT_EQ(progress.last().at(0).toInt(), 300);
}

TEST_F(DiscoveryModel, ANewScanReplacesARunningOne)
{
    FakeKinetSupply fake;
    fake.answer(0x0001, announcement(0x0002, SupplyAddress, 1, 0x31000001, QByteArray()));
    model.setEnvironment(loopback(fake, 20000, 1000));
    QSignalSpy progress(&model, &DiscoveredKinetPowerSupplies::progress);
    QElapsedTimer timer;
    timer.start();
    model.start({1, 2});
    while (fake.received().size() < 3 && timer.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the old scan's records stay posted
    model.setEnvironment(loopback(fake, 300, 100));
    progress.clear();
    model.startOnInterface(DownInterface);
    EXPECT_LT(timer.elapsed(), 4000);
    ASSERT_TRUE(scanToTheEnd(progress, 3000));
    // Only the new scan's progress, and none of the old scan's rows.
    EXPECT_EQ(progress.first().at(0).toInt(), 0);
    EXPECT_EQ(progress.last().at(0).toInt(), 100);
    EXPECT_EQ(progress.last().at(1).toInt(), 100);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DiscoveryModel, DestroyingTheModelStopsItsScan)
{
    FakeKinetSupply fake;
    QElapsedTimer timer;
    timer.start();
    {
        DiscoveredKinetPowerSupplies scanning(library);
        scanning.setEnvironment(loopback(fake, 20000, 1000));
        scanning.start({1, 2});
        while (fake.received().empty() && timer.elapsed() < 5000)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LT(timer.elapsed(), 4000);
    EXPECT_FALSE(KiNETAPI::isOpen());
    QCoreApplication::processEvents(); // nothing is delivered to the model that is gone
}

} // namespace DiscoveredKinetPowerSuppliesTestFile
