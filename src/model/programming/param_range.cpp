/*
 * Converts between DMX values and fractions of a range, where 0x10000 is the whole, and streams
 * the range. An inverted range is mirrored before scaling, so its low end gives the full fraction.
 */
#include "model/programming/param_range.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <algorithm>

std::uint32_t ParamRange::toFraction(std::uint32_t dmx) const
{
    const std::uint32_t lo = low;
    const std::uint32_t hi = high;
    if (dmx < lo)
        return isInverted() ? 0x10000u : 0u;
    if (dmx > hi)
        return isInverted() ? 0u : 0x10000u;
    // Avoids dividing by zero; a range of one value gives 0 for it, even when inverted.
    if (hi == lo)
        return 0;
    // In an inverted range 10 to 20, 12 is mirrored to 18 and gives 8/10, truncated to 52428.
    const std::uint32_t x = isInverted() ? hi + lo - dmx : dmx;
    return ((x - lo) << 16) / (hi - lo);
}

std::uint16_t ParamRange::toDmx(std::uint32_t fraction, std::uint16_t low, std::uint16_t high, bool inverted)
{
    const std::uint64_t g = inverted ? std::uint64_t(0x10000u) - fraction : fraction;
    const std::uint64_t span = std::uint32_t(high) - std::uint32_t(low);
    return static_cast<std::uint16_t>(low + ((span * g + 0x8000u) >> 16));
}

std::uint32_t ParamRange::stepFraction(std::uint64_t step, std::uint64_t steps)
{
    if (steps == 0)
        return 0;
    // Steps beyond the last count as the last.
    return static_cast<std::uint32_t>((std::min(step, steps) * 0x10000u + steps / 2) / steps);
}

QString ParamRange::displayName() const
{
    return (flags & MarkedName) ? name.chopped(name.isEmpty() ? 0 : 1) : name;
}

void ParamRange::load(Archive::InStream& in)
{
    in >> low >> high >> name >> flags;
    Archive::readRecord(in, mode);
}

void ParamRange::save(Archive::OutStream& out) const
{
    out << low << high << name << flags;
    Archive::writeRecord(out, mode);
}
