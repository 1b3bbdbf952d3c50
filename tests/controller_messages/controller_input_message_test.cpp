// A controller's report of one input: built and read back, and every report
// that does not say one thing refused whole.

#include "controller_messages/controller_input_message.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace ControllerInputMessageTestFile {

TEST(ControllerInputMessage, EachKindReadsBackAsBuilt)
{
    // The samples cover both states of the flag with their own value range: 0 and 1 where it is
    // true, and 102 and 255 where it is false.
    for (const ControllerInputMessage sent : {ControllerInputMessage{0, true, 1}, ControllerInputMessage{1, true, 0},
                                              ControllerInputMessage{1, false, 102}, ControllerInputMessage{0, false, 255}}) {
        NetMessage message;
        buildControllerInput(message, sent);
        const QByteArray bytes = message.toByteArray();
        EXPECT_EQ(bytes.size(), qsizetype(ControllerInputMessage::Length));
        const auto read = readControllerInput(NetMessageView(bytes));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, sent);
    }
}

TEST(ControllerInputMessage, ReportsThatSayNothingClearAreRefused)
{
    NetMessage message;
    buildControllerInput(message, ControllerInputMessage{0, true, 1});
    const QByteArray good = message.toByteArray();
    // Changing one byte in a copy of a valid report means a refusal can only come from that byte.
    // The payload starts after the 12-byte header, so 13 and 14 are its second and third bytes.
    const auto withByte = [&good](int at, char value) {
        QByteArray bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const QByteArray neither = withByte(13, 2);
    EXPECT_FALSE(readControllerInput(NetMessageView(neither)).has_value()) << "a kind that is neither";
    // The base report is a digital one, which allows 0 or 1 here. In the other kind 7 would be an
    // ordinary level.
    const QByteArray seven = withByte(14, 7);
    EXPECT_FALSE(readControllerInput(NetMessageView(seven)).has_value()) << "a digital state of 7";
    // Cut short: the length field says what is there.
    NetMessage shortMessage;
    // Two payload bytes are written where a report has three, so the value is missing.
    NetMessageWriter writer(shortMessage, MessageType::CONTROLLER_INPUT);
    writer.u8(0);
    writer.u8(1);
    writer.finish();
    const QByteArray cut = shortMessage.toByteArray();
    EXPECT_FALSE(readControllerInput(NetMessageView(cut)).has_value());
    NetMessage other;
    // Three payload bytes, as in a full report, so the refusal rests on the message type.
    NetMessageWriter otherWriter(other, MessageType::CLOUD_STATE);
    otherWriter.u8(0);
    otherWriter.u8(1);
    otherWriter.u8(1);
    otherWriter.finish();
    const QByteArray otherBytes = other.toByteArray();
    EXPECT_FALSE(readControllerInput(NetMessageView(otherBytes)).has_value()) << "another type";
    // There is not even a header here, so the size has to be checked before the type is read.
    const QByteArray none;
    EXPECT_FALSE(readControllerInput(NetMessageView(none)).has_value());
}

} // namespace ControllerInputMessageTestFile
