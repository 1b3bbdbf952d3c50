/*
 * Covers the RDM, DALI interface, trigger and remaining message layouts by building a message,
 * checking its size or bytes, and reading it back. Damaged variants are made by editing the byte
 * array; when one is shortened on purpose, its length field is patched too, so that the reader
 * under test meets the intended fault and not a header mismatch. Limits are tested by asking for
 * more than fits and checking whether the builder clips or refuses. The trigger test also swaps
 * the process-wide debug print sink for one that records into a shared list, and must restore it.
 */
#include "controller_messages/codec_only_messages.h"
#include "controller_messages/interface_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/rdm_messages.h"
#include "controller_messages/trigger_message.h"
#include "dali/part102.h"
#include "model/core/dali_command.h"
#include "pellin_core/diagnostics.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <string>
#include <vector>

namespace RdmInterfaceTriggerTestFile {

// The sink is a plain function pointer and can't carry a capture, so the recorded lines live in a
// function-local static. Nothing clears them, so they last until the process ends.
std::vector<std::string>& printed()
{
    static std::vector<std::string> lines;
    return lines;
}

void capturePrint(const char* text)
{
    printed().push_back(text);
}

TEST(RdmMessages, BuiltFormsReadBack)
{
    const Rdm::UniverseKey universe(Rdm::UniverseKey::ArtNetKind, 17);
    const Rdm::DeviceId device(0x7FF0, 3, 0x12345678);
    NetMessage message;
    buildRdmDiscovery(message, universe, true);
    EXPECT_EQ(message.size(), 20u);
    EXPECT_EQ(readRdmUniverseKey(NetMessageView(message)), universe);
    // A discovery message names a universe but no device, so the device reader returns an empty
    // optional.
    EXPECT_FALSE(readRdmDeviceId(NetMessageView(message)));

    Rdm::DeviceInfo info;
    info.device = device;
    info.deviceModel = 0x0102;
    info.softwareVersion = 0x01020304;
    info.personality = 2;
    info.personalityCount = 4;
    info.footprint = 12;
    info.startAddress = 501;
    info.flags = Rdm::DeviceInfo::IsProxy;
    buildRdmDeviceFound(message, universe, info);
    ASSERT_EQ(message.size(), 41u);
    Rdm::DeviceInfo read;
    ASSERT_TRUE(readRdmDeviceInfo(NetMessageView(message), read));
    EXPECT_EQ(read, info);
    EXPECT_EQ(readRdmDeviceId(NetMessageView(message)), device);

    buildRdmIdentify(message, universe, device, true);
    EXPECT_EQ(message.size(), 28u);
    buildRdmStartAddress(message, universe, device, 300);
    EXPECT_EQ(message.size(), 29u);
    // 300 is 0x012C, stored high byte first in the last two of the 29 bytes.
    EXPECT_EQ(message.toByteArray().mid(27, 2), QByteArray::fromHex("012C"));
    buildRdmPersonality(message, universe, device, 3);
    EXPECT_EQ(readRdmDeviceId(NetMessageView(message)), device);

    RdmParameterDescription model;
    model.manufacturer = 0x7FF0;
    model.deviceModel = 7;
    model.softwareVersion = 9;
    model.parameterId = RdmParameterDescription::DeviceModelDescription;
    model.description = "Wash 19";
    buildRdmParameterDescription(message, model);
    const QByteArray bytes = message.toByteArray();
    ASSERT_EQ(bytes.size(), 63);
    EXPECT_EQ(bytes[29], 1);
    EXPECT_EQ(bytes[30], 0);
    RdmParameterDescription back;
    ASSERT_TRUE(readRdmParameterDescription(NetMessageView(message), back));
    EXPECT_FALSE(back.personality);
    // Only the first seven characters are compared, as the description comes from a field wider
    // than the text.
    EXPECT_EQ(back.description.left(7), "Wash 19");
    // A sender that stops at 58 bytes: only what arrived is read.
    QByteArray short58 = bytes.left(58);
    // Byte 7 is the low byte of the big-endian length at bytes 4 to 7. Without this patch the
    // header would still say 63.
    short58[7] = 58;
    ASSERT_TRUE(readRdmParameterDescription(NetMessageView(short58), back));
    // The description starts at byte 31, so 58 - 31 = 27 bytes of it arrived.
    EXPECT_EQ(back.description.size(), 27);

    // A bare header of type 0x21. Kind -1 marks a universe key that couldn't be read.
    const QByteArray other = QByteArray::fromHex("93817F5D0000000C00210000");
    EXPECT_EQ(readRdmUniverseKey(NetMessageView(other)).getKind(), -1);
    // The end of a discovery is reported as a device entry with a broadcast id, so such an entry
    // must not be treated as a found device.
    Rdm::DeviceInfo end;
    end.device.setBroadcast(0xFFFF);
    EXPECT_TRUE(isRdmDiscoveryEnd(end));
}

TEST(InterfaceMessages, LengthsFollowTheKind)
{
    // The first byte is the kind, which decides how long the body is. For kinds 9 and 10 below,
    // bytes 5 and 6 also affect the length.
    InterfaceRecord record{};
    NetMessage message;
    record[0] = 0;
    record[1] = 5;
    EXPECT_TRUE(buildInterfaceCommand(message, {100, 1}, record));
    EXPECT_EQ(message.size(), 21u);
    record = {};
    record[0] = 9;
    record[5] = 0x07;
    record[6] = 0x10;
    // Bytes 5 and 6 hold 0x0710. The expected 793 equals 9 + 784, and 784 is the low ten bits of
    // that value.
    EXPECT_EQ(interfaceBodyLength(record), 793u);
    // 805 bytes would pass the 521 the record holds: clipped and refused.
    EXPECT_FALSE(buildInterfaceCommand(message, {100, 1}, record));
    // Even a refused build leaves a message of bounded size, so the result of the builder has to
    // be checked before sending.
    EXPECT_LE(message.size(), 12u + 521u);
    // The same kind with 0x0010 fits the record and is accepted.
    record[5] = 0x00;
    record[6] = 0x10;
    EXPECT_TRUE(buildInterfaceCommand(message, {100, 1}, record));
    InterfaceCommand command;
    ASSERT_TRUE(readInterfaceCommand(NetMessageView(message), command));
    EXPECT_EQ(command.kind, 9);
    EXPECT_EQ(command.routing.model, 100);
    record[0] = 10;
    // The largest value the two bytes can hold must not push the message past its buffer.
    record[5] = 0xFF;
    record[6] = 0xFF;
    EXPECT_FALSE(buildInterfaceCommand(message, {100, 1}, record));
    EXPECT_LE(message.size(), NetMessage::MaxSize);
    // A length field that disagrees with the kind is refused.
    QByteArray lying = message.toByteArray();
    EXPECT_FALSE(readInterfaceCommand(NetMessageView(lying), command));

    buildInterfaceRouting(message, {108, 0});
    // Just the header and the two routing bytes.
    EXPECT_EQ(message.size(), 14u);
}

TEST(InterfaceMessages, DaliFramesAndOutputCommands)
{
    NetMessage message;
    const Dali::Frame frame = Dali::addressedCommandFrame(Dali::Part102::address(Dali::AddressType::Short, 5), 144);
    buildDaliFrameCommand(message, {100, 1}, frame, 2);
    const QByteArray bytes = message.toByteArray();
    ASSERT_EQ(bytes.size(), 21);
    // 0x64 is model 100, followed by the second routing value 1 and the byte 5. The packed frame
    // comes next as a four-byte word at offset 15.
    EXPECT_EQ(bytes.mid(12, 3), QByteArray::fromHex("640105"));
    EXPECT_EQ(Dali::unpackFrame(NetMessageView(message).u32(15)), frame);
    EXPECT_EQ(bytes[19], 2);

    Dali::Command colour;
    colour.setAddressByte(0x40 | 7);
    colour.setFadeTimeCode(4);
    colour.setXyColour(0x1234, 0xABCD, 200, 1, 2, 3);
    buildDaliOutputCommand(message, {100, 1}, colour, 1);
    const QByteArray output = message.toByteArray();
    ASSERT_EQ(output.size(), 28);
    EXPECT_EQ(output.mid(15, 4), QByteArray::fromHex("01070704"));
    // Multi-byte fields big-endian on the wire, whatever the host order.
    EXPECT_EQ(output.mid(19, 8), QByteArray::fromHex("1234ABCDC8010203"));
    EXPECT_EQ(output[27], 1);

    Dali::Command kelvin;
    kelvin.setColourTemperature(100, 2700, 1);
    buildDaliOutputCommand(message, {}, kelvin, 0);
    // Level 100 is 0x64 and 2700 is 0x0A8C. The temperature is sent as a four-byte number, hence
    // the two zero bytes before it.
    EXPECT_EQ(message.toByteArray().mid(19, 6), QByteArray::fromHex("640100000A8C"));

    DaliFrameReply reply{frame, 9, true};
    buildDaliFrameReply(message, reply);
    const auto back = readDaliFrameReply(NetMessageView(message));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame, frame);
    EXPECT_EQ(back->value, 9);
    EXPECT_TRUE(back->flag);
    QByteArray busy = message.toByteArray();
    // In a usable reply byte 20 is zero. Any answer bytes present are ignored once it is set to 1.
    busy[20] = 1;
    EXPECT_FALSE(readDaliFrameReply(NetMessageView(busy)));
    QByteArray shortReply = message.toByteArray().left(20);
    // Keeps the length field in step with the 20 bytes left, so the refusal comes from the missing
    // end of the reply.
    shortReply[7] = 20;
    EXPECT_FALSE(readDaliFrameReply(NetMessageView(shortReply)));
    // Cut after the frame word: the frame is named, the answer is lost.
    EXPECT_EQ(readCutShortDaliFrameReply(NetMessageView(shortReply)), frame);
    EXPECT_FALSE(readCutShortDaliFrameReply(NetMessageView(message))) << "a whole reply is not cut short";
    NetMessage cut;
    buildCutShortDaliFrameReply(cut, frame);
    // The shortest form that still names its frame: 12 bytes of header, 2 more, and the frame word
    // at 14 to 17.
    EXPECT_EQ(cut.toByteArray().size(), 18);
    EXPECT_FALSE(readDaliFrameReply(NetMessageView(cut)));
    EXPECT_EQ(readCutShortDaliFrameReply(NetMessageView(cut)), frame);
    // 16 bytes stop halfway through the frame word, and half a frame must not be reported.
    QByteArray noFrame = cut.toByteArray().left(16);
    noFrame[7] = 16;
    EXPECT_FALSE(readCutShortDaliFrameReply(NetMessageView(noFrame))) << "without its frame word it names nothing";
}

TEST(InterfaceMessages, TextKinds)
{
    NetMessage message;
    InterfaceTextFields fields;
    fields.text1 = QStringLiteral("first");
    fields.text2 = QStringLiteral("second");
    ASSERT_TRUE(buildInterfaceTextCommand(message, {100, 1}, 20, fields));
    // Kind 20 has 17 bytes before the texts, while kind 21 below has 18. The reader must use the
    // offset of the kind to find the second text.
    EXPECT_EQ(message.size(), 17u + 5 + 6);
    EXPECT_EQ(readInterfaceText1(NetMessageView(message)), QStringLiteral("first"));
    EXPECT_EQ(readInterfaceText2(NetMessageView(message)), QStringLiteral("second"));
    ASSERT_TRUE(buildInterfaceTextCommand(message, {100, 1}, 21, fields));
    EXPECT_EQ(message.size(), 18u + 5 + 6);
    EXPECT_EQ(readInterfaceText2(NetMessageView(message)), QStringLiteral("second"));
    fields.text1 = QString(200, QLatin1Char('x'));
    ASSERT_TRUE(buildInterfaceTextCommand(message, {100, 1}, 18, fields));
    // Text 1 is clipped to 128 bytes, and kind 18 doesn't carry text 2, which is still set in the
    // fields.
    EXPECT_EQ(message.size(), 17u + 128);
    ASSERT_TRUE(buildInterfaceTextCommand(message, {100, 1}, 22, fields));
    // Kind 22 carries no text, whatever the fields hold. Kind 17 isn't a text kind, so the builder
    // refuses it.
    EXPECT_EQ(message.size(), 18u);
    EXPECT_FALSE(buildInterfaceTextCommand(message, {100, 1}, 17, fields));
}

TEST(TriggerMessage, VariablesAndTexts)
{
    TriggerMessage trigger;
    trigger.word5 = 0x1234;
    trigger.project = QUuid::createUuid();
    trigger.objectNumber = 77;
    trigger.value = 5;
    trigger.variables.resize(2);
    trigger.variables[0].setString("0123456789");
    trigger.variables[1].setString("abcdefghijabcdefghij");
    NetMessage message;
    buildTrigger(message, trigger);
    const QByteArray bytes = message.toByteArray();
    // The fixed part takes 40 bytes and each variable a 12-byte slot, so two slots end at 64. The
    // texts of 10 and 20 bytes follow: 64 + 10 + 20 = 94.
    ASSERT_EQ(bytes.size(), 94);
    // A slot stores the offset of its text from the start of the message. The first text starts at
    // 64 and the second right behind it at 74.
    EXPECT_EQ(NetMessageView(message).u32(44), 64u);
    EXPECT_EQ(NetMessageView(message).u32(56), 74u);
    TriggerMessage read;
    ASSERT_TRUE(readTrigger(NetMessageView(message), read));
    ASSERT_EQ(read.variables.size(), 2u);
    EXPECT_EQ(read.variables[1], trigger.variables[1]);
    EXPECT_EQ(read.word5, 0x1234);
    EXPECT_EQ(read.project, trigger.project);
    EXPECT_EQ(readTriggerValue(NetMessageView(message)), 5);

    // Numbers, an address and an empty text.
    trigger.variables.resize(4);
    trigger.variables[0].setInt(-3, 100);
    // The argument is 98304, which is 1.5 times 65536.
    trigger.variables[1].setReal(65536 * 3 / 2);
    trigger.variables[2].setIpAddress(0x0A000001);
    // An empty text has to come back as a text and not turn into another kind of variable.
    trigger.variables[3].setString("", 0);
    buildTrigger(message, trigger);
    ASSERT_TRUE(readTrigger(NetMessageView(message), read));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(read.variables[i], trigger.variables[i]) << i;

    // The sink is global, so the previous one is kept and put back before the assertions on the
    // captured text, which could leave the test early.
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink(&capturePrint);
    QByteArray tooMany = bytes;
    // Byte 39 is the low byte of the variable count. 0x41 is 65, one more than the 64 that a
    // trigger may have.
    tooMany[39] = 0x41;
    // Resized to a count that differs from the message, to show that a refused trigger leaves the
    // existing variables alone.
    read.variables.resize(1);
    EXPECT_FALSE(readTrigger(NetMessageView(tooMany), read));
    EXPECT_EQ(read.variables.size(), 1u);
    Pellin::setDebugPrintSink(previous);
    ASSERT_FALSE(printed().empty());
    EXPECT_NE(printed().back().find("Ignoring trigger with invalid variable count 0x00000041"), std::string::npos);

    // A text whose offset or length leaves the message is refused.
    QByteArray outside = bytes;
    // Byte 59 is the low byte of the second text's offset. It changes from 74 to 200, beyond the
    // 94 bytes of the message.
    outside[59] = char(200);
    EXPECT_FALSE(readTrigger(NetMessageView(outside), read));
}

TEST(TriggerMessage, TextsAreCutToTheMessage)
{
    TriggerMessage trigger;
    // The slots alone end at 40 + 64 * 12 = 808, and the texts would add 64 * 40 = 2560 bytes. The
    // texts must give way, not the slots, so 64 variables are still read back.
    trigger.variables.resize(64);
    for (auto& variable : trigger.variables)
        variable.setString(std::string(40, 't').c_str());
    NetMessage message;
    buildTrigger(message, trigger);
    EXPECT_EQ(message.size(), NetMessage::MaxSize);
    TriggerMessage read;
    ASSERT_TRUE(readTrigger(NetMessageView(message), read));
    EXPECT_EQ(read.variables.size(), 64u);
}

TEST(CodecOnlyMessages, LayoutsRoundTrip)
{
    NetMessage message;
    ProjectRecordMessage record;
    record.project = QUuid::createUuid();
    record.objectNumber = 9;
    record.values = {1, 2, 3};
    // One record serves several message types, and each type writes only the fields it has. Type56
    // shows the smallest set: 12 bytes of header, 16 of UUID and 4 of object number make 32.
    buildProjectRecordMessage(message, MessageType::Type3, record);
    EXPECT_EQ(message.size(), 56u);
    ProjectRecordMessage read;
    ASSERT_TRUE(readProjectRecordMessage(NetMessageView(message), read));
    EXPECT_EQ(read.values, record.values);
    record.byte = 7;
    record.data = "abcd";
    buildProjectRecordMessage(message, MessageType::Type44, record);
    EXPECT_EQ(message.size(), 37u);
    EXPECT_EQ(readProjectRecordByte(NetMessageView(message)), 7);
    buildProjectRecordMessage(message, MessageType::Type45, record);
    EXPECT_EQ(message.size(), 157u);
    buildProjectRecordMessage(message, MessageType::Type46, record);
    EXPECT_EQ(message.size(), 36u);
    buildProjectRecordMessage(message, MessageType::Type55, record);
    EXPECT_EQ(message.size(), 48u);
    buildProjectRecordMessage(message, MessageType::Type56, record);
    EXPECT_EQ(message.size(), 32u);
    record.data = QByteArray(5000, 'z');
    buildProjectRecordMessage(message, MessageType::Type61, record);
    EXPECT_EQ(message.size(), NetMessage::MaxSize);
    ASSERT_TRUE(readProjectRecordMessage(NetMessageView(message), read));
    // 36 bytes precede the data, and the rest of the 5000 bytes that doesn't fit is dropped.
    EXPECT_EQ(read.data.size(), int(NetMessage::MaxSize - 36));

    buildNameList(message, {{"one", "1"}, {"two", "2"}});
    // Each name and value pair takes a fixed 48 bytes, so two pairs add 96 however short their
    // texts are.
    EXPECT_EQ(message.size(), 14u + 96);
    std::vector<std::pair<QString, QString>> names;
    ASSERT_TRUE(readNameList(NetMessageView(message), names));
    EXPECT_EQ(names[1].first, "two");

    buildTextPair(message, 3, record.project, 4, "alpha", "beta");
    QString text1, text2;
    ASSERT_TRUE(readTextPair(NetMessageView(message), text1, text2));
    EXPECT_EQ(text2, "beta");

    std::array<std::uint8_t, DeviceConfigRecordSize> config{};
    config[0] = 111;
    buildDeviceConfig(message, config);
    EXPECT_EQ(message.size(), 188u);
    EXPECT_EQ(NetMessageView(message).layoutVersion(), 1);
    // The first record byte decides whether the configuration is sent. With 200 only the 12-byte
    // header remains.
    config[0] = 200;
    buildDeviceConfig(message, config);
    EXPECT_EQ(message.size(), 12u);

    buildTextsWithValue(message, 0, 77, "x", "yz");
    std::uint16_t value = 0;
    ASSERT_TRUE(readTextsWithValue(NetMessageView(message), value, text1, text2));
    EXPECT_EQ(value, 77);
    buildTextsWithValue(message, 1, 77, "x", "yz");
    EXPECT_EQ(message.size(), 23u);

    buildValues54(message, 1, {1, 2, 3, 4});
    std::uint8_t subKind = 0;
    std::array<std::uint32_t, 4> values{};
    ASSERT_TRUE(readValues54(NetMessageView(message), subKind, values));
    // With sub-kind 1 the first two values aren't carried and read back as zero.
    EXPECT_EQ(values, (std::array<std::uint32_t, 4>{0, 0, 3, 4}));

    buildItems57(message, {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 9, 9, 9, 9, 9, 9, 9}});
    EXPECT_EQ(readItems57(NetMessageView(message)).size(), 2u);
    buildFlags71(message, true, false);
    // Both start with the opposite of the expected result, so the reader has to write each of them
    // to pass.
    bool first = false, second = true;
    ASSERT_TRUE(readFlags71(NetMessageView(message), first, second));
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

} // namespace RdmInterfaceTriggerTestFile
