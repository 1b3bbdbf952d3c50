/*
 * Checks the readers that take a single field straight from a message's bytes, and the building
 * and reading of the legacy identity. Helpers build a filled identity and cut it to a chosen
 * length. The tests then read it whole, shortened, as other message types and cut at every byte. A
 * reader that finds no field gives a neutral value instead of an error: 255 for the model, an
 * empty serial number, and 0 or false for most others. The legacy test goes the other way,
 * building a record and reading it back in one call.
 */
#include "controller_messages/identity_fields.h"
#include "controller_messages/identity_messages.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "model/output/node_key.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace IdentityFieldsTestFile {

// Read back as 0x00010102: the 2 ends up in the lowest byte, the two 1s above it, and the 12 is
// left out of the number.
const std::uint8_t Firmware[4] = {2, 1, 1, 12};

// The values differ from the neutral ones the readers fall back to, so a reader that misses its
// field cannot pass by chance.
QByteArray identityBytes(std::uint16_t layout)
{
    DeviceIdentity identity;
    identity.model = 111;
    identity.variant = 3;
    identity.serialNumber = "SN-7";
    identity.subnet = 4;
    identity.httpPort = 8080;
    identity.httpsPort = 8443;
    identity.revision = 6;
    identity.initialised = true;
    identity.value = 0x1234;
    NetMessage message;
    buildIdentity(message, layout, identity, Firmware);
    return message.toByteArray();
}

// Cuts the message and makes its length field agree, high byte first: 62 becomes 0 and 62. The
// length must not exceed the size of the bytes, because left() does not pad and the field would
// then claim too much.
QByteArray withLength(QByteArray bytes, int length)
{
    bytes = bytes.left(length);
    bytes[6] = char(length >> 8);
    bytes[7] = char(length & 0xFF);
    return bytes;
}

TEST(IdentityFields, EveryFieldOfAnIdentity)
{
    const QByteArray bytes = identityBytes(1);
    const NetMessageView view(bytes);
    EXPECT_EQ(identityModel(view), 111);
    EXPECT_EQ(identityVariant(view), 3);
    EXPECT_EQ(identityRevision(view), 6);
    EXPECT_EQ(identitySerialNumber(view), "SN-7");
    EXPECT_EQ(identityFirmware(view), 0x00010102u);
    EXPECT_EQ(identitySubnet(view), 4);
    EXPECT_EQ(identityHttpPort(view), 8080);
    EXPECT_EQ(identityHttpsPort(view), 8443);
    EXPECT_EQ(identityValue(view), 0x1234);
    EXPECT_TRUE(identityInitialised(view));
}

TEST(IdentityFields, ShortIdentitiesGiveTheNeutralValues)
{
    // 43 bytes: no revision byte beyond, so revision 1; the initialised flag
    // at 43 is not there; the value at 60 needs more than 61 bytes.
    const QByteArray short43 = withLength(identityBytes(0), 43);
    EXPECT_EQ(identityRevision(NetMessageView(short43)), 1);
    EXPECT_FALSE(identityInitialised(NetMessageView(short43)));
    EXPECT_EQ(identityValue(NetMessageView(short43)), 0);
    // The value fills bytes 60 and 61. At 61 bytes its second half is gone, and the reader gives 0
    // rather than 0x1200; one byte more brings back 0x1234.
    const QByteArray short61 = withLength(identityBytes(0), 61);
    EXPECT_EQ(identityValue(NetMessageView(short61)), 0);
    const QByteArray long62 = withLength(identityBytes(0), 62);
    EXPECT_EQ(identityValue(NetMessageView(long62)), 0x1234);
    // A length field beyond the bytes received is never trusted.
    QByteArray lying = identityBytes(0).left(20);
    // The 20 bytes still carry the length field of the whole 66-byte message, so checking a
    // field's position against that length alone would read past the end.
    EXPECT_EQ(identityFirmware(NetMessageView(lying)), 0u);
    EXPECT_EQ(identityHttpsPort(NetMessageView(lying)), 0);
    // One byte beyond the 12-byte header is too little for the model, so it reads as 255.
    const QByteArray header13 = lying.left(13);
    EXPECT_EQ(identityModel(NetMessageView(header13)), 255);
}

TEST(IdentityFields, ReadersAcrossMessageTypes)
{
    const NodeKey device(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(104)), "DEV-9");
    const LoginDigest answer{};
    NetMessage addressedLong;
    buildAddressedAuthLogin(addressedLong, device, QStringLiteral("operator"), answer);
    NetMessage addressedShort;
    buildAddressedAuthLogin(addressedShort, device, std::nullopt, answer);
    NetMessage login;
    buildAuthLogin(login, QStringLiteral("operator"), answer);
    NetMessage initialise;
    buildAuthInitialise(initialise, device, "owner", passwordDigest(LoginConstants::standard(), "pw"));

    LegacyIdentity legacy;
    legacy.model = 106;
    legacy.variant = 2;
    legacy.serialNumber = "LEG-1";
    legacy.revision = 5;
    NetMessage legacyMessage;
    buildLegacyIdentity(legacyMessage, legacy, Firmware);
    QByteArray type15 = legacyMessage.toByteArray();
    // Byte 9 is the low byte of the message type, 4 in a legacy identity. The rest stays the same,
    // so the two table rows differ only by how the type is treated.
    type15[9] = 15;

    struct Case
    {
        const char* name;
        QByteArray bytes;
        int model;
        QString serial;
        int variant;
        int revision;
        std::uint32_t firmware;
    };
    // Model 255 stands for no model. The revision is 0 for types that carry none, unlike the 1
    // that a short identity gives.
    const Case cases[] = {
        {"addressed login, 91", addressedLong.toByteArray(), 104, "DEV-9", 0, 0, 0},
        {"addressed login, 63", addressedShort.toByteArray(), 104, "DEV-9", 0, 0, 0},
        {"login, 73", login.toByteArray(), 255, QString(), 0, 0, 0},
        {"initialise", initialise.toByteArray(), 104, "DEV-9", 0, 0, 0},
        // Type 4 names no model, variant or firmware of its own to these readers.
        {"legacy identity", legacyMessage.toByteArray(), 255, "LEG-1", 0, 0, 0},
        {"type 15", type15, 106, "LEG-1", 2, 5, 0x00010102u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NetMessageView view(c.bytes);
        EXPECT_EQ(identityModel(view), c.model);
        EXPECT_EQ(identitySerialNumber(view), c.serial);
        EXPECT_EQ(identityVariant(view), c.variant);
        EXPECT_EQ(identityRevision(view), c.revision);
        EXPECT_EQ(identityFirmware(view), c.firmware);
        EXPECT_EQ(identitySubnet(view), 0);
        EXPECT_FALSE(identityInitialised(view));
    }
    // Type and length are both zero here, so the model must come back as 255 and not as a 0 taken
    // from the payload.
    const QByteArray zeros(40, '\0');
    EXPECT_EQ(identityModel(NetMessageView(zeros)), 255);
}

TEST(IdentityFields, TruncationSweep)
{
    // The braced list lives as long as the loop, so the reference to its temporaries stays valid.
    for (const QByteArray& full : {identityBytes(0), identityBytes(1)}) {
        for (qsizetype cut = 0; cut <= full.size(); ++cut) {
            // Cut bytes keep the original length field, so beyond the header each cut claims more
            // than it holds. The results are ignored: the sweep is about reading within bounds at
            // every size, which a memory checker shows best.
            const QByteArray truncated = full.left(cut);
            const NetMessageView view(truncated);
            (void)identityModel(view);
            (void)identityVariant(view);
            (void)identityRevision(view);
            (void)identitySerialNumber(view);
            (void)identityFirmware(view);
            (void)identityValue(view);
            (void)identityInitialised(view);
        }
    }
}

TEST(LegacyIdentityMessage, BuiltFormsReadBack)
{
    LegacyIdentity identity;
    identity.model = 106;
    identity.variant = 1;
    // The serial field has 16 bytes, the last kept as a terminator, so these 22 characters come
    // back as the first 15.
    identity.serialNumber = "SERIAL-NUMBER-TOO-LONG";
    identity.revision = 4;
    identity.tcpPort = 38010;
    NetMessage message;
    buildLegacyIdentity(message, identity, Firmware);
    ASSERT_EQ(message.size(), 37u);
    LegacyIdentity read;
    ASSERT_TRUE(readLegacyIdentity(NetMessageView(message), read));
    EXPECT_EQ(read.serialNumber, "SERIAL-NUMBER-T");
    EXPECT_EQ(read.revision, 4);
    EXPECT_EQ(read.tcpPort, 38010);
    EXPECT_TRUE(read.name.isEmpty());

    // A name adds a 16-byte field, 37 to 53 bytes. The same message object is built again, so the
    // build must replace the old content and not append to it.
    identity.name = "Lobby";
    buildLegacyIdentity(message, identity, Firmware);
    ASSERT_EQ(message.size(), 53u);
    ASSERT_TRUE(readLegacyIdentity(NetMessageView(message), read));
    EXPECT_EQ(read.name, "Lobby");
    EXPECT_EQ(read.model, 106);
    EXPECT_EQ(read.firmware, 0x00010102u);
}

} // namespace IdentityFieldsTestFile
