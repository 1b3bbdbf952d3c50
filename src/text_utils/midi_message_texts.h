#pragma once

// The texts of MIDI messages as trigger and action descriptions show them:
// upper-case hexadecimal bytes, the status byte first ("90 3C 7F", "9? 3C
// <d>", "F0 7F 01 02 ?? F7"), with wildcard markers written in angle brackets.

#include <QString>

#include <vector>

class MidiMessage;

namespace TextUtils {

// One message. A data byte of 0x80 or more is a wildcard marker (bits 0-2 the
// variable, bits 3-4 how many further bytes it covers, bits 5-6 its kind c, d,
// x or none), shown as "<" variable + 1 "," (unless `hideVariables`), the
// covered count + 1 when not 1, the kind letter and ">"; in a MIDI Show
// Control message such bytes are "??". System exclusive ends with " F7".
QString midiMessageText(const MidiMessage& message, bool hideVariables);
// The messages in order, each followed by a line feed (`oneLinePerMessage`)
// or a space; the whole text trimmed.
QString midiMessagesText(const std::vector<MidiMessage>& messages, bool hideVariables, bool oneLinePerMessage);

} // namespace TextUtils
