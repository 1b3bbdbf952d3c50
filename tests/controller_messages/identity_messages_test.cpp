/*
 * Checks that whole identity messages, current and legacy, are read into their records by layout
 * and length. Some messages come from the builders and others are spelled out in hex, which fixes
 * the byte positions independently of the builders. Optional parts depend on the length, and a
 * part that is missing leaves its default. The last test feeds cut messages to both readers.
 */
#include "controller_messages/identity_messages.h"
#include "controller_messages/net_message.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace IdentityMessagesTestFile {

const std::uint8_t Firmware[4] = {2, 1, 1, 12};

TEST(IdentityMessage, Layout0OfLength66HasNoEntriesAndItsTimeAt62)
{
    DeviceIdentity identity;
    identity.model = 111;
    identity.serialNumber = "SN-7";
    identity.time = 0x01020304;
    identity.initialised = true;
    NetMessage message;
    buildIdentity(message, 0, identity, Firmware);
    const QByteArray bytes = message.toByteArray();
    ASSERT_EQ(bytes.size(), 66);
    EXPECT_EQ(bytes.mid(62, 4), QByteArray::fromHex("01020304"));
    DeviceIdentity read;
    // An entry is planted beforehand, so the check below shows that the reader clears what the
    // record held.
    read.entries[{1, 1}] = 1;
    ASSERT_TRUE(readIdentity(NetMessageView(message), read));
    EXPECT_TRUE(read.entries.empty());
    EXPECT_EQ(read.time, 0x01020304u);
    EXPECT_EQ(read.model, 111);
    EXPECT_EQ(read.serialNumber, "SN-7");
    EXPECT_EQ(read.firmware, 0x00010102u);
    EXPECT_TRUE(read.initialised);
}

TEST(IdentityMessage, Layout1EntriesAndShortForms)
{
    DeviceIdentity identity;
    identity.entries = {{{2, 1}, 20}, {{1, 9}, 10}};
    identity.text = "Atrium";
    NetMessage message;
    buildIdentity(message, 1, identity, Firmware);
    // Each of the two entries takes six bytes after the 198 fixed ones, 210 in all.
    ASSERT_EQ(message.size(), 198u + 12);
    DeviceIdentity read;
    ASSERT_TRUE(readIdentity(NetMessageView(message), read));
    EXPECT_EQ(read.entries, identity.entries);
    EXPECT_EQ(read.text, "Atrium");

    // A count and offset pointing past the length read nothing.
    message.data()[62] = 0xFF;
    // As the high byte of the offset, 4 means at least 1024, far past the 210 bytes. The message
    // is still accepted, just without entries.
    message.data()[64] = 0x04;
    ASSERT_TRUE(readIdentity(NetMessageView(message), read));
    EXPECT_TRUE(read.entries.empty());

    // Header and 31 zeros make 43 bytes, matching the 2B in the length field. That is one byte too
    // short for this reader, while 44 is accepted below.
    const QByteArray short43 = QByteArray::fromHex("93817F5D0000002B000C0000") + QByteArray(31, '\0');
    read.revision = 9;
    EXPECT_FALSE(readIdentity(NetMessageView(short43), read));
    QByteArray length44 = message.toByteArray().left(44);
    length44[7] = 44;
    ASSERT_TRUE(readIdentity(NetMessageView(length44), read));
    EXPECT_TRUE(read.projectUuid.isNull());
}

TEST(LegacyIdentityMessage, OptionalTailsByLength)
{
    // In order: header with length 37 and type 4, model 6A (106), variant, 16-byte serial number,
    // four firmware bytes, revision at 34 and port at 35.
    QByteArray bytes = QByteArray::fromHex("93817F5D00000025000400006A02") + QByteArray("SERIAL", 6) + QByteArray(10, '\0')
                       + QByteArray::fromHex("02080000") + QByteArray::fromHex("05") + QByteArray::fromHex("9999");
    ASSERT_EQ(bytes.size(), 37);
    LegacyIdentity read;
    ASSERT_TRUE(readLegacyIdentity(NetMessageView(bytes), read));
    EXPECT_EQ(read.model, 106);
    EXPECT_EQ(read.serialNumber, "SERIAL");
    EXPECT_EQ(read.revision, 5);
    EXPECT_EQ(read.tcpPort, 0x9999);
    EXPECT_TRUE(read.name.isEmpty());
    // Without the port bytes the device listens on the usual port.
    QByteArray noPort = bytes.left(36);
    // At 36 bytes half of the port is still there. The reader must drop it and use 38008 instead
    // of building a port from one byte.
    noPort[7] = 36;
    ASSERT_TRUE(readLegacyIdentity(NetMessageView(noPort), read));
    EXPECT_EQ(read.tcpPort, 38008);
}

TEST(IdentityReaders, TruncationSweep)
{
    DeviceIdentity identity;
    identity.entries = {{{2, 1}, 20}, {{1, 9}, 10}, {{3, 3}, 3}};
    for (std::uint16_t layout : {0, 1}) {
        NetMessage message;
        buildIdentity(message, layout, identity, Firmware);
        const QByteArray full = message.toByteArray();
        for (qsizetype cut = 0; cut <= full.size(); ++cut) {
            // The legacy reader gets the same bytes, so it also meets a type that is not its own
            // at every length.
            const QByteArray truncated = full.left(cut);
            DeviceIdentity read;
            (void)readIdentity(NetMessageView(truncated), read);
            LegacyIdentity legacy;
            (void)readLegacyIdentity(NetMessageView(truncated), legacy);
        }
    }
}

} // namespace IdentityMessagesTestFile
