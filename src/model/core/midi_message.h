#pragma once

// A MIDI message as triggers store and match it (the MIDI input condition
// matches received messages against stored patterns, the MIDI output action
// sends stored messages), the builders of the system-exclusive messages the
// system deals in (time code full and quarter frame, MIDI Show Control), the
// decimal cue numbers of MIDI Show Control, and the ring in which received
// bytes are assembled into messages.

#include "archive/record_code.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive
class MidiAssembly;

// Stream form: uint8 kind, uint8 channel, then the data as section 6 (uint32
// count, the bytes); owners frame it with tag 163.
class MidiMessage
{
public:
    ARCHIVE_RECORD_CODE(MidiMessage, 163)

    enum Kind : std::uint8_t {
        NoteOff = 0,
        NoteOn = 1,
        Aftertouch = 2,
        ControlChange = 3,
        ProgramChange = 4,
        ChannelPressure = 5,
        PitchWheel = 6,
        System = 7, // the channel holds the low nibble of the system status byte
        Invalid = 0xFF,
    };
    static constexpr std::uint8_t AnyChannel = 0xFF; // in a pattern
    static constexpr std::uint8_t SystemExclusive = 0; // channel of a kind-7 message
    static constexpr std::uint8_t QuarterFrame = 1;    // channel of a kind-7 message
    static constexpr std::uint8_t EndOfExclusive = 0xF7;

    // MIDI Show Control commands the parser admits.
    enum ShowControlCommand : std::uint8_t { Go = 1, Stop = 2, Resume = 3, GoOff = 11 };

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const MidiMessage&) const = default;

    // Replaces the whole message.
    void set(std::uint8_t kind, std::uint8_t channel, std::size_t count, const std::uint8_t* bytes);

    // 0x80 | kind << 4 | channel.
    std::uint8_t statusByte() const;
    // The bytes to send: the status byte, as many data bytes as fit in
    // capacity - 2, and 0xF7 after system-exclusive data. Returns the count
    // written; 0 when the buffer is missing or smaller than 3, and 0 for a
    // message that has no status byte of its own (an invalid kind, or a
    // channel outside 0-15 such as the pattern's "any channel"), whose status
    // would otherwise go out as a system reset or another message's status.
    std::size_t serialise(std::uint8_t* out, std::size_t capacity) const;

    // This message is the pattern, other the received message: equal kinds,
    // equal system status for kind 7, else the pattern's any channel matches
    // every channel and a received any channel matches every pattern.
    bool matchesHeader(const MidiMessage& other) const;
    // matchesHeader and equal data bytes.
    bool matches(const MidiMessage& other) const;

    // Data 7F id 01 01 (rate << 5 | hours) minutes seconds frames: always eight bytes.
    void setTimeCodeFullFrame(std::uint8_t deviceId, std::uint8_t rate, std::uint8_t hours, std::uint8_t minutes,
                              std::uint8_t seconds, std::uint8_t frames);
    // Status 0xF1; appends (piece << 4) | nibble to the data.
    void setTimeCodeQuarterFrame(std::uint8_t piece, std::uint8_t nibble);
    // Data 7F id 02 format command, the cue number's text, and for GO a 0x00 and the cue list's text.
    void setShowControl(std::uint8_t deviceId, std::uint8_t commandFormat, std::uint8_t command,
                        std::uint32_t cueNumber, std::uint32_t cueList);
    // Reads the data of a MIDI Show Control message (without F0 and F7). The
    // cue number and the cue list are left as given when their field is absent;
    // a field that is not a number text fails the parse.
    static bool parseShowControl(std::span<const std::uint8_t> data, std::uint8_t& deviceId,
                                 std::uint8_t& commandFormat, std::uint8_t& command, std::uint32_t& cueNumber,
                                 std::uint32_t& cueList);

    // Cue numbers: integer << 16 | fraction in 1/10000 (0-9999). The text is
    // the integer, then "." and the fraction's four digits without trailing
    // zeros when it is not 0. Writes as much as fits between begin and end
    // (no terminator) and returns the length of the whole text.
    static std::size_t cueNumberText(char* begin, char* end, std::uint32_t cueNumber);
    // From position: digits, then after one point up to four fraction digits
    // (more are ignored). Stops at a second point, a 0x00, a byte of 0x80 or
    // more or the end, leaving position after the last character taken. Fails
    // on any other character and on a text that begins with 0x00.
    static bool parseCueNumber(std::span<const std::uint8_t> text, std::size_t& position, std::uint32_t& cueNumber);
    static double cueNumberAsReal(std::uint32_t cueNumber);
    // The fraction is truncated on its own, so 2.3 gives 2 and 2999.
    static std::uint32_t cueNumberFromReal(double value);

    // Takes the next complete or partial message out of the ring: bytes that
    // arrived after it stay for the next read. False when the ring holds no
    // status byte (stray data bytes before one are dropped).
    bool readFromAssembly(MidiAssembly& ring);

    std::uint8_t kind = Invalid;
    std::uint8_t channel = 0;
    std::vector<std::uint8_t> data;
};

// The 512-byte ring in which a MIDI input collects received bytes: one
// producer appends, one consumer takes messages; the count of bytes held is
// the only value they share.
class MidiAssembly
{
public:
    static constexpr std::size_t Size = 512;

    // Appends one byte; false (the byte dropped) when the ring is full.
    bool push(std::uint8_t byte);
    std::size_t count() const { return m_count.load(std::memory_order_acquire); }

private:
    friend class MidiMessage;
    std::uint8_t peek(std::size_t offset) const { return m_bytes[(m_read + offset) % Size]; }
    void drop(std::size_t bytes);

    std::uint8_t m_bytes[Size] = {};
    std::size_t m_write = 0; // the producer's
    std::size_t m_read = 0;  // the consumer's
    std::atomic<std::size_t> m_count{0};
};

namespace MidiMessages {

// Section 6 of messages, each framed with tag 163; the list is replaced.
void read(Archive::InStream& in, std::vector<MidiMessage>& messages);
void write(Archive::OutStream& out, const std::vector<MidiMessage>& messages);

} // namespace MidiMessages
