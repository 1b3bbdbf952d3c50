#pragma once

// Universe numbers as users read and type them per output protocol: DMX,
// Wendlorn and sACN count from 1, Art-Net is written net/sub-net/universe;
// the one-line summary of a selection of universes; and the regular patterns
// with which the universe-range input checks lists such as "1-4, 7, 10 - 12".

#include <QString>

#include <cstdint>

struct UniverseSelection;

namespace TextUtils {

// Protocols 1, 2, 16: index + 1; protocol 4: "net/sub-net/universe"; any
// other protocol an empty text.
QString universeNumberText(std::uint32_t protocol, std::uint16_t index);
// sACN: "sACN " and the numbers with runs as first-last ("sACN 1-3, 7");
// Art-Net: "Art-Net " and each universe's number text joined with ", ";
// any other protocol an empty text.
QString universeSetText(const UniverseSelection& selection);
// The source of a regular pattern for lists of the protocol's universe
// numbers and ranges separated by ","; "*" for a protocol without one. White
// space may follow an item's first number, every "-" and every ",". Built
// once and shared.
QString universeListPattern(std::uint16_t protocol);

} // namespace TextUtils
