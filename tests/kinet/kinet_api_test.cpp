#include "kinet/kinet_api.h"

#include "kinet_test_environment.h"
#include "pellin_core/uptime.h"

#include <gtest/gtest.h>

#include <net/if.h>

#include <chrono>
#include <thread>

namespace KinetApiTestFile {

using namespace KinetTest;

std::vector<KinetDiscoveryRecord> discover(const KiNETAPI::Environment& environment, std::uint32_t interface = 1)
{
    std::vector<KinetDiscoveryRecord> records;
    KiNETAPI::discoverSupplies(interface, [&](KinetDiscoveryRecord& r) { records.push_back(r); }, environment);
    return records;
}

std::vector<KinetDiscoveryRecord> found(const std::vector<KinetDiscoveryRecord>& records)
{
    std::vector<KinetDiscoveryRecord> kept;
    for (const KinetDiscoveryRecord& r : records)
        if (r.kind != KinetDiscoveryRecord::Progress)
            kept.push_back(r);
    return kept;
}

std::int64_t elapsedSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

TEST(KinetApi, DefaultsSpeakOnPort6038ForFifteenSeconds)
{
    const KiNETAPI::Environment host;
    EXPECT_EQ(host.port, 6038);
    EXPECT_EQ(host.runMilliseconds, 15000);
    EXPECT_EQ(host.waitMilliseconds, 1000);
    EXPECT_TRUE(host.bindToDevice);
    EXPECT_EQ(host.broadcastTarget, 0u);
    // Loopback is no interface a real discovery runs on: nothing is opened.
    const unsigned loopbackIndex = if_nametoindex("lo");
    ASSERT_NE(loopbackIndex, 0u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(discover(host, loopbackIndex).empty());
    EXPECT_LT(elapsedSince(start), 500);
    EXPECT_FALSE(KiNETAPI::open(loopbackIndex, KiNETAPI::Plain));
}

TEST(KinetApi, VersionOneSupplyGetsPortDataAndAVersionOneScan)
{
    FakeKinetSupply fake;
    fake.answer(0x0001, announcement(0x0002, SupplyAddress, 1, 0x31001234,
                                     QByteArray("M:Maker D:Model #:42 R:3") + '\0' + "Lobby" + '\0' + "junk"));
    const auto records = found(discover(loopback(fake)));

    const auto all = fake.received();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].bytes, QByteArray::fromHex("0401DC4A01000100000000000A01FAFA"));
    EXPECT_EQ(all[0].from, InterfaceAddress);
    const auto portData = fake.receivedOfType(0x0101);
    ASSERT_EQ(portData.size(), 1u);
    EXPECT_EQ(portData[0].size(), 533);
    EXPECT_EQ(portData[0].mid(12, 9), QByteArray::fromHex("00000000FFFFFFFF00"));
    EXPECT_EQ(portData[0].mid(21), QByteArray(512, '\0'));
    ASSERT_EQ(fake.receivedOfType(0x0201).size(), 1u);
    EXPECT_EQ(fake.receivedOfType(0x0201)[0], QByteArray::fromHex("0401DC4A0100010200000000" "00000000"));
    EXPECT_TRUE(fake.receivedOfType(0x000A).empty());
    EXPECT_TRUE(fake.receivedOfType(0x0207).empty());

    ASSERT_EQ(records.size(), 1u);
    const KinetDiscoveryRecord& supply = records[0];
    EXPECT_EQ(supply.kind, KinetDiscoveryRecord::SupplyAnnounced);
    EXPECT_EQ(supply.address, SupplyAddress);
    EXPECT_EQ(supply.value, 1u);
    EXPECT_EQ(supply.serial, 0x31001234u);
    EXPECT_EQ(supply.mac, (std::array<std::uint8_t, 6>{0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}));
    EXPECT_EQ(supply.description, "M:Maker D:Model #:42 R:3");
    EXPECT_EQ(supply.name, "Lobby");
}

TEST(KinetApi, VersionTwoSupplyIsAskedForPortsAndDevices)
{
    FakeKinetSupply fake;
    fake.answer(0x0001, announcement(0x000F, SupplyAddress, 2, 0x0102030405060708ull, QByteArray("desc") + '\0' + "name"));
    fake.answer(0x000A, pdu(1, 0x000B, QByteArray::fromHex("02000000" "0111000000000000" "0222000000000000")));
    fake.answer(0x0207, pdu(2, 0x0206, QByteArray::fromHex("01020000")));
    fake.answer(0x0207, pdu(2, 0x0206, QByteArray::fromHex("00000000")));
    fake.answer(0x0207, pdu(2, 0x0202, QByteArray::fromHex("00")));
    // Port report: port 3 counts 2 and 5; port 4 one seen device; port 5 a
    // 64-bit id; port 6 a 48-bit id; port 7 an unknown kind, skipped.
    fake.answer(0x0207, pdu(2, 0x0208,
                            QByteArray::fromHex("05000000"
                                                "03020800" "0200000005000000"
                                                "04010400" "AABBCCDD"
                                                "05030800" "0807060504030201"
                                                "06040600" "060504030201"
                                                "07090200" "FFFF")));
    const auto records = found(discover(loopback(fake)));

    std::vector<std::uint16_t> order;
    for (const auto& r : fake.received())
        order.push_back(typeOf(r.bytes));
    EXPECT_EQ(order, (std::vector<std::uint16_t>{0x0001, 0x0108, 0x000A, 0x0207}));
    const QByteArray portData = fake.receivedOfType(0x0108).at(0);
    EXPECT_EQ(portData.size(), 536);
    EXPECT_EQ(portData.mid(4, 2), QByteArray::fromHex("0200"));
    EXPECT_EQ(portData.mid(12, 12), QByteArray::fromHex("FFFFFFFF" "00" "00" "0000" "0002" "0000"));
    EXPECT_EQ(fake.receivedOfType(0x0207).at(0), QByteArray::fromHex("0401DC4A0200070200000000" "00000000"));

    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(records[0].kind, KinetDiscoveryRecord::SupplyAnnounced);
    EXPECT_EQ(records[0].serial, 0x0102030405060708ull);
    EXPECT_EQ(records[0].value, 2u);
    EXPECT_EQ(records[1].kind, KinetDiscoveryRecord::PortList);
    EXPECT_EQ(records[1].address, SupplyAddress);
    EXPECT_EQ(records[1].ports, (std::map<std::uint8_t, std::uint8_t>{{1, 0x11}, {2, 0x22}}));
    // 0x0206 with 01 02 00 00: three devices on port 1; all zero: no record.
    EXPECT_EQ(records[2].kind, KinetDiscoveryRecord::DeviceCount);
    EXPECT_EQ(records[2].value, 1u);
    EXPECT_EQ(records[2].count, 3u);
    EXPECT_EQ(records[3].kind, KinetDiscoveryRecord::DeviceSeen);
    EXPECT_EQ(records[3].value, 1u);
    EXPECT_EQ(records[4].kind, KinetDiscoveryRecord::DeviceCount);
    EXPECT_EQ(records[4].value, 3u);
    EXPECT_EQ(records[4].count, 2u);
    EXPECT_EQ(records[5].count, 5u);
    EXPECT_EQ(records[6].kind, KinetDiscoveryRecord::DeviceSeen);
    EXPECT_EQ(records[6].value, 4u);
    EXPECT_EQ(records[7].kind, KinetDiscoveryRecord::Device64);
    EXPECT_EQ(records[7].value, 5u);
    EXPECT_EQ(records[8].kind, KinetDiscoveryRecord::Device48);
    EXPECT_EQ(records[8].value, 6u);
}

TEST(KinetApi, PortReportEntriesOfEveryKind)
{
    FakeKinetSupply fake;
    fake.answer(0x0001, pdu(2, 0x0208,
                            QByteArray::fromHex("03000000"
                                                "05030800" "0807060504030201"
                                                "06040600" "060504030201"
                                                "02010600" "000000000000")));
    const auto records = found(discover(loopback(fake)));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].kind, KinetDiscoveryRecord::Device64);
    EXPECT_EQ(records[0].value, 5u);
    EXPECT_EQ(records[0].serial, 0x0102030405060708ull);
    EXPECT_EQ(records[1].kind, KinetDiscoveryRecord::Device48);
    EXPECT_EQ(records[1].value, 6u);
    EXPECT_EQ(records[1].serial, 0x010203040506ull);
    // Length 6 with 4-byte entries: rounded up to two devices seen.
    EXPECT_EQ(records[2].kind, KinetDiscoveryRecord::DeviceSeen);
    EXPECT_EQ(records[3].kind, KinetDiscoveryRecord::DeviceSeen);
    EXPECT_EQ(records[3].value, 2u);
}

TEST(KinetApi, MalformedAndForeignRepliesAreIgnoredWhole)
{
    FakeKinetSupply fake;
    const QByteArray valid = announcement(0x0002, SupplyAddress, 1, 0x31000000, QByteArray("d") + '\0' + "n");
    const QByteArray replies[] = {
        valid.left(31),                                                       // announcement short of 32 bytes
        announcement(0x000F, SupplyAddress, 2, 1, QByteArray()).left(35),    // long-serial one short of 36
        pdu(1, 0x000B, QByteArray::fromHex("03000000" "0100000000000000")), // three ports, one present
        pdu(1, 0x000B, QByteArray::fromHex("01")),                           // count without entries
        pdu(2, 0x0208, QByteArray::fromHex("02000000" "03020400" "01000000" "04020800" "01000000")),
        pdu(2, 0x0208, QByteArray::fromHex("01000000" "0302")),             // sub-record header cut
        pdu(2, 0x0206, QByteArray::fromHex("0102")),                         // counts cut
        pdu(2, 0x0206, QByteArray::fromHex("00000000")),                     // no devices
        pdu(1, 0x0202).left(12),                                             // under 13 bytes
        QByteArray::fromHex("0501DC4A0100020000000000") + valid.mid(12),    // wrong magic
        pdu(1, 0x7777, QByteArray(20, 'x')),                                 // unknown type
    };
    for (const QByteArray& reply : replies)
        fake.answer(0x0001, reply);
    // A valid announcement from the interface's own address is our own echo.
    fake.answerAsEcho(0x0001, valid);
    EXPECT_TRUE(found(discover(loopback(fake))).empty());
    EXPECT_TRUE(fake.receivedOfType(0x0101).empty()); // no supply was asked anything
}

TEST(KinetApi, ProgressAfterEachWaitAndTheRunEndsByItsClock)
{
    FakeKinetSupply fake;
    // The run's clock moves 5 ms at each reading, whatever the real waits
    // took; a wait is 20 ms and the run 60 ms of that clock.
    std::int64_t reading = 0;
    int readings = 0;
    KiNETAPI::Environment environment = loopback(fake, 60, 20);
    environment.clock = [&] {
        reading = 5 * readings++;
        return reading;
    };
    std::vector<std::pair<std::int64_t, std::uint32_t>> progress;
    KiNETAPI::discoverSupplies(
        1,
        [&](KinetDiscoveryRecord& r) {
            if (r.kind == KinetDiscoveryRecord::Progress)
                progress.emplace_back(reading, r.value);
        },
        environment);
    // A progress record comes only when more than a wait has passed since the
    // last one: not at 20, one wait after the start, but at 25, then at 50
    // (45 is one wait after 25), each with the share of the run in percent.
    // The run ends at the first reading of 60 or more; that one is 10 after
    // the last progress and brings none.
    EXPECT_EQ(progress, (std::vector<std::pair<std::int64_t, std::uint32_t>>{{25, 41}, {50, 83}}));
    EXPECT_EQ(readings, 13);
    EXPECT_FALSE(KiNETAPI::isOpen());
}

TEST(KinetApi, WithoutAClockOfItsOwnTheRunLastsItsTimeOnTheProcessUptime)
{
    FakeKinetSupply fake;
    const std::int64_t start = getUptimeMilliseconds();
    KiNETAPI::discoverSupplies(
        1, [](KinetDiscoveryRecord&) {}, loopback(fake, 3000, 1000));
    // The run read the same clock, so it ends no earlier than this reads.
    const std::int64_t total = getUptimeMilliseconds() - start;
    EXPECT_GE(total, 3000);
    EXPECT_LT(total, 4500);
    EXPECT_FALSE(KiNETAPI::isOpen());
}

TEST(KinetApi, RepliesDoNotProlongTheRun)
{
    FakeKinetSupply fake;
    // Every announcement brings port data, which the fake answers with
    // another announcement: the link never waits, yet the run ends on time.
    fake.answer(0x0001, announcement(0x0002, SupplyAddress, 1, 0, QByteArray()));
    fake.answer(0x0101, announcement(0x0002, SupplyAddress, 1, 0, QByteArray()));
    const auto start = std::chrono::steady_clock::now();
    discover(loopback(fake, 1000, 1000));
    EXPECT_LT(elapsedSince(start), 2000);
}

TEST(KinetApi, StopEndsTheRunAndASecondRunReturnsAtOnce)
{
    FakeKinetSupply fake;
    const auto environment = loopback(fake, 20000, 1000);
    std::atomic<bool> done{false};
    const auto start = std::chrono::steady_clock::now();
    std::thread runner([&] {
        KiNETAPI::discoverSupplies(1, [](KinetDiscoveryRecord&) {}, environment);
        done = true;
    });
    while (fake.received().empty() && elapsedSince(start) < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // While one run holds the link another ends at once, without records.
    const auto second = std::chrono::steady_clock::now();
    EXPECT_TRUE(discover(environment).empty());
    EXPECT_LT(elapsedSince(second), 200);
    KiNETAPI::stop();
    runner.join();
    EXPECT_TRUE(done);
    EXPECT_LT(elapsedSince(start), 3000);
    KiNETAPI::stop(); // no link: nothing happens
}

TEST(KinetApi, DownInterfaceGivesNoRun)
{
    FakeKinetSupply fake;
    EXPECT_TRUE(discover(loopback(fake), DownInterface).empty());
    EXPECT_TRUE(fake.received().empty());
}

TEST(KinetApi, PortDataAndSyncPdus)
{
    FakeKinetSupply fake;
    ASSERT_TRUE(KiNETAPI::open(1, KiNETAPI::Synchronised, loopback(fake)));
    EXPECT_FALSE(KiNETAPI::open(1, KiNETAPI::Plain, loopback(fake))); // one link at a time
    const std::uint8_t payload[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    KiNETAPI::sendPortData(SupplyAddress, 2, true, 3, payload, 10);
    std::vector<std::uint8_t> thirty(30, 0);
    std::copy_n(payload, 10, thirty.begin());
    KiNETAPI::sendPortData(KiNETAPI::PortDataTarget{1, 0, SupplyAddress, 0}, thirty.data(), 30);
    KiNETAPI::sendSync();
    const std::vector<std::uint8_t> tooLong(1449, 0);
    KiNETAPI::sendPortData(SupplyAddress, 2, false, 1, tooLong.data(), 1449);
    const auto start = std::chrono::steady_clock::now();
    while (fake.received().size() < 3 && elapsedSince(start) < 2000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    KiNETAPI::close();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(KiNETAPI::isOpen());

    const auto all = fake.received();
    ASSERT_EQ(all.size(), 3u);
    // Version 2, padded to 24 bytes: 48 in all, length field 24, flag 0x0FFF,
    // flags 4 on a synchronised link.
    EXPECT_EQ(all[0].bytes.size(), 48);
    EXPECT_EQ(all[0].bytes.mid(12, 12), QByteArray::fromHex("FFFFFFFF" "03" "00" "0400" "1800" "FF0F"));
    EXPECT_EQ(all[0].bytes.mid(24, 10), QByteArray::fromHex("0102030405060708090A"));
    EXPECT_EQ(all[0].bytes.mid(34), QByteArray(14, '\0'));
    // Version 1 with 30 bytes: 21 + 30, the bytes past the caller's ten are zero.
    EXPECT_EQ(all[1].bytes.size(), 51);
    EXPECT_EQ(typeOf(all[1].bytes), 0x0101);
    EXPECT_EQ(all[1].bytes.mid(31), QByteArray(20, '\0'));
    EXPECT_EQ(all[2].bytes, QByteArray::fromHex("0401DC4A0200090100000000" "00000000"));
}

} // namespace KinetApiTestFile
