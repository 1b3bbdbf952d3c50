/*
 * Derives a range's mode bits from the words in its name and streams them as one number.
 */
#include "model/programming/range_mode.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/range_mode_words.h"

RangeMode RangeMode::fromName(const QString& name)
{
    RangeMode mode;
    for (int i = 0; i <= MaxRangeModeIndex; ++i) {
        // Words match as substrings: "slow spin> shake" sets bits 2 and 9, giving 0x204.
        if (name.contains(getRangeModeKeyword(i), Qt::CaseSensitive))
            mode.bits |= static_cast<std::uint16_t>(1u << i);
    }
    return mode;
}

void RangeMode::load(Archive::InStream& in)
{
    in >> bits;
}

void RangeMode::save(Archive::OutStream& out) const
{
    out << bits;
}
