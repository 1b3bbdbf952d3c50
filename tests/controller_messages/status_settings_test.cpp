#include "controller_messages/controller_settings.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/display_settings.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "model/output/node_key.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace StatusSettingsTestFile {

TEST(StatusMessage, EmptyListsGiveExactly232Bytes)
{
    ControllerStatus status;
    status.statusByte4 = 0;
    NetMessage message;
    buildStatus(message, status);
    EXPECT_EQ(message.size(), 232u);
    ControllerStatus read;
    read.valueList = {1};
    read.users["old"] = 1;
    ASSERT_TRUE(readStatus(NetMessageView(message), read));
    EXPECT_TRUE(read.valueList.empty());
    EXPECT_TRUE(read.users.empty());
    EXPECT_EQ(read, status);
}

TEST(StatusMessage, UsersInNameOrderWithLittleEndianGroups)
{
    ControllerStatus status;
    status.utcOffsetMinutes = -300;
    status.clockSeconds = 0x0102030405060708ULL;
    status.guestGroups = 1;
    status.projectUuid = QUuid::createUuid();
    status.projectText = QStringLiteral("Lobby");
    status.valueList = {0x1234};
    status.users = {{"zed", 4}, {"amy", 7}, {"max", 0x01020304}};
    NetMessage message;
    buildStatus(message, status);
    const QByteArray bytes = message.toByteArray();
    ASSERT_EQ(bytes.size(), 232 + 2 + 3 * 32);
    EXPECT_EQ(bytes.mid(30, 2), QByteArray::fromHex("FED4"));
    EXPECT_EQ(bytes.mid(32, 8), QByteArray::fromHex("0102030405060708"));
    EXPECT_EQ(bytes.mid(220, 4), QByteArray::fromHex("00000001"));
    EXPECT_EQ(bytes.mid(229, 2), QByteArray::fromHex("0103"));
    EXPECT_EQ(bytes.mid(232, 2), QByteArray::fromHex("3412"));
    EXPECT_EQ(bytes.mid(234, 3), QByteArray("amy"));
    EXPECT_EQ(bytes.mid(234 + 28, 4), QByteArray::fromHex("07000000"));
    EXPECT_EQ(bytes.mid(266, 3), QByteArray("max"));
    EXPECT_EQ(bytes.mid(266 + 28, 4), QByteArray::fromHex("04030201"));
    EXPECT_EQ(bytes.mid(298, 3), QByteArray("zed"));
    ControllerStatus read;
    ASSERT_TRUE(readStatus(NetMessageView(message), read));
    EXPECT_EQ(read, status);
}

TEST(StatusMessage, ListsClippedToTheLimit)
{
    ControllerStatus status;
    status.valueList.assign(150, 7);
    for (int i = 0; i < 40; ++i)
        status.users[QStringLiteral("user%1").arg(i, 2, 10, QLatin1Char('0'))] = 1;
    NetMessage message;
    buildStatus(message, status);
    const NetMessageView view(message);
    EXPECT_EQ(view.u8(229), 100);
    EXPECT_EQ(view.u8(230), (1056 - 232 - 200) / 32);
    EXPECT_LE(message.size(), 1056u);
    ControllerStatus read;
    ASSERT_TRUE(readStatus(view, read));
    EXPECT_EQ(read.valueList.size(), 100u);
    EXPECT_EQ(read.users.size(), 19u);
    EXPECT_EQ(read.users.begin()->first, "user00");
}

TEST(StatusMessage, CountsBeyondTheLengthAreNotRead)
{
    ControllerStatus status;
    status.users = {{"a", 1}, {"b", 2}};
    NetMessage message;
    buildStatus(message, status);
    message.data()[230] = 200; // claims 200 users
    message.data()[229] = 250; // and 250 values
    ControllerStatus read;
    ASSERT_TRUE(readStatus(NetMessageView(message), read));
    EXPECT_LE(read.valueList.size(), 32u);
    EXPECT_TRUE(read.users.empty());

    const QByteArray shortStatus = message.toByteArray().left(231);
    read.statusValue1 = 99;
    EXPECT_FALSE(readStatus(NetMessageView(shortStatus), read));
    EXPECT_EQ(read.statusValue1, 99u);
}

TEST(DisplaySettingsMessage, OnlyTouchModelsCarryTheSettings)
{
    const DisplaySettings settings{1, 200, 20, 5, 0x0102};
    NetMessage message;
    buildDisplaySettings(message, 104, settings);
    EXPECT_EQ(message.toByteArray(), QByteArray::fromHex("93817F5D0000000D003F0000" "68"));
    DisplaySettings read;
    EXPECT_FALSE(readDisplaySettings(NetMessageView(message), read));
    EXPECT_EQ(readDisplaySettingsModel(NetMessageView(message)), 104);

    buildDisplaySettings(message, 112, settings);
    EXPECT_EQ(message.toByteArray(), QByteArray::fromHex("93817F5D00000014003F0000" "70" "01C814" "0005" "0102"));
    ASSERT_TRUE(readDisplaySettings(NetMessageView(message), read));
    EXPECT_EQ(read, settings);

    buildCloudState(message, 3);
    EXPECT_EQ(readCloudState(NetMessageView(message)), 3);
    EXPECT_EQ(readDisplaySettingsModel(NetMessageView(message)), 255);
}

TEST(ControllerSettingsMessage, FullAndShortForms)
{
    ControllerSettings settings;
    settings.flags = ControllerSettings::UseDhcp | ControllerSettings::TimeServer;
    settings.ipAddress = 0xC0A80102;
    settings.subnetMask = 0xFFFFFF00;
    settings.defaultGateway = 0xC0A80101;
    settings.logLevel = 4;
    settings.httpPort = 8080;
    settings.dnsServer1 = 0x08080808;
    settings.dnsServer2 = 0x01010101;
    NetMessage message;
    buildControllerSettings(message, settings);
    const QByteArray bytes = message.toByteArray();
    ASSERT_EQ(bytes.size(), 57);
    EXPECT_EQ(bytes.mid(12, 8), QByteArray::fromHex("00000009C0A80102"));
    EXPECT_EQ(bytes.mid(40, 4), QByteArray::fromHex("1F9001BB"));
    EXPECT_EQ(bytes.mid(48, 9), QByteArray::fromHex("040808080801010101"));
    ControllerSettings read;
    ASSERT_TRUE(readControllerSettings(NetMessageView(message), read));
    EXPECT_EQ(read, settings);

    // An older controller's 49-byte form has no DNS servers.
    QByteArray older = bytes.left(49);
    older[7] = 49;
    ASSERT_TRUE(readControllerSettings(NetMessageView(older), read));
    EXPECT_EQ(read.dnsServer1, 0u);
    EXPECT_EQ(read.dnsServer2, 0u);
    EXPECT_EQ(read.logLevel, 4);
}

TEST(ControllerSettingsMessage, AddressedFormsWithAndWithoutCredentials)
{
    const NodeKey device(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(104)), "ZW-1");
    ControllerSettings settings;
    settings.ipAddress = 0x0A000005;
    NetMessage message;
    buildAddressedNetworkSettings(message, device, settings, std::nullopt);
    EXPECT_EQ(message.size(), 46u);
    EXPECT_EQ(readCredentialUserName(NetMessageView(message)), "admin");
    LoginDigest digest{};
    EXPECT_FALSE(readCredentialDigest(NetMessageView(message), digest));

    AddressedCredentials credentials{"tech", {}};
    credentials.answer.fill(0x5A);
    buildAddressedNetworkSettings(message, device, settings, credentials);
    const QByteArray bytes = message.toByteArray();
    ASSERT_EQ(bytes.size(), 106);
    EXPECT_EQ(bytes.mid(12, 2), QByteArray::fromHex("0068"));
    EXPECT_EQ(bytes.mid(34, 4), QByteArray::fromHex("0A000005"));
    EXPECT_EQ(readCredentialUserName(NetMessageView(message)), "tech");
    ASSERT_TRUE(readCredentialDigest(NetMessageView(message), digest));
    EXPECT_EQ(digest, credentials.answer);
    ControllerSettings read;
    ASSERT_TRUE(readAddressedNetworkSettings(NetMessageView(message), read));
    EXPECT_EQ(read.ipAddress, 0x0A000005u);
}

} // namespace StatusSettingsTestFile
