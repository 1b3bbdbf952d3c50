#pragma once

// The record in which every output reports one universe on the live-output
// road: 587 bytes, zero-filled, big-endian. Bytes 0-1 the output kind, 2-65
// the universe's live channel mask, then a kind-specific header and the
// channel values (Art-Net, sACN, DMX: universe number at 66, values at 68;
// KiNET: supply protocol version, chromasic flag, port, supply id and IPv4
// address at 66-74, values at 75).

#include "archive/object_base.h"

#include <QByteArray>

#include <cstdint>

class OutputLiveMask;

namespace LiveOutputFrame {

constexpr int Size = 587;
constexpr int KindOffset = 0;
constexpr int MaskOffset = 2;
constexpr int MaskBytes = 64;
constexpr int HeaderOffset = 66;
constexpr int ValuesOffset = 68;
constexpr int KinetValuesOffset = 75;
constexpr int ValueCount = 512;
// The highlighter's kind for outputs without a frame layout: no data area, no header.
constexpr std::uint16_t NoKind = 0xFFFF;

// A zero-filled frame with its kind.
QByteArray create(std::uint16_t kind);

void putUint16(std::uint8_t* frame, int offset, std::uint16_t value);
void putUint32(std::uint8_t* frame, int offset, std::uint32_t value);

// Where the channel values of a kind's frame start (the live-output
// message's layout, `liveOutputValuesOffset`); -1 for a kind without them
// (DALI, none).
int valuesOffset(std::uint16_t kind);

// Writes the kind, sets the mask to all on or all off and zeroes the kind's
// data area (nothing for a kind without one).
void initFrame(std::uint8_t* frame, std::uint16_t kind, bool maskOn);
// Writes the header of the universe by the kind already in the frame; an
// absent universe leaves the frame as it is, an absent KiNET supply its
// supply fields.
void fillFrameHeader(std::uint8_t* frame, Archive::ObjectId universeId, std::uint8_t outputIndex);

} // namespace LiveOutputFrame
