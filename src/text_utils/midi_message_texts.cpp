/*
 * Writes a message as its status byte followed by a single walk over the data bytes, in which
 * values from 0x80 up stand for wildcards instead of data. Whether the message is system
 * exclusive, and whether it is Show Control, is worked out from the status fields and the first
 * data bytes, and decides how wildcards and the ending look.
 */
#include "text_utils/midi_message_texts.h"

#include "model/core/midi_message.h"

#include <cstdint>

namespace TextUtils {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

void appendHexByte(QString& text, std::uint8_t byte)
{
    text += QLatin1Char(HexDigits[byte >> 4]);
    text += QLatin1Char(HexDigits[byte & 0xF]);
}

// System is tested first because its `channel` field supplies the low half of the status byte, not
// a channel.
QString statusText(const MidiMessage& message)
{
    QString text;
    if (message.kind == MidiMessage::System) {
        appendHexByte(text, static_cast<std::uint8_t>(0xF0 | message.channel));
    } else if (message.kind > MidiMessage::System) {
        text = QStringLiteral("FF");
    } else if (message.channel == MidiMessage::AnyChannel) {
        // Setting bit 3 restores the top bit of the status byte: kind 1 gives "9?".
        text += QLatin1Char(HexDigits[message.kind | 8]);
        text += QLatin1Char('?');
    } else {
        // Kind 1 on channel value 3 gives 0x10 | 0x80 | 0x03, shown as "93".
        appendHexByte(text, static_cast<std::uint8_t>((message.kind << 4) | 0x80 | message.channel));
    }
    return text;
}

bool isSystemExclusive(const MidiMessage& message)
{
    return message.kind == MidiMessage::System && message.channel == MidiMessage::SystemExclusive;
}

// Show Control carries its cue numbers in bytes a pattern does not mark.
bool isShowControl(const MidiMessage& message)
{
    // The size test must come first, as it guards the reads of data[0] and data[2]; data[1] may
    // hold anything.
    return isSystemExclusive(message) && message.data.size() >= 3 && message.data[0] == 0x7F
           && message.data[2] == 0x02;
}

// Marker 0xA9 has variable 1, one covered byte and kind 1, giving "<2,2d>", or "<2d>" with
// variables hidden.
void appendWildcard(QString& text, std::uint8_t marker, bool hideVariables)
{
    static constexpr char kindLetters[] = {'c', 'd', 'x'};
    text += QLatin1Char('<');
    if (!hideVariables) {
        text += QString::number((marker & 0x07) + 1);
        text += QLatin1Char(',');
    }
    const int covered = (marker >> 3) & 0x03;
    if (covered != 0)
        text += QString::number(covered + 1);
    const int kind = (marker >> 5) & 0x03;
    // Kind 3 has no letter, and the test also keeps the index inside the three-letter array.
    if (kind < 3)
        text += QLatin1Char(kindLetters[kind]);
    text += QLatin1Char('>');
}

} // namespace

QString midiMessageText(const MidiMessage& message, bool hideVariables)
{
    QString text = statusText(message);
    const bool showControl = isShowControl(message);
    const std::vector<std::uint8_t>& data = message.data;
    // A marker may claim more bytes than follow: the walk only skips them.
    for (std::size_t i = 0; i < data.size(); ++i) {
        text += QLatin1Char(' ');
        const std::uint8_t byte = data[i];
        if (byte < 0x80) {
            appendHexByte(text, byte);
        } else if (showControl) {
            text += QLatin1String("??");
        } else {
            appendWildcard(text, byte, hideVariables);
            i += (byte >> 3) & 0x03;
        }
    }
    if (isSystemExclusive(message))
        text += QLatin1String(" F7");
    return text;
}

QString midiMessagesText(const std::vector<MidiMessage>& messages, bool hideVariables, bool oneLinePerMessage)
{
    QString text;
    for (const MidiMessage& message : messages) {
        text += midiMessageText(message, hideVariables);
        text += oneLinePerMessage ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    // Removes the separator after the last message; an empty list gives an empty text.
    return text.trimmed();
}

} // namespace TextUtils
