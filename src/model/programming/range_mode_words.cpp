/*
 * Serves a fixed word table through a bounds-checked lookup.
 */
#include "model/programming/range_mode_words.h"

#include <array>

namespace {

// A word's position is its bit number in RangeMode, so reordering would change what stored bits
// mean.
const std::array<const char*, MaxRangeModeIndex + 1> rangeModeWords = {
    "continuous", "snap", "spin>", "spin<", "spin=", "index", ">>", "<<", "<>", "shake", "scan",
};

} // namespace

QString getRangeModeKeyword(int index)
{
    if (index < 0 || index > MaxRangeModeIndex)
        return QString();
    return QString::fromLatin1(rangeModeWords[static_cast<std::size_t>(index)]);
}
