/*
 * Checks the wire format of network messages from both sides: builders fill a NetMessage, and
 * readers take the bytes back through a NetMessageView. The first tests fix exact bytes, sizes and
 * limits, with text fields and firmware versions checked on their own. The last two feed damaged
 * input to the readers: sampleMessages builds valid messages, the tests cut or mutate them, and
 * readEverything runs the readers over the result whatever its type. Those two tests assert little
 * themselves and depend on a memory checker such as ASan to report a read outside the buffer.
 */
#include "controller_messages/controller_settings.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/display_settings.h"
#include "controller_messages/codec_only_messages.h"
#include "controller_messages/identity_fields.h"
#include "controller_messages/interface_messages.h"
#include "controller_messages/rdm_messages.h"
#include "controller_messages/trigger_message.h"
#include "controller_messages/identity_messages.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/set_clock_message.h"
#include "controller_messages/transfer_messages.h"
#include "model/output/node_key.h"
#include "pellin_core/software_version.h"
#include "pellin_core/text_fields.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRandomGenerator>

#include <array>
#include <vector>

namespace NetMessageTestFile {

QByteArray bytesOf(const NetMessage& message)
{
    return message.toByteArray();
}

// fromHex skips characters that aren't hex digits, so expected bytes may be split or spaced
// freely.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

TEST(NetMessageHeader, ThirteenByteMessageHasTheGoldenHeader)
{
    // The 12 header bytes are the magic 93817F5D, a four-byte length, a two-byte type and a
    // two-byte layout version, all big-endian. One body byte follows, so the length is 0x0D, or
    // 13, and counts the header too.
    NetMessage message;
    buildWatch(message, true);
    EXPECT_EQ(bytesOf(message), hex("93817F5D0000000D0006000001"));
}

TEST(NetMessageHeader, LayoutVersionOneForTypes11And13And40Only)
{
    // The layout version depends on the type alone. The last three rows stand for the types that
    // keep version 0.
    const std::pair<MessageType, std::uint16_t> cases[] = {
        {MessageType::IDENTITY_REQUEST, 1}, {MessageType::Type13, 1},         {MessageType::DEVICE_CONFIG, 1},
        {MessageType::STATUS_REQUEST, 0},   {MessageType::FORMAT_STORAGE, 0}, {MessageType::TRANSFER_ABORT, 0},
    };
    for (const auto& [type, layout] : cases) {
        NetMessage message;
        buildEmptyMessage(message, type);
        const NetMessageView view(message);
        EXPECT_EQ(view.layoutVersion(), layout) << int(type);
        EXPECT_EQ(view.length(), 12u);
        EXPECT_EQ(view.type(), static_cast<std::uint16_t>(type));
    }
    NetMessage format;
    buildEmptyMessage(format, MessageType::FORMAT_STORAGE);
    EXPECT_EQ(bytesOf(format), hex("93817F5D0000000C00300000"));
}

TEST(NetMessageHeader, WhatCountsAsAMessageAndAsADatagram)
{
    // The two answers differ in strictness. A message needs a whole header, the right magic and a
    // non-zero type; a datagram must also have a length field equal to the number of bytes
    // received. Both 0x0E and 0x0C on 13 bytes therefore pass the first test and fail the second.
    struct Case
    {
        const char* bytes;
        bool message;
        bool datagram;
    };
    const Case cases[] = {
        {"93817F5D0000000D0006000001", true, true},
        {"93817F5D0000000D0000000001", false, false},   // type 0
        {"93817F5C0000000D0006000001", false, false},   // wrong magic
        {"93817F5D0000000E0006000001", true, false},    // length field larger than received
        {"93817F5D0000000C0006000001", true, false},    // length field smaller than received
        {"93817F5D000000", false, false},               // shorter than a header
        {"", false, false},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = hex(c.bytes);
        const NetMessageView view(bytes);
        EXPECT_EQ(view.isMessage(), c.message) << c.bytes;
        EXPECT_EQ(view.isDatagram(), c.datagram) << c.bytes;
    }
}

TEST(TextFields, FixedFieldCutsAtACharacterBoundary)
{
    // 15 two-byte characters: 30 bytes of UTF-8.
    const QString name = QString(15, QChar(0x00E9));
    std::array<std::uint8_t, 30> field;
    // The 0xAA filler makes an untouched byte distinguishable from a written zero.
    field.fill(0xAA);
    writeUtf8Field(name, field.data(), 28);
    EXPECT_EQ(field[27], 0xA9); // 14 characters fill exactly 28 bytes: no terminator
    EXPECT_EQ(field[28], 0xAA); // nothing written past the field
    EXPECT_EQ(readUtf8Field(field.data(), 28), QString(14, QChar(0x00E9)));

    // A three-byte character that would straddle the end is left out whole.
    const QString straddling = QString(27, QChar('a')) + QChar(0x20AC);
    // Refilled so that the zero expected at byte 27 must come from this write. The text needs 27 +
    // 3 = 30 bytes, and the unused byte is padded rather than given part of the character.
    field.fill(0xAA);
    writeUtf8Field(straddling, field.data(), 28);
    EXPECT_EQ(field[26], 'a');
    EXPECT_EQ(field[27], 0);
    EXPECT_EQ(readUtf8Field(field.data(), 28), QString(27, QChar('a')));

    // A text that fills the field leaves no room for a terminator, so the reader has to stop at
    // the field width instead of searching for a zero.
    const QString exact = QString(28, QChar('z'));
    writeUtf8Field(exact, field.data(), 28);
    EXPECT_EQ(readUtf8Field(field.data(), 28), exact);
}

TEST(TextFields, TerminatedAndCountedFields)
{
    std::array<std::uint8_t, 17> field;
    field.fill(0xAA);
    // Unlike writeUtf8Field, this form reserves the last byte for a terminator: of 20 characters,
    // 15 fit in a size of 16.
    copyToCString(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), field.data(), 16);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(field.data()), 16), QByteArray("ABCDEFGHIJKLMNO") + '\0');
    EXPECT_EQ(field[16], 0xAA);
    // With size 0 there is no room even for the terminator, so nothing is written and the 'A' from
    // the call before survives.
    copyToCString(QStringLiteral("x"), field.data(), 0);
    EXPECT_EQ(field[0], 'A');

    std::array<std::uint8_t, 8> counted{};
    // The result is the number of bytes used. The text takes 2 + 3 bytes; with room for 4 the
    // three-byte character is dropped whole and the count is 2, not 4.
    EXPECT_EQ(writeUtf8Bytes(QString::fromUtf8("ab\xE2\x82\xAC"), counted.data(), 4), 2u);
    EXPECT_EQ(writeUtf8Bytes(QString::fromUtf8("ab\xE2\x82\xAC"), counted.data(), 5), 5u);
}

TEST(FirmwareVersion, KindBytesBelow64AreReleases)
{
    // The first byte becomes the lowest and the fourth, the kind, becomes the highest. A kind
    // below 64 is reduced to 0, so 12 disappears from the number, while 64 stays as 0x40.
    const std::uint8_t release[4] = {2, 1, 1, 12};
    EXPECT_EQ(firmwareVersionNumber(release), 0x00010102u);
    EXPECT_EQ(firmwareVersion(release), SoftwareVersion(2, 1, 1));
    const std::uint8_t candidate[4] = {2, 1, 1, 64};
    EXPECT_EQ(firmwareVersionNumber(candidate), 0x40010102u);
    EXPECT_EQ(firmwareVersion(candidate).getKind(), SoftwareVersion::ReleaseCandidate);
}

// Fills the body so that each byte holds its own offset, modulo 256. A value read back then shows
// where it was read: 0x24252627 can only come from offset 36. The length must fit the message
// buffer, as the loop writes directly into it.
QByteArray messageOf(std::uint16_t type, std::size_t length)
{
    NetMessage message;
    buildHeader(message, static_cast<MessageType>(type), length, 0);
    for (std::size_t i = 12; i < length; ++i)
        message.data()[i] = static_cast<std::uint8_t>(i);
    return message.toByteArray();
}

TEST(CrossTypeReaders, ProjectUuidAndObjectNumber)
{
    // One byte decides here: the project UUID of type 12 needs 62 bytes, so at 61 it reads as null
    // instead of being partly filled.
    const QByteArray identity61 = messageOf(12, 61);
    EXPECT_TRUE(projectUuidOf(NetMessageView(identity61)).isNull());
    const QByteArray identity62 = messageOf(12, 62);
    EXPECT_FALSE(projectUuidOf(NetMessageView(identity62)).isNull());
    // 0xFFFFFFFF is the answer for "no object number", returned here because type 12 carries none.
    EXPECT_EQ(objectNumberOf(NetMessageView(identity62)), 0xFFFFFFFFu);

    const QByteArray type55 = messageOf(55, 48);
    EXPECT_EQ(objectNumberOf(NetMessageView(type55)), 0x24252627u);
    // Type 3 has its project UUID at bytes 12 to 27 and the object number right after it at 28,
    // whereas type 55 has the number at 36. The readers therefore choose offsets by message type.
    const QByteArray type3 = messageOf(3, 56);
    EXPECT_EQ(objectNumberOf(NetMessageView(type3)), 0x1C1D1E1Fu);
    EXPECT_EQ(projectUuidOf(NetMessageView(type3)).toRfc4122(), type3.mid(12, 16));
    // A length too short for the field reads as none.
    const QByteArray shortType3 = messageOf(3, 30);
    EXPECT_EQ(objectNumberOf(NetMessageView(shortType3)), 0xFFFFFFFFu);
    // Long enough for a UUID, but this type has no project field, so length alone must not trigger
    // a read.
    const QByteArray type62 = messageOf(62, 60);
    EXPECT_TRUE(projectUuidOf(NetMessageView(type62)).isNull());
}

TEST(TransferMessages, FirstChunkOfAFirmwareFileWithDigest)
{
    const QByteArray file(100, 'f');
    NetMessage message;
    // The return value counts file bytes taken into the chunk, not the message size. The digest
    // adds 16 to the announced total, so 100 bytes of file are announced as 116.
    EXPECT_EQ(buildTransferFirstChunk(message, 3, transferTotalSize(100, true), file.constData(), 100), 100u);
    const QByteArray bytes = bytesOf(message);
    // Length 0x7C is 124: 12 of header, 4 that start with the transfer number 3, 8 for the total
    // and 100 of data. The total 0x74 is 116.
    EXPECT_EQ(bytes.left(24), hex("93817F5D0000007C00070000" "03000000" "0000000000000074"));
    TransferChunk chunk;
    ASSERT_TRUE(readTransferChunk(NetMessageView(message), chunk));
    EXPECT_TRUE(chunk.first);
    // This field has two meanings, selected by the first flag: the total size in a first chunk,
    // the offset in later ones.
    EXPECT_EQ(chunk.sizeOrOffset, 116u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(chunk.data), qsizetype(chunk.dataSize)), file);

    const QByteArray big(5000, 'x');
    // A chunk takes what fits and reports it: 1032 of the 5000 bytes, after 24 bytes of fields,
    // fill the message to 1056. A sender has to advance by the returned count, not by the size it
    // passed.
    EXPECT_EQ(buildTransferChunk(message, 2, 7, big.constData(), big.size()), 1032u);
    EXPECT_EQ(message.size(), 1056u);
}

TEST(TransferMessages, AcknowledgementsAndFailureCodes)
{
    // Failure codes share the 64-bit field with byte counts and sit just below and above the top
    // bit.
    constexpr std::uint64_t Top = 0x8000000000000000ULL;
    // The boundary lies between Top - 102, still a count, and Top - 101, the first failure. Three
    // codes have outcomes of their own; the other failures tested fall back to the general one.
    // Zero is neither progress nor failure.
    const std::pair<std::uint64_t, TransferAck::Outcome> cases[] = {
        {0, TransferAck::Outcome::NoProgress},
        {1024, TransferAck::Outcome::Progress},
        {Top - 102, TransferAck::Outcome::Progress},
        {Top - 101, TransferAck::Outcome::GeneralFailure},
        {Top - 4, TransferAck::Outcome::FailureA},
        {Top - 3, TransferAck::Outcome::FailureB},
        {Top - 2, TransferAck::Outcome::FailureC},
        {Top - 1, TransferAck::Outcome::GeneralFailure},
        {~0ULL, TransferAck::Outcome::GeneralFailure},
    };
    for (const auto& [value, outcome] : cases) {
        NetMessage message;
        buildTransferAck(message, 3, value);
        EXPECT_EQ(message.size(), 24u);
        TransferAck ack;
        ASSERT_TRUE(readTransferAck(NetMessageView(message), ack));
        EXPECT_EQ(ack.outcome, outcome) << value;
        // For anything but progress the count must be 0, so that a failure code can't be mistaken
        // for a huge number of received bytes.
        EXPECT_EQ(ack.count, outcome == TransferAck::Outcome::Progress ? value : 0u);
    }
}

TEST(TransferMessages, ResourceListIsAlways1038Bytes)
{
    // The size is fixed at 14 + 64 * 16 = 1038, whatever the number of UUIDs. Three of them end at
    // 14 + 48 = 62, and the remaining slots must be zero rather than leftovers of an earlier
    // message.
    const QUuid uuids[3] = {QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()};
    NetMessage message;
    buildResourceList(message, uuids, 3, true);
    const QByteArray bytes = bytesOf(message);
    ASSERT_EQ(bytes.size(), 1038);
    EXPECT_EQ(bytes.mid(62), QByteArray(1038 - 62, '\0'));
    QSet<QUuid> read;
    EXPECT_TRUE(readResourceList(NetMessageView(message), read));
    // The unused zero slots must not appear as null UUIDs in the set.
    EXPECT_EQ(read, QSet<QUuid>(std::begin(uuids), std::end(uuids)));

    // One UUID repeated 80 times. The builder counts entries, not distinct values, and stops at
    // the 64 slots.
    std::vector<QUuid> many(80, QUuid::createUuid());
    EXPECT_EQ(buildResourceList(message, many.data(), many.size(), false), 64u);
    EXPECT_EQ(message.size(), 1038u);
}

TEST(TransferMessages, RequestResultLogKeyAndOtherTypesGiveNeutralValues)
{
    NetMessage message;
    buildRequestResult(message, 34, 7);
    EXPECT_EQ(bytesOf(message), hex("93817F5D000000140001000000000022" "00000007"));
    EXPECT_EQ(readRequestResultType(NetMessageView(message)), 34u);
    EXPECT_EQ(readRequestResult(NetMessageView(message)), 7u);
    // A reader given another message type returns a neutral value instead of interpreting foreign
    // bytes.
    EXPECT_EQ(readLogKind(NetMessageView(message)), 0);
    // Preset to show that a refused read leaves the output argument unchanged.
    QByteArray text("kept");
    EXPECT_FALSE(readLogText(NetMessageView(message), text));
    EXPECT_EQ(text, "kept");

    // The text is cut to fill the message: 1056 minus the 13 bytes before the text leaves 1043.
    buildLogText(message, QByteArray(2000, 'L'));
    EXPECT_EQ(message.size(), 1056u);
    ASSERT_TRUE(readLogText(NetMessageView(message), text));
    EXPECT_EQ(text.size(), 1043);

    // The explicit size of 8 keeps the embedded zero in the array. The key ends at that zero, so
    // only three characters come back.
    buildCloudDeviceKey(message, QByteArray("key\0rest", 8));
    EXPECT_EQ(message.size(), 19u);
    EXPECT_EQ(readCloudDeviceKey(NetMessageView(message)), QByteArray("key"));
    EXPECT_EQ(readRequestResult(NetMessageView(message)), 0u);
}

// Every reader over a message cut at every length and over random mutations
// of valid messages: no crash, no read past the bytes handed in (ASan sees
// the exact-size copies).
void readEverything(const QByteArray& bytes)
{
    // Readers get the same view without regard to its type, so each one's own type and length
    // checks are exercised. Results are discarded, because a wrong memory access is what the sweep
    // looks for.
    const NetMessageView view(bytes);
    (void)projectUuidOf(view);
    (void)objectNumberOf(view);
    (void)readRequestResultType(view);
    (void)readRequestResult(view);
    (void)readWatch(view);
    TransferChunk chunk;
    if (readTransferChunk(view, chunk) && chunk.dataSize > 0) {
        // volatile keeps the loop from being optimised away. Each byte the reader claims has to be
        // touched, or a dataSize that is too large would go unnoticed.
        volatile std::uint8_t sum = 0;
        for (std::size_t i = 0; i < chunk.dataSize; ++i)
            sum = sum + chunk.data[i];
    }
    TransferAck ack;
    (void)readTransferAck(view, ack);
    (void)readProjectDownloadFlags(view);
    QSet<QUuid> uuids;
    (void)readResourceList(view, uuids);
    // A mutated count must not produce more entries than the list has slots.
    EXPECT_LE(uuids.size(), 64);
    // The reader returns a pointer into the message, so touching the last byte shows that the full
    // record lies inside the bytes received.
    if (const std::uint8_t* record = readLiveOutputRecord(view)) {
        volatile std::uint8_t last = record[LiveOutputRecordSize - 1];
        (void)last;
    }
    (void)readLogKind(view);
    QByteArray text;
    (void)readLogText(view, text);
    (void)readCloudDeviceKey(view);
    (void)readAuthKind(view);
    (void)readAuthGroups(view);
    (void)readSessionKey(view);
    (void)readCredentialUserName(view);
    LoginDigest digest{};
    (void)readCredentialDigest(view, digest);
    NodeKey device;
    (void)readCredentialDevice(view, device);
    UserEdit edit;
    (void)readUserEdit(view, edit);
    ControllerStatus status;
    (void)readStatus(view, status);
    ControllerSettings settings;
    (void)readControllerSettings(view, settings);
    (void)readAddressedNetworkSettings(view, settings);
    DisplaySettings display;
    (void)readDisplaySettings(view, display);
    (void)readDisplaySettingsModel(view);
    (void)readCloudState(view);
    (void)readSetClock(view);
    (void)readRdmUniverseKey(view);
    Rdm::DeviceInfo rdmDevice;
    (void)readRdmDeviceInfo(view, rdmDevice);
    (void)readRdmDeviceId(view);
    RdmParameterDescription rdmDescription;
    (void)readRdmParameterDescription(view, rdmDescription);
    InterfaceCommand interfaceCommand;
    if (readInterfaceCommand(view, interfaceCommand) && interfaceCommand.record) {
        // Checks pointer and length together: the last byte they describe must still be part of
        // the message.
        volatile std::uint8_t last = interfaceCommand.record[interfaceCommand.recordLength - 1];
        (void)last;
    }
    (void)readInterfaceText1(view);
    (void)readInterfaceText2(view);
    (void)readDaliFrameReply(view);
    (void)readInterfaceReplyText1(view);
    (void)readInterfaceReplyText2(view);
    TriggerMessage trigger;
    (void)readTrigger(view, trigger);
    ProjectRecordMessage projectRecord;
    (void)readProjectRecordMessage(view, projectRecord);
    std::vector<std::pair<QString, QString>> names;
    (void)readNameList(view, names);
    QString text1;
    QString text2;
    (void)readTextPair(view, text1, text2);
    (void)readDeviceConfig(view);
    std::uint16_t value16 = 0;
    (void)readTextsWithValue(view, value16, text1, text2);
    (void)readItems57(view);
    (void)identityModel(view);
    (void)identityVariant(view);
    (void)identityRevision(view);
    (void)identitySerialNumber(view);
    (void)identityFirmware(view);
    (void)identitySubnet(view);
    (void)identityHttpPort(view);
    (void)identityHttpsPort(view);
    (void)identityValue(view);
    (void)identityInitialised(view);
    DeviceIdentity identity;
    (void)readIdentity(view, identity);
    LegacyIdentity legacy;
    (void)readLegacyIdentity(view, legacy);
    (void)view.fixedText(12, 28);
    (void)view.countedText(12, 2000);
}

// Builds one valid message after another in the same NetMessage, so each has to be saved as a byte
// array before the next builder overwrites it. A new message type belongs here as well as in
// readEverything, or its reader never gets past the type check with realistic input.
std::vector<QByteArray> sampleMessages()
{
    std::vector<QByteArray> samples;
    NetMessage message;
    const QByteArray data(500, 'd');
    buildTransferFirstChunk(message, 3, 1000, data.constData(), data.size());
    samples.push_back(message.toByteArray());
    buildTransferAck(message, 3, 55);
    samples.push_back(message.toByteArray());
    const QUuid uuids[2] = {QUuid::createUuid(), QUuid::createUuid()};
    buildResourceList(message, uuids, 2, true);
    samples.push_back(message.toByteArray());
    std::uint8_t record[LiveOutputRecordSize] = {};
    buildLiveOutput(message, uuids[0], record);
    samples.push_back(message.toByteArray());
    buildLogText(message, "a log line");
    samples.push_back(message.toByteArray());
    buildCloudDeviceKey(message, "secret-ish");
    samples.push_back(message.toByteArray());
    buildRequestResult(message, 58, 0);
    samples.push_back(message.toByteArray());
    const LoginDigest answer{};
    const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(3)), "S1");
    buildAddressedAuthLogin(message, key, QStringLiteral("user"), answer);
    samples.push_back(message.toByteArray());
    buildAuthLogin(message, std::nullopt, answer);
    samples.push_back(message.toByteArray());
    buildAuthentication(message, SecurityGroup::Status, 9);
    samples.push_back(message.toByteArray());
    buildUserAdd(message, "u", SecurityGroup::Control, answer);
    samples.push_back(message.toByteArray());
    ControllerStatus status;
    // Lists with entries put counts and variable-length parts into the sample, where cuts and
    // mutations can make them disagree with the length.
    status.valueList = {1, 2, 3};
    status.users = {{"a", 1}, {"b", 2}};
    buildStatus(message, status);
    samples.push_back(message.toByteArray());
    buildControllerSettings(message, ControllerSettings());
    samples.push_back(message.toByteArray());
    buildAddressedNetworkSettings(message, key, ControllerSettings(), AddressedCredentials{"u", answer});
    samples.push_back(message.toByteArray());
    buildDisplaySettings(message, 111, DisplaySettings());
    samples.push_back(message.toByteArray());
    const Rdm::UniverseKey universe(1, 2);
    Rdm::DeviceInfo rdmDevice;
    buildRdmDeviceFound(message, universe, rdmDevice);
    samples.push_back(message.toByteArray());
    RdmParameterDescription rdmDescription;
    rdmDescription.description = "desc";
    buildRdmParameterDescription(message, rdmDescription);
    samples.push_back(message.toByteArray());
    InterfaceTextFields textFields{1, 2, 3, 4, "t1", "t2"};
    buildInterfaceTextCommand(message, {100, 1}, 21, textFields);
    samples.push_back(message.toByteArray());
    DaliFrameReply reply;
    buildDaliFrameReply(message, reply);
    samples.push_back(message.toByteArray());
    TriggerMessage trigger;
    // Two texts of different length around a number give the variables text offsets that a
    // mutation can push outside the message.
    trigger.variables.resize(3);
    trigger.variables[0].setString("abc");
    trigger.variables[1].setInt(1, 2);
    trigger.variables[2].setString("defgh");
    buildTrigger(message, trigger);
    samples.push_back(message.toByteArray());
    ProjectRecordMessage projectRecord;
    projectRecord.data = "xyz";
    buildProjectRecordMessage(message, MessageType::Type61, projectRecord);
    samples.push_back(message.toByteArray());
    buildTextPair(message, 0, QUuid(), 0, "a", "b");
    samples.push_back(message.toByteArray());
    buildTextsWithValue(message, 0, 1, "c", "d");
    samples.push_back(message.toByteArray());
    buildNameList(message, {{"n", "v"}});
    samples.push_back(message.toByteArray());
    buildSetClock(message, controllerClockValue(1'800'000'000, 120));
    samples.push_back(message.toByteArray());
    const std::uint8_t firmware[4] = {1, 2, 3, 0};
    LegacyIdentity legacy;
    legacy.name = "n";
    buildLegacyIdentity(message, legacy, firmware);
    samples.push_back(message.toByteArray());
    DeviceIdentity identity;
    identity.entries = {{{1, 1}, 1}, {{2, 2}, 2}};
    buildIdentity(message, 1, identity, firmware);
    samples.push_back(message.toByteArray());
    buildAuthInitialise(message, key, "owner", answer);
    samples.push_back(message.toByteArray());
    // Patterned bodies for types whose fields projectUuidOf and objectNumberOf pick out by message
    // type.
    samples.push_back(messageOf(12, 80));
    samples.push_back(messageOf(55, 48));
    return samples;
}

TEST(NetMessageReaders, TruncationSweep)
{
    for (const QByteArray& sample : sampleMessages()) {
        // Includes both the empty array and the uncut message, so a 24-byte acknowledgement gives
        // 25 views. The length field isn't adjusted, so in shortened messages that still contain
        // it, it promises more than arrived.
        for (qsizetype cut = 0; cut <= sample.size(); ++cut) {
            const QByteArray truncated = sample.left(cut); // an exact-size heap copy
            readEverything(truncated);
        }
    }
}

TEST(NetMessageReaders, RandomMutationsOfHeaderAndCounts)
{
    // The fixed seed repeats the same choices on each run. The samples contain fresh random UUIDs,
    // though, so the mutated bytes aren't identical between runs.
    QRandomGenerator random(72);
    const std::vector<QByteArray> samples = sampleMessages();
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = samples[random.bounded(int(samples.size()))];
        // bounded(6) gives 0 to 5, so there are one to six changes, possibly at the same position.
        const int changes = 1 + random.bounded(6);
        for (int i = 0; i < changes; ++i) {
            // Mostly the header and the first body bytes, where lengths and counts live.
            const int at = random.bounded(4) == 0 ? random.bounded(int(bytes.size())) : random.bounded(std::min<int>(24, int(bytes.size())));
            bytes[at] = char(random.bounded(256));
        }
        // A third of the rounds also shorten the message. The + 1 makes the full length a possible
        // result, next to 0.
        if (random.bounded(3) == 0)
            bytes.truncate(random.bounded(int(bytes.size()) + 1));
        // Copied again because truncate may keep the larger allocation, in which a read past the
        // new end would go unnoticed.
        readEverything(QByteArray(bytes.constData(), bytes.size()));
    }
}

} // namespace NetMessageTestFile
