/*
 * Translates between caller-side values and the payload bytes of message types that start at
 * offset 12, after the header. The builders open a NetMessageWriter for one type, append the
 * fields in wire order and call finish last. The readers test type and length before they trust a
 * fixed offset, and write to their output parameters only once those tests have passed, so a
 * refused message leaves the caller's values alone. A builder's order of writes and its reader's
 * offsets describe one layout and have to change together.
 */
#include "controller_messages/codec_only_messages.h"

#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"

#include <algorithm>

namespace {

// Gives an empty array when the range is not wholly inside the message, so callers that must tell
// that from a zero-sized field test has() themselves first. The QByteArray constructor copies the
// bytes, so the result does not depend on the message's lifetime.
QByteArray bytesAt(const NetMessageView& message, std::size_t offset, std::size_t size)
{
    if (!message.has(offset, size))
        return {};
    return QByteArray(reinterpret_cast<const char*>(message.bytes(offset, size)), static_cast<qsizetype>(size));
}

QString utf8At(const NetMessageView& message, std::size_t offset, std::size_t size)
{
    return QString::fromUtf8(bytesAt(message, offset, size));
}

// Fills a field of fixed width: data longer than size is cut, shorter data is followed by zeros.
// With 2 bytes of data and a size of 4, block takes 2 and two zeros follow, which keeps the fields
// behind it at their offsets.
void writeSized(NetMessageWriter& writer, const QByteArray& data, std::size_t size)
{
    const std::size_t taken = writer.block(data.constData(), std::min<std::size_t>(data.size(), size));
    writer.zeros(size - taken);
}

} // namespace

void buildProjectRecordMessage(NetMessage& message, MessageType type, const ProjectRecordMessage& record)
{
    // word5 goes into the header only for type 61; for the other types the record's value is
    // dropped and 0 is sent.
    NetMessageWriter writer(message, type, 0, type == MessageType::Type61 ? record.word5 : 0);
    writer.uuid(record.project);
    switch (type) {
    case MessageType::Type3:
        writer.u32(record.objectNumber);
        for (const std::uint64_t value : record.values)
            writer.u64(value);
        break;
    case MessageType::Type44:
        writer.u32(record.objectNumber);
        writer.u8(record.byte);
        writeSized(writer, record.data, 4);
        break;
    case MessageType::Type45:
        writer.u32(record.objectNumber);
        writer.u8(record.byte);
        writeSized(writer, record.data, 124);
        break;
    case MessageType::Type46:
        writer.u32(record.objectNumber);
        // The record holds 64-bit values, but this field is 32 bits wide, so the upper half is
        // lost; types 55 and 56 narrow theirs in the same way.
        writer.u32(static_cast<std::uint32_t>(record.values[0]));
        break;
    case MessageType::Type55:
        writer.u32(static_cast<std::uint32_t>(record.values[1]));
        writer.u8(record.byte);
        // Three filler bytes after the byte at 32 put the object number at 36 and the 64-bit value
        // at 40, where the reader expects them.
        writer.zeros(3);
        writer.u32(record.objectNumber);
        writer.u64(record.values[0]);
        break;
    case MessageType::Type56:
        writer.u32(static_cast<std::uint32_t>(record.values[0]));
        break;
    case MessageType::Type61: {
        writer.u32(record.objectNumber);
        writer.u16(record.value16);
        // The count precedes the data but is known only after block has reported how many bytes it
        // took, so a zero holds its place and is overwritten below, high byte first. 300 bytes
        // taken become 0x01 0x2C.
        const std::size_t countAt = writer.position();
        writer.u16(0);
        const std::size_t written = writer.block(record.data.constData(), static_cast<std::size_t>(record.data.size()));
        message.data()[countAt] = static_cast<std::uint8_t>(written >> 8);
        message.data()[countAt + 1] = static_cast<std::uint8_t>(written & 0xFF);
        break;
    }
    default:
        break;
    }
    writer.finish();
}

bool readProjectRecordMessage(const NetMessageView& message, ProjectRecordMessage& record)
{
    if (!message.isMessage())
        return false;
    ProjectRecordMessage read;
    // Read ahead of the length test, but handed out only if the has() test of a case below, which
    // starts at 12, covers these 16 bytes too.
    read.project = message.uuid(12);
    switch (static_cast<MessageType>(message.type())) {
    case MessageType::Type3:
        // The sizes tested are the sums of the fields: here 16 for the UUID, 4 for the object
        // number and 3 * 8 for the values make 44. A longer message passes and its surplus is
        // ignored.
        if (!message.has(12, 44))
            return false;
        read.objectNumber = message.u32(28);
        read.values = {message.u64(32), message.u64(40), message.u64(48)};
        break;
    case MessageType::Type44:
        if (!message.has(12, 25))
            return false;
        read.objectNumber = message.u32(28);
        read.byte = message.u8(32);
        read.data = bytesAt(message, 33, 4);
        break;
    case MessageType::Type45:
        if (!message.has(12, 145))
            return false;
        read.objectNumber = message.u32(28);
        read.byte = message.u8(32);
        read.data = bytesAt(message, 33, 124);
        break;
    case MessageType::Type46:
        if (!message.has(12, 24))
            return false;
        read.objectNumber = message.u32(28);
        read.values[0] = message.u32(32);
        break;
    case MessageType::Type55:
        if (!message.has(12, 36))
            return false;
        read.values[1] = message.u32(28);
        read.byte = message.u8(32);
        read.objectNumber = message.u32(36);
        read.values[0] = message.u64(40);
        break;
    case MessageType::Type56:
        if (!message.has(12, 20))
            return false;
        read.values[0] = message.u32(28);
        break;
    case MessageType::Type61: {
        if (!message.has(12, 24))
            return false;
        read.word5 = message.word5();
        read.objectNumber = message.u32(28);
        read.value16 = message.u16(32);
        const std::size_t count = message.u16(34);
        // The count comes from the sender, so it is checked against the real length; a count
        // larger than the data that arrived refuses the whole message.
        if (!message.has(36, count))
            return false;
        read.data = bytesAt(message, 36, count);
        break;
    }
    default:
        return false;
    }
    // Replaces the whole record, so fields that the type does not carry come back at their
    // defaults instead of keeping what the caller had there.
    record = read;
    return true;
}

int readProjectRecordByte(const NetMessageView& message)
{
    // Needs the message to reach only offset 32, so it also answers for one too short for
    // readProjectRecordMessage. A byte is 0 to 255, which leaves -1 free to mean no answer.
    if ((!message.is(MessageType::Type44) && !message.is(MessageType::Type45)) || !message.has(32, 1))
        return -1;
    return message.u8(32);
}

void buildNameList(NetMessage& message, const std::vector<std::pair<QString, QString>>& entries)
{
    // Entries past the 21st are dropped silently. Two bytes and 21 entries of 48 bytes end the
    // message at 14 + 21 * 48 = 1022.
    const std::size_t count = std::min<std::size_t>(entries.size(), 21);
    NetMessageWriter writer(message, MessageType::Type16);
    writer.u8(0);
    writer.u8(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        writer.fixedText(entries[i].first, 32);
        writer.terminatedText(entries[i].second, 16);
    }
    writer.finish();
}

void buildNameListShort(NetMessage& message, std::uint8_t value)
{
    // The value takes offset 12, and the zero behind it sits where the long form has its entry
    // count. readNameList therefore accepts this form and returns an empty list, without reporting
    // the value.
    NetMessageWriter writer(message, MessageType::Type16);
    writer.u8(value);
    writer.u8(0);
    writer.finish();
}

bool readNameList(const NetMessageView& message, std::vector<std::pair<QString, QString>>& entries)
{
    if (!message.is(MessageType::Type16) || !message.has(12, 2))
        return false;
    const std::size_t count = std::min<std::size_t>(message.u8(13), 21);
    std::vector<std::pair<QString, QString>> read;
    // Entry i starts at 14 + 48 * i, so entry 2 is at 110 and its second text at 142. A list cut
    // short still succeeds with the entries that arrived whole, so the result can be smaller than
    // the count byte says.
    for (std::size_t i = 0; i < count && message.has(14 + 48 * i, 48); ++i) {
        const std::size_t at = 14 + 48 * i;
        read.emplace_back(message.fixedText(at, 32), message.countedText(at + 32, 16));
    }
    entries = std::move(read);
    return true;
}

void buildTextPair(NetMessage& message, std::uint16_t word5, const QUuid& project, std::uint32_t objectNumber,
                   const QString& text1, const QString& text2)
{
    NetMessageWriter writer(message, MessageType::Type39, 0, word5);
    writer.uuid(project);
    writer.u32(objectNumber);
    // Places for the two lengths at 32 and 36, which are filled in once the texts are written.
    // They take the numbers countedText returns because the reader measures in bytes, while a
    // QString's size counts UTF-16 units.
    writer.u32(0);
    writer.u32(0);
    const std::size_t p = writer.countedText(text1, NetMessage::MaxSize);
    const std::size_t q = writer.countedText(text2, NetMessage::MaxSize);
    writer.u32At(32, static_cast<std::uint32_t>(p));
    writer.u32At(36, static_cast<std::uint32_t>(q));
    writer.finish();
}

bool readTextPair(const NetMessageView& message, QString& text1, QString& text2)
{
    if (!message.is(MessageType::Type39) || !message.has(12, 28))
        return false;
    // Held in 64 bits so that 40 + p cannot wrap round at 32 bits when a message claims a huge
    // length. The first text must be found to fit before the second is located behind it.
    const std::uint64_t p = message.u32(32);
    const std::uint64_t q = message.u32(36);
    if (!message.has(40, p) || !message.has(40 + p, q))
        return false;
    text1 = utf8At(message, 40, p);
    text2 = utf8At(message, 40 + p, q);
    return true;
}

// The lengths include the 12 header bytes: 13 leaves one body byte, the model id itself, and 188
// leaves the full 176-byte record. The default of 12 leaves no body, so not even the model id is
// sent.
std::size_t deviceConfigLength(std::uint8_t model)
{
    switch (model) {
    case 101:
    case 102:
    case 103:
    case 119:
        return 52;
    case 104:
    case 107:
        return 13;
    case 105:
        return 18;
    case 108:
        return 46;
    case 109:
    case 110:
    case 114:
        return 17;
    case 111:
    case 112:
    case 113:
        return 188;
    case 116:
    case 117:
    case 118:
        return 92;
    default:
        return 12; // 106, 115 and anything else
    }
}

void buildDeviceConfig(NetMessage& message, const std::array<std::uint8_t, DeviceConfigRecordSize>& record)
{
    NetMessageWriter writer(message, MessageType::DEVICE_CONFIG, 1, 0);
    // The body is taken from the front of the record without a further bound, so no length in the
    // table may exceed 12 + DeviceConfigRecordSize or fall below the header size.
    const std::size_t body = deviceConfigLength(record[0]) - NetMessage::HeaderSize;
    writer.block(record.data(), body);
    writer.finish();
}

std::optional<QByteArray> readDeviceConfig(const NetMessageView& message)
{
    if (!message.is(MessageType::DEVICE_CONFIG))
        return std::nullopt;
    const std::size_t length = message.length();
    // A message of only a header is a valid answer with an empty record, distinct from nullopt. It
    // is what the builder sends for model 106, for example, and it has no model byte to look up.
    if (length <= NetMessage::HeaderSize)
        return QByteArray();
    // The length must match exactly. A message with a body whose model falls under the default is
    // refused, since the default length allows no body.
    if (deviceConfigLength(message.u8(12)) != length)
        return std::nullopt;
    return bytesAt(message, 12, length - 12);
}

void buildBlock47(NetMessage& message, const std::array<std::uint8_t, 32>& block)
{
    NetMessageWriter writer(message, MessageType::Type47);
    writer.block(block.data(), block.size());
    writer.finish();
}

std::optional<QByteArray> readBlock47(const NetMessageView& message)
{
    if (!message.is(MessageType::Type47) || !message.has(12, 32))
        return std::nullopt;
    return bytesAt(message, 12, 32);
}

void buildTextsWithValue(NetMessage& message, std::uint8_t subKind, std::uint16_t value, const QString& text1,
                         const QString& text2)
{
    NetMessageWriter writer(message, MessageType::Type53);
    writer.u8(subKind);
    writer.u32(0);
    writer.u32(0);
    // The eleven fixed bytes are written for the other sub-kinds too, with zeros, which makes
    // those messages 23 bytes long. readTextsWithValue refuses them, as it accepts sub-kind 0
    // only.
    writer.u16(subKind == 0 ? value : 0);
    if (subKind == 0) {
        const std::size_t p = writer.countedText(text1, 1033);
        const std::size_t q = writer.countedText(text2, NetMessage::MaxSize);
        writer.u32At(13, static_cast<std::uint32_t>(p));
        writer.u32At(17, static_cast<std::uint32_t>(q));
    }
    writer.finish();
}

bool readTextsWithValue(const NetMessageView& message, std::uint16_t& value, QString& text1, QString& text2)
{
    if (!message.is(MessageType::Type53) || !message.has(12, 11))
        return false;
    const std::uint64_t p = message.u32(13);
    const std::uint64_t q = message.u32(17);
    if (message.u8(12) != 0 || !message.has(23, p) || !message.has(23 + p, q))
        return false;
    value = message.u16(21);
    text1 = utf8At(message, 23, p);
    text2 = utf8At(message, 23 + p, q);
    return true;
}

void buildValues54(NetMessage& message, std::uint8_t subKind, const std::array<std::uint32_t, 4>& values)
{
    NetMessageWriter writer(message, MessageType::Type54);
    writer.u8(subKind);
    // The four places are always written, so the length stays 29 and unused places hold zero. For
    // {1, 2, 3, 4}, sub-kind 1 sends 0, 0, 3, 4.
    for (std::size_t i = 0; i < values.size(); ++i)
        writer.u32(subKind == 0 || (subKind == 1 && i >= 2) ? values[i] : 0);
    writer.finish();
}

bool readValues54(const NetMessageView& message, std::uint8_t& subKind, std::array<std::uint32_t, 4>& values)
{
    if (!message.is(MessageType::Type54) || !message.has(12, 17))
        return false;
    subKind = message.u8(12);
    // The four places are returned whatever the sub-kind, so the caller has to look at subKind to
    // know which of them mean something.
    values = {message.u32(13), message.u32(17), message.u32(21), message.u32(25)};
    return true;
}

void buildItems57(NetMessage& message, const std::vector<std::array<std::uint8_t, 8>>& items)
{
    NetMessageWriter writer(message, MessageType::Type57);
    for (const auto& item : items) {
        // Items go in whole or not at all; the first one without room ends the list and the rest
        // are dropped without a signal to the caller.
        if (writer.room() < item.size())
            break;
        writer.block(item.data(), item.size());
    }
    writer.finish();
}

std::vector<std::array<std::uint8_t, 8>> readItems57(const NetMessageView& message)
{
    std::vector<std::array<std::uint8_t, 8>> items;
    if (!message.is(MessageType::Type57) || message.length() < 20)
        return items;
    // There is no count in the message, so the length decides. With 27 bytes the item at 12 fits,
    // the next would need 28, and the 7 bytes left over are ignored.
    for (std::size_t at = 12; message.has(at, 8); at += 8) {
        std::array<std::uint8_t, 8> item{};
        std::copy_n(message.bytes(at, 8), 8, item.begin());
        items.push_back(item);
    }
    return items;
}

void buildFlags71(NetMessage& message, bool first, bool second)
{
    NetMessageWriter writer(message, MessageType::Type71);
    writer.u8(first ? 1 : 0);
    writer.u8(second ? 1 : 0);
    writer.finish();
}

bool readFlags71(const NetMessageView& message, bool& first, bool& second)
{
    if (!message.is(MessageType::Type71) || !message.has(12, 2))
        return false;
    // Any value other than 0 counts as set, although the builder sends only 0 and 1.
    first = message.u8(12) != 0;
    second = message.u8(13) != 0;
    return true;
}
