/*
 * Turns MIDI messages into bytes and back. Received bytes enter the ring through push, and
 * readFromAssembly groups them into a message whose kind and channel come from the two halves of
 * the status byte; matches then compares it with a stored pattern. In the other direction set or a
 * builder fills the message and serialise writes it out. MIDI Show Control data carries cue
 * numbers as text, so its builder and its parser share one packed form of the number.
 */
#include "model/core/midi_message.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A stored message: its tag, two bytes and an empty data section.
constexpr quint64 MinMessageSize = 2 + 1 + 1 + 2 + 4;

constexpr std::uint32_t FractionScale = 10000;
constexpr std::uint32_t MaxCueInteger = 0xFFFF;

bool isStatus(std::uint8_t byte)
{
    return (byte & 0x80) != 0;
}

void appendCueText(std::vector<std::uint8_t>& data, std::uint32_t cueNumber)
{
    char text[16];
    const std::size_t length = MidiMessage::cueNumberText(text, text + sizeof text, cueNumber);
    // cueNumberText returns the length of the whole text even when it had to cut it, so the length
    // is capped before it serves as a range.
    data.insert(data.end(), text, text + std::min(length, sizeof text));
}

} // namespace

// Kind and channel are taken as stored, with no range check, so a pattern's any channel survives
// loading; serialise turns away what cannot be sent.
void MidiMessage::load(Archive::InStream& in)
{
    in >> kind >> channel;
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(1);
    data.assign(count, 0);
    for (std::uint8_t& byte : data)
        in >> byte;
    in.endTag(Archive::TagVector);
}

void MidiMessage::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(kind) << static_cast<quint8>(channel);
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(data.size());
    for (std::uint8_t byte : data)
        out << static_cast<quint8>(byte);
    out.endTag(Archive::TagVector);
}

void MidiMessage::set(std::uint8_t newKind, std::uint8_t newChannel, std::size_t count, const std::uint8_t* bytes)
{
    kind = newKind;
    channel = newChannel;
    // A null pointer empties the data whatever the count says.
    if (bytes)
        data.assign(bytes, bytes + count);
    else
        data.clear();
}

std::uint8_t MidiMessage::statusByte() const
{
    // A kind of 8 or more would spill into bit 7; with 0x7F as the low part every such kind yields
    // 0xFF. A note on for channel 2 gives 0x80 | 0x10 | 2 = 0x92.
    const std::uint8_t low = kind >= 8 ? 0x7F : channel;
    return static_cast<std::uint8_t>(0x80 | (kind << 4) | low);
}

std::size_t MidiMessage::serialise(std::uint8_t* out, std::size_t capacity) const
{
    if (!out || capacity < 3)
        return 0;
    if (kind > System || channel > 0x0F)
        return 0;
    out[0] = statusByte();
    // Two bytes are held back, for the status and the closing 0xF7, whatever the kind. With
    // capacity 10 and 20 data bytes, 8 are copied and a system-exclusive message still gets its
    // end as the tenth byte.
    const std::size_t copied = std::min(data.size(), capacity - 2);
    std::copy_n(data.begin(), copied, out + 1);
    std::size_t written = 1 + copied;
    if (kind == System && channel == SystemExclusive)
        out[written++] = EndOfExclusive;
    return written;
}

bool MidiMessage::matchesHeader(const MidiMessage& other) const
{
    if (kind != other.kind)
        return false;
    // The channel of a system message is part of its status, so the any-channel wildcard must not
    // apply here.
    if (kind == System)
        return channel == other.channel;
    return channel == AnyChannel || channel == other.channel || other.channel == AnyChannel;
}

bool MidiMessage::matches(const MidiMessage& other) const
{
    return matchesHeader(other) && data == other.data;
}

void MidiMessage::setTimeCodeFullFrame(std::uint8_t deviceId, std::uint8_t rate, std::uint8_t hours,
                                       std::uint8_t minutes, std::uint8_t seconds, std::uint8_t frames)
{
    kind = System;
    channel = SystemExclusive;
    // Rate and hours share one byte: rate 3 and 10 hours give 0x60 | 0x0A = 0x6A. Rates up to 3
    // and hours up to 31 keep bit 7 clear, as a data byte needs; the values are not checked here.
    data = {0x7F, deviceId, 0x01, 0x01, static_cast<std::uint8_t>((rate << 5) | hours), minutes, seconds, frames};
}

void MidiMessage::setTimeCodeQuarterFrame(std::uint8_t piece, std::uint8_t nibble)
{
    kind = System;
    channel = QuarterFrame;
    data.push_back(static_cast<std::uint8_t>((piece << 4) | nibble));
}

void MidiMessage::setShowControl(std::uint8_t deviceId, std::uint8_t commandFormat, std::uint8_t command,
                                 std::uint32_t cueNumber, std::uint32_t cueList)
{
    kind = System;
    channel = SystemExclusive;
    data = {0x7F, deviceId, 0x02, commandFormat, command};
    appendCueText(data, cueNumber);
    // Only Go carries a cue list; for other commands cueList is ignored. Go with cue 2.5 and list
    // 1 ends in 01 '2' '.' '5' 00 '1'.
    if (command == Go) {
        data.push_back(0x00);
        appendCueText(data, cueList);
    }
}

bool MidiMessage::parseShowControl(std::span<const std::uint8_t> bytes, std::uint8_t& deviceId,
                                   std::uint8_t& commandFormat, std::uint8_t& command, std::uint32_t& cueNumber,
                                   std::uint32_t& cueList)
{
    if (bytes.size() < 5 || bytes[0] != 0x7F || bytes[2] != 0x02)
        return false;
    const std::uint8_t found = bytes[4];
    if (found != Go && found != Stop && found != Resume && found != GoOff)
        return false;
    // These outputs are set before the cue fields are read, so a bad field can return false with
    // them already changed.
    deviceId = bytes[1];
    commandFormat = bytes[3];
    command = found;
    // Fields are told apart by order alone: the first text found is the cue number, the second the
    // cue list.
    std::uint32_t* fields[] = {&cueNumber, &cueList};
    std::size_t position = 5;
    for (std::uint32_t* field : fields) {
        while (position < bytes.size() && bytes[position] == 0x00)
            ++position;
        if (position >= bytes.size())
            break;
        const std::size_t start = position;
        std::uint32_t value = 0;
        if (!parseCueNumber(bytes, position, value))
            return false;
        if (position == start)
            break; // a byte with bit 7 set: no field of ours
        *field = value;
        // Only a 0x00 separates fields; anything else ends what we read.
        if (position < bytes.size() && bytes[position] != 0x00)
            break;
    }
    return true;
}

std::size_t MidiMessage::cueNumberText(char* begin, char* end, std::uint32_t cueNumber)
{
    // Five integer digits, the point, at most five fraction digits and the terminator fit in 16
    // characters, so length stays a valid index for the second snprintf.
    char text[16];
    int length = std::snprintf(text, sizeof text, "%u", cueNumber >> 16);
    std::uint32_t fraction = cueNumber & 0xFFFF;
    if (fraction != 0) {
        // Each trailing zero removed also narrows the field, which keeps the leading zeros right:
        // 500 becomes 5 with width 2 and prints as ".05", while 2500 prints as ".25".
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%0*u", digits,
                                fraction);
    }
    const std::size_t total = static_cast<std::size_t>(length);
    if (begin && end > begin)
        std::copy_n(text, std::min(total, static_cast<std::size_t>(end - begin)), begin);
    return total;
}

bool MidiMessage::parseCueNumber(std::span<const std::uint8_t> text, std::size_t& position, std::uint32_t& cueNumber)
{
    // Nothing left to read counts as cue 0, not as a failure.
    if (position >= text.size()) {
        cueNumber = 0;
        return true;
    }
    if (text[position] == 0x00)
        return false;
    std::uint32_t integer = 0;
    std::uint32_t fraction = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    std::size_t at = position;
    for (; at < text.size(); ++at) {
        const std::uint8_t c = text[at];
        if (c == 0x00 || c >= 0x80)
            break;
        if (c == '.') {
            if (afterPoint)
                break;
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        const std::uint32_t digit = c - '0';
        if (!afterPoint) {
            integer = integer * 10 + digit;
            // Testing after every digit keeps the value within the upper 16 bits and stops a long
            // run of digits before it can overflow.
            if (integer > MaxCueInteger)
                return false;
        } else if (fractionDigits < 4) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        }
    }
    // Scales short fractions to 1/10000: "2.5" collects 5 with one digit, which becomes 5000, so
    // the result is 2 << 16 | 5000.
    for (int i = fractionDigits; i < 4; ++i)
        fraction *= 10;
    position = at;
    cueNumber = integer << 16 | fraction;
    return true;
}

double MidiMessage::cueNumberAsReal(std::uint32_t cueNumber)
{
    return (cueNumber >> 16) + static_cast<double>(cueNumber & 0xFFFF) / FractionScale;
}

std::uint32_t MidiMessage::cueNumberFromReal(double value)
{
    // Written as a negation so that NaN, which fails every comparison, also ends up as 0.
    if (!(value >= 0))
        return 0;
    // Must come before the casts below, because converting a double too large for the integer type
    // is undefined.
    if (value >= MaxCueInteger + 1.0)
        return MaxCueInteger << 16 | (FractionScale - 1);
    const double whole = std::trunc(value);
    const auto fraction = static_cast<std::uint32_t>((value - whole) * FractionScale);
    // The product can round up to 10000 for a value just below a whole number; the cap keeps the
    // fraction in range.
    return static_cast<std::uint32_t>(whole) << 16 | std::min(fraction, FractionScale - 1);
}

bool MidiMessage::readFromAssembly(MidiAssembly& ring)
{
    // One snapshot of the count bounds the whole read; bytes pushed meanwhile wait for the next
    // call.
    std::size_t held = ring.count();
    // Data bytes before any status belong to no message we saw begin.
    std::size_t stray = 0;
    // 0xF7 has bit 7 set but starts no message, so a leftover one is skipped like a data byte.
    while (stray < held && (!isStatus(ring.peek(stray)) || ring.peek(stray) == EndOfExclusive))
        ++stray;
    ring.drop(stray);
    held -= stray;
    if (held == 0)
        return false;
    const std::uint8_t status = ring.peek(0);
    kind = static_cast<std::uint8_t>((status >> 4) & 0x07);
    channel = static_cast<std::uint8_t>(status & 0x0F);
    data.clear();
    std::size_t taken = 1;
    while (taken < held) {
        const std::uint8_t byte = ring.peek(taken);
        if (isStatus(byte)) {
            // The end of a system-exclusive message is part of it; any other
            // status begins the next message, which stays in the ring.
            if (byte == EndOfExclusive)
                ++taken;
            break;
        }
        data.push_back(byte);
        ++taken;
    }
    ring.drop(taken);
    return true;
}

bool MidiAssembly::push(std::uint8_t byte)
{
    // The acquire pairs with the release in drop: a slot is written again only after the consumer
    // has finished reading it.
    if (m_count.load(std::memory_order_acquire) >= Size)
        return false;
    m_bytes[m_write] = byte;
    m_write = (m_write + 1) % Size;
    // Raised last, with release, so a consumer that sees the new count also sees the byte stored
    // above.
    m_count.fetch_add(1, std::memory_order_release);
    return true;
}

// The caller must not drop more than count() reported, or the unsigned count would wrap. The read
// position moves first; lowering the count then hands the slots back to the producer.
void MidiAssembly::drop(std::size_t bytes)
{
    m_read = (m_read + bytes) % Size;
    m_count.fetch_sub(bytes, std::memory_order_acq_rel);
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
