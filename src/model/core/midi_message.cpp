#include "model/core/midi_message.h"

#include "archive/member_io.h"
#include "archive/stream.h"

namespace {

// A stored message: its tag, two bytes and an empty data section.
constexpr quint64 MinMessageSize = 2 + 1 + 1 + 2 + 4;

} // namespace

void MidiMessage::load(Archive::InStream& in)
{
    in >> status >> data1;
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(1);
    data.assign(count, 0);
    for (std::uint8_t& byte : data)
        in >> byte;
    in.endTag(Archive::TagVector);
}

void MidiMessage::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(status) << static_cast<quint8>(data1);
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(data.size());
    for (std::uint8_t byte : data)
        out << static_cast<quint8>(byte);
    out.endTag(Archive::TagVector);
}

namespace MidiMessages {

void read(Archive::InStream& in, std::vector<MidiMessage>& messages)
{
    messages.clear();
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinMessageSize);
    messages.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        MidiMessage message;
        Archive::readRecord(in, message);
        messages.push_back(std::move(message));
    }
    in.endTag(Archive::TagVector);
}

void write(Archive::OutStream& out, const std::vector<MidiMessage>& messages)
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(messages.size());
    for (const MidiMessage& message : messages)
        Archive::writeRecord(out, message);
    out.endTag(Archive::TagVector);
}

} // namespace MidiMessages
