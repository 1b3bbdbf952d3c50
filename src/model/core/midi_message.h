#pragma once

// A MIDI message of the MIDI input trigger and the MIDI output action.

#include "archive/record_code.h"

#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// Stream form: uint8 status, uint8 second byte, then the data as section 6
// (uint32 count, the bytes); owners frame it with tag 163.
class MidiMessage
{
public:
    ARCHIVE_RECORD_CODE(MidiMessage, 163)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const MidiMessage&) const = default;

    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::vector<std::uint8_t> data;
};

namespace MidiMessages {

// Section 6 of messages, each framed with tag 163; the list is replaced.
void read(Archive::InStream& in, std::vector<MidiMessage>& messages);
void write(Archive::OutStream& out, const std::vector<MidiMessage>& messages);

} // namespace MidiMessages
