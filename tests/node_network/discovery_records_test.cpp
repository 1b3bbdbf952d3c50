#include "node_network/discovery_datagram.h"
#include "node_network/discovery_endpoints.h"
#include "node_network/discovery_info.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/settings_fixture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace DiscoveryRecordsTestFile {

const std::uint8_t* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const std::uint8_t*>(bytes.constData());
}

bool valid(const QByteArray& bytes)
{
    return Discovery::isValidDatagram(bytesOf(bytes), static_cast<std::size_t>(bytes.size()));
}

std::map<QString, QString> recordsOf(const QString& text)
{
    return Discovery::parseRecords(text);
}

std::optional<std::pair<NodeKey, DiscoveryInfo>> decode(const QString& text, int index = 3)
{
    return decodeDiscoveryRecords(recordsOf(text), QHostAddress(QStringLiteral("192.168.1.20")), index);
}

const QString Controller = QStringLiteral("(type=kvq),(serial=S-1),(version=2.1.1),(port=38008),(subnet=24)");
const QString Panel = QStringLiteral("(type=KVJ 5),(serial=P-9),(version=2.1.1),(port=38010),(subnet=16)");

TEST(DiscoveryDatagram, QueryAndAnswerBytes)
{
    EXPECT_EQ(Discovery::queryDatagram(), QByteArray::fromHex("0101000600F8"));
    EXPECT_TRUE(valid(Discovery::queryDatagram()));

    const QByteArray answer = Discovery::answerDatagram("(type=KVQ)");
    ASSERT_EQ(answer.size(), 10 + 1 + 5); // text, its zero byte, header and checksum
    EXPECT_EQ(answer.left(4), QByteArray::fromHex("01020010"));
    EXPECT_TRUE(valid(answer));
    EXPECT_EQ(Discovery::recordText(bytesOf(answer), answer.size()), "(type=KVQ)");

    EXPECT_EQ(Discovery::answerDatagram(QByteArray(1015, 'x')).size(), 1021);
    EXPECT_TRUE(Discovery::answerDatagram(QByteArray(1016, 'x')).isEmpty());
}

TEST(DiscoveryDatagram, ValidationTable)
{
    const QByteArray answer = Discovery::answerDatagram(Controller.toUtf8());
    QByteArray badSum = answer;
    badSum[6] = char(badSum[6] + 1);
    QByteArray longerThanReceived = answer;
    longerThanReceived[2] = 0x7F;
    QByteArray otherVersion = Discovery::queryDatagram();
    otherVersion[0] = 2;
    otherVersion[5] = char(0xF8 - 1);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool valid;
    };
    const Case cases[] = {
        {"answer", answer, true},
        {"bad checksum", badSum, false},
        {"length field beyond the bytes received", longerThanReceived, false},
        {"another protocol version", otherVersion, false},
        {"four bytes", QByteArray::fromHex("01010004"), false},
        {"nothing", QByteArray(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valid(c.bytes), c.valid) << c.name;
}

TEST(DiscoveryRecords, FirstOfRepeatedKeysAndSyntax)
{
    const auto records = recordsOf("(type=KVQ),(type=KWTZ-9),(serial=a=b),(x=),(=y),garbage(z=1)");
    EXPECT_EQ(records.at("type"), "KVQ");
    EXPECT_EQ(records.at("serial"), "a=b"); // the key ends at the first "="
    EXPECT_EQ(records.at("x"), "");
    EXPECT_EQ(records.at(""), "y");
    EXPECT_EQ(records.count("z"), 0u); // a record starts the text or follows a comma
}

TEST(DiscoveryRecords, DecodingTable)
{
    struct Case
    {
        const char* name;
        QString extra;
        std::function<void(const DiscoveryInfo&)> check;
    };
    const Case cases[] = {
        {"defaults", "",
         [](const DiscoveryInfo& i) {
             EXPECT_EQ(i.type, 7);
             EXPECT_EQ(i.revision, 1u);
             EXPECT_EQ(i.dhcp, 2);
             EXPECT_EQ(i.webPort, 80u);
             EXPECT_EQ(i.secureWebPort, 443u);
             EXPECT_EQ(i.initialised, 1);
             EXPECT_EQ(i.watchdog, 2u);
             EXPECT_EQ(i.interfaceIndex, 3);
             EXPECT_EQ(i.port, 38008);
             EXPECT_EQ(i.subnet, 24);
             EXPECT_EQ(i.firmwareVersion, (std::array<std::uint8_t, 4>{2, 1, 1, 0}));
         }},
        {"web ports", ",(web=8080/8443)",
         [](const DiscoveryInfo& i) {
             EXPECT_EQ(i.webPort, 8080u);
             EXPECT_EQ(i.secureWebPort, 8443u);
         }},
        {"web part not a number", ",(web=x/8443)",
         [](const DiscoveryInfo& i) {
             EXPECT_EQ(i.webPort, 80u);
             EXPECT_EQ(i.secureWebPort, 8443u);
         }},
        {"web without a slash", ",(web=8080)",
         [](const DiscoveryInfo& i) {
             EXPECT_EQ(i.webPort, 80u);
             EXPECT_EQ(i.secureWebPort, 443u);
         }},
        {"dotted gateway", ",(gwv4=192.168.1.1)", [](const DiscoveryInfo& i) { EXPECT_EQ(i.gateway, 0xC0A80101u); }},
        {"decimal gateway", ",(gwv4=3232235777)", [](const DiscoveryInfo& i) { EXPECT_EQ(i.gateway, 0xC0A80101u); }},
        {"gateway not a number", ",(gwv4=abc)", [](const DiscoveryInfo& i) { EXPECT_EQ(i.gateway, 0u); }},
        {"uninitialised yes", ",(uninitialised=yes)", [](const DiscoveryInfo& i) { EXPECT_EQ(i.initialised, 0); }},
        {"uninitialised other", ",(uninitialised=no)", [](const DiscoveryInfo& i) { EXPECT_EQ(i.initialised, 1); }},
        {"revision too large", ",(revision=4294967296)", [](const DiscoveryInfo& i) { EXPECT_EQ(i.revision, 0u); }},
        {"dhcp", ",(dhcp=yes)", [](const DiscoveryInfo& i) { EXPECT_EQ(i.dhcp, 1); }},
        {"dhcp other", ",(dhcp=YES)", [](const DiscoveryInfo& i) { EXPECT_EQ(i.dhcp, 0); }},
        {"brand and capacity", ",(variant=Corvane),(patchCapacity=-5),(multicastKey=4660)",
         [](const DiscoveryInfo& i) {
             EXPECT_EQ(i.variant, 5);
             EXPECT_EQ(i.patchCapacity, -5);
             EXPECT_EQ(i.multicastKey, 0x1234u);
         }},
        {"release candidate", ",(version=2.1.2 RC3)",
         [](const DiscoveryInfo& i) { EXPECT_EQ(i.firmwareVersion, (std::array<std::uint8_t, 4>{2, 1, 1, 0})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = decode(Controller + c.extra);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->first, NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), "S-1"));
        c.check(decoded->second);
    }
    // The first "version" record wins, so the RC case above still reads 2.1.1.
    const auto rc = decode(QStringLiteral("(version=2.1.2 RC3),") + Controller);
    ASSERT_TRUE(rc);
    EXPECT_EQ(rc->second.firmwareVersion, (std::array<std::uint8_t, 4>{2, 1, 2, 0x43}));
}

TEST(DiscoveryRecords, DevicesAndDroppedAnswers)
{
    const auto panel = decode(Panel + ",(wheel=3),(test_mode=),(watchdog=yes),(web=1/2),(multicastKey=9)");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->second.type, 111);
    EXPECT_EQ(panel->second.wheel, 3u);
    EXPECT_EQ(panel->second.testMode, 0x80);
    EXPECT_EQ(panel->second.watchdog, 1u);
    EXPECT_EQ(panel->second.webPort, 0u);
    EXPECT_EQ(panel->second.secureWebPort, 0u);
    EXPECT_EQ(panel->second.multicastKey, 0u);

    EXPECT_FALSE(decode("(type=KDR),(serial=S),(version=2.1.1),(port=1),(subnet=24)")); // type 1
    EXPECT_FALSE(decode("(type=NOPE),(serial=S),(version=2.1.1),(port=1),(subnet=24)"));
    for (const char* missing : {"type", "serial", "version", "port", "subnet"}) {
        QString text = Controller;
        text.replace(QStringLiteral("(%1=").arg(QLatin1String(missing)), QStringLiteral("(other="));
        EXPECT_FALSE(decode(text)) << missing;
    }
}

TEST(DiscoveryRecords, HostileAnswersNeverCrash)
{
    QRandomGenerator random(15102);
    const QByteArray answer = Discovery::answerDatagram((Controller + ",(web=1/2),(gwv4=1.2.3.4)").toUtf8());
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = answer;
        for (int i = 0, n = 1 + random.bounded(8); i < n; ++i)
            bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        bytes.truncate(random.bounded(int(bytes.size()) + 1));
        const QByteArray exact(bytes.constData(), bytes.size());
        const auto* data = bytesOf(exact);
        if (Discovery::isValidDatagram(data, exact.size()))
            (void)decodeDiscoveryRecords(Discovery::parseRecords(Discovery::recordText(data, exact.size())),
                                         QHostAddress(QStringLiteral("10.0.0.1")), 1);
        (void)Discovery::recordText(data, exact.size());
    }
}

class DiscoveryEndpointSettings : public SettingsFixture
{
};

TEST_F(DiscoveryEndpointSettings, WellFormedSettingsMoveTheEndpoints)
{
    VersionedSettings settings(organisation(), application(), SoftwareVersion::program());
    DiscoveryEndpoints endpoints = DiscoveryEndpoints::fromSettings(settings);
    EXPECT_EQ(endpoints.recordGroup, QHostAddress(QStringLiteral("239.192.38.7")));
    EXPECT_EQ(endpoints.devicePort, 38007);
    EXPECT_EQ(endpoints.firstMessagePort, 38008);
    EXPECT_EQ(endpoints.lastMessagePort, 38047);

    settings.setValue(DiscoveryEndpoints::RecordGroupKey, QStringLiteral("127.0.0.1"));
    settings.setValue(DiscoveryEndpoints::DevicePortKey, 40007);
    settings.setValue(DiscoveryEndpoints::MessageGroupKey, QStringLiteral("not an address"));
    settings.setValue(DiscoveryEndpoints::FirstMessagePortKey, 41000);
    settings.setValue(DiscoveryEndpoints::LastMessagePortKey, 40000); // below the first: range ignored
    endpoints = DiscoveryEndpoints::fromSettings(settings);
    EXPECT_EQ(endpoints.recordGroup, QHostAddress::LocalHost);
    EXPECT_EQ(endpoints.devicePort, 40007);
    EXPECT_EQ(endpoints.messageGroup, QHostAddress(QStringLiteral("239.192.38.8")));
    EXPECT_EQ(endpoints.firstMessagePort, 38008);
    EXPECT_EQ(endpoints.lastMessagePort, 38047);

    settings.setValue(DiscoveryEndpoints::LastMessagePortKey, 41010);
    settings.setValue(DiscoveryEndpoints::DevicePortKey, 70000);
    endpoints = DiscoveryEndpoints::fromSettings(settings);
    EXPECT_EQ(endpoints.firstMessagePort, 41000);
    EXPECT_EQ(endpoints.lastMessagePort, 41010);
    EXPECT_EQ(endpoints.devicePort, 38007);
}

} // namespace DiscoveryRecordsTestFile
