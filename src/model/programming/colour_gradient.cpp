/*
 * Keeps colour stops in two maps, position to stop and id to position, and computes the colours
 * between them. Lookups by id go through the position to the stop, so edits must keep both maps
 * matched. Each edit also empties the cached copy keyed by fractions of the axis, which is rebuilt
 * when next asked for. Sampling mixes the stops on either side of a position; beyond the outer
 * stops the nearest one's colour holds. When normalising, the end colours are scaled before they
 * are mixed.
 */
#include "model/programming/colour_gradient.h"

#include "archive/stream.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int LastPosition = 0xFFFF;
// Stop ids are stored in 16 bits.
constexpr std::uint32_t LastStopId = 0xFFFF;
// A stored stop: position, id, colour and midpoint.
constexpr quint64 MinStoredStopSize = 2 + 2 + 6 + 2;

constexpr RGBData White{255, 255, 255, 255, 128, RGBData::MaskAll};

[[noreturn]] void invalidLookup()
{
    throw std::runtime_error("Invalid colour gradient point lookup");
}

// The brightness of a colour as a 16.16 fraction: 255 gives 65536, 128 gives 32897.
std::uint32_t levelOf(const RGBData& colour)
{
    // The largest channel counts as the brightness. Adding 128 makes the division by 255 round to
    // nearest; it is done as a multiplication and a shift, whose product needs 64 bits.
    const std::uint64_t m = std::max({colour.red, colour.green, colour.blue});
    return static_cast<std::uint32_t>(((m * 65536u + 128u) * 16843010u) >> 32);
}

// The level must not be 0. A channel of 128 at level 32897 gives (8388608 + 16449) / 32897 = 255,
// where truncating would give 254.
std::uint8_t roundedToFull(std::uint8_t c, std::uint32_t level)
{
    const std::uint64_t value = (std::uint64_t(c) * 65536u + (level + 1) / 2) / level;
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(value, 255));
}

// A single stop's colour scaled to full brightness, rounding.
RGBData normalisedColour(RGBData colour, std::uint32_t* level)
{
    const std::uint32_t l = levelOf(colour);
    // Black reports its level too, as 0. Alpha, temperature and mask are never scaled.
    if (level)
        *level = l;
    // Black has no hue to scale up (and a level of 0).
    if (l != 0 && std::max({colour.red, colour.green, colour.blue}) >= 1) {
        colour.red = roundedToFull(colour.red, l);
        colour.green = roundedToFull(colour.green, l);
        colour.blue = roundedToFull(colour.blue, l);
    }
    return colour;
}

// Red, green and blue of an end stop as the interpolation uses them.
struct Channels
{
    int red;
    int green;
    int blue;
};

Channels channelsOf(const RGBData& colour)
{
    return {colour.red, colour.green, colour.blue};
}

// The same scaling for an end of an interpolation, truncating.
Channels truncatedToFull(const RGBData& colour, std::uint32_t l)
{
    // A level of 0 would divide by zero, so black stays as it is.
    if (l == 0 || std::max({colour.red, colour.green, colour.blue}) == 0)
        return channelsOf(colour);
    // The largest channel can end one short of full: 128 at level 32897 gives 254 here, but 255
    // from roundedToFull.
    auto scale = [l](std::uint8_t c) { return static_cast<int>((std::uint64_t(c) * 65536u) / l); };
    return {scale(colour.red), scale(colour.green), scale(colour.blue)};
}

// a + (b - a) * x, the step truncated towards zero, limited to 0..255.
std::uint8_t between(int a, int b, float x)
{
    // The cast cuts towards zero in both directions: from 10 to 0 at x = 0.25 the step -2.5
    // becomes -2 and gives 8, while from 0 to 10 gives 2.
    const int value = a + static_cast<int>(static_cast<float>(b - a) * x);
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// The colour a fraction x of the way from one stop to the next: channels
// from the ends given (scaled or not), the temperature from the stops'
// own, full alpha and mask.
RGBData interpolated(const Channels& ca, const Channels& cb, const RGBData& a, const RGBData& b, float x)
{
    RGBData result;
    result.red = between(ca.red, cb.red, x);
    result.green = between(ca.green, cb.green, x);
    result.blue = between(ca.blue, cb.blue, x);
    result.alpha = 255;
    result.temperature = between(a.temperature, b.temperature, x);
    result.mask = RGBData::MaskAll;
    return result;
}

} // namespace

// With id 1 at 100 and id 2 at 200, placing id 1 at 200 drops id 2 and the point at 100, leaving
// one stop.
void ColourGradient::place(std::uint16_t position, const Stop& stop)
{
    // A stop replaced at the position, or the stop that had this id before,
    // leaves both maps; neither may keep a stale entry.
    const auto occupant = m_gradientPoints.find(position);
    if (occupant != m_gradientPoints.end())
        m_idToPosition.erase(occupant->second.id);
    // Looked up after the occupant's id is gone: if the occupant has this same id, nothing is
    // found and its point is simply overwritten below.
    const auto previous = m_idToPosition.find(stop.id);
    if (previous != m_idToPosition.end()) {
        m_gradientPoints.erase(previous->second);
        m_idToPosition.erase(previous);
    }
    m_gradientPoints[position] = stop;
    m_idToPosition[stop.id] = position;
    m_normalised.clear();
}

// One above the largest id in use, which the ordered map holds last. Removing the stop with the
// largest id frees that id for reuse.
std::uint32_t ColourGradient::newStopId() const
{
    if (m_idToPosition.empty())
        return 0;
    const std::uint32_t largest = m_idToPosition.rbegin()->first;
    if (largest < LastStopId)
        return largest + 1;
    // The next id would not survive the 16-bit stored form; there are at most
    // 65535 other stops, so a lower id is free.
    std::uint32_t id = 0;
    // Ids come in ascending order, so the first mismatch is a gap: 0, 1, 3 and 65535 give 2.
    for (const auto& entry : m_idToPosition) {
        if (entry.first != id)
            break;
        ++id;
    }
    return id;
}

std::uint32_t ColourGradient::insertStop(std::uint16_t position, const RGBData& colour)
{
    const auto existing = m_gradientPoints.find(position);
    if (existing != m_gradientPoints.end()) {
        // Recolouring keeps the id and midpoint. The id is returned even when an incomplete colour
        // changes nothing.
        if (colour.isComplete()) {
            existing->second.colour = colour;
            m_normalised.clear();
        }
        return existing->second.id;
    }

    Stop stop;
    stop.id = newStopId();
    if (colour.isComplete()) {
        stop.colour = colour;
    } else if (m_gradientPoints.empty()) {
        stop.colour = White;
    } else {
        const auto above = m_gradientPoints.upper_bound(position);
        stop.colour = above != m_gradientPoints.end() ? above->second.colour : m_gradientPoints.rbegin()->second.colour;
    }
    place(position, stop);
    return stop.id;
}

void ColourGradient::removeStop(std::uint32_t id)
{
    auto& idToPosition = m_idToPosition;
    auto& gradientPoints = m_gradientPoints;
    const auto iPosition = idToPosition.find(id);
    PELLIN_ASSERT(iPosition != idToPosition.end());
    const auto iPoint = gradientPoints.find(iPosition->second);
    PELLIN_ASSERT(iPoint != gradientPoints.end());
    gradientPoints.erase(iPoint);
    idToPosition.erase(iPosition);
    m_normalised.clear();
}

std::uint16_t ColourGradient::moveStop(std::uint32_t id, std::int16_t delta)
{
    auto& idToPosition = m_idToPosition;
    auto& gradientPoints = m_gradientPoints;
    const auto iPosition = idToPosition.find(id);
    PELLIN_ASSERT(iPosition != idToPosition.end());
    const auto iPoint = gradientPoints.find(iPosition->second);
    PELLIN_ASSERT(iPoint != gradientPoints.end());

    const int from = iPosition->second;
    // Past this check the clamped target differs from the present position, which the choice of
    // direction below relies on.
    if (delta == 0 || (delta < 0 && from == 0) || (delta > 0 && from == LastPosition))
        return static_cast<std::uint16_t>(from);
    const int target = std::clamp(from + delta, 0, LastPosition);

    // Every turn heads back towards the stop's own position, so the search
    // ends there at the latest.
    int step = target > from ? 1 : -1;
    int candidate = target;
    for (;;) {
        if (candidate == from)
            return static_cast<std::uint16_t>(from);
        if (!gradientPoints.contains(static_cast<std::uint16_t>(candidate)))
            break;
        // At an end of the axis the search restarts beside the target and runs the other way. With
        // stops at 0, 1 and 3, moving the last by -2 tries 1 and 0, turns, and settles on 2.
        if (candidate == 0) {
            step = 1;
            candidate = target + 1;
        } else if (candidate == LastPosition) {
            step = -1;
            candidate = target - 1;
        } else {
            candidate += step;
        }
    }

    // Copied first, because erasing the point invalidates the iterator to it.
    const Stop stop = iPoint->second;
    gradientPoints.erase(iPoint);
    gradientPoints[static_cast<std::uint16_t>(candidate)] = stop;
    iPosition->second = static_cast<std::uint16_t>(candidate);
    m_normalised.clear();
    return static_cast<std::uint16_t>(candidate);
}

// Unlike insertStop, this also stores a colour with missing components. Position, id and midpoint
// stay.
void ColourGradient::setStopColour(std::uint32_t id, const RGBData& colour)
{
    auto& idToPosition = m_idToPosition;
    auto& gradientPoints = m_gradientPoints;
    const auto iPosition = idToPosition.find(id);
    PELLIN_ASSERT(iPosition != idToPosition.end());
    const auto iPoint = gradientPoints.find(iPosition->second);
    PELLIN_ASSERT(iPoint != gradientPoints.end());
    iPoint->second.colour = colour;
    m_normalised.clear();
}

// The reference lasts only while the stop stays in place: moveStop, removeStop and clear erase the
// map node behind it.
const ColourGradient::Stop& ColourGradient::getStop(std::uint32_t id) const
{
    const auto position = m_idToPosition.find(id);
    if (position == m_idToPosition.end())
        invalidLookup();
    const auto point = m_gradientPoints.find(position->second);
    if (point == m_gradientPoints.end())
        invalidLookup();
    return point->second;
}

std::uint16_t ColourGradient::getStopPosition(std::uint32_t id) const
{
    const auto position = m_idToPosition.find(id);
    if (position == m_idToPosition.end())
        invalidLookup();
    return position->second;
}

// Must agree with getColourAt without normalising, so the fraction, the exact hits and the ends of
// the axis have to be treated alike in both.
void ColourGradient::sampleEveryPosition(std::vector<RGBData>& colours) const
{
    colours.assign(65536, RGBData());
    if (m_gradientPoints.empty())
        return;
    auto below = m_gradientPoints.begin();
    // Includes the first stop's own position. With a single stop the loop is skipped, and this
    // fill and the last one cover the axis.
    std::fill(colours.begin(), colours.begin() + below->first + 1, below->second.colour);
    for (auto above = std::next(below); above != m_gradientPoints.end(); below = above++) {
        const RGBData& a = below->second.colour;
        const RGBData& b = above->second.colour;
        const Channels ca = channelsOf(a);
        const Channels cb = channelsOf(b);
        for (std::uint32_t position = below->first + 1u; position < above->first; ++position) {
            const float x =
                static_cast<float>(position - below->first) / static_cast<float>(above->first - below->first);
            colours[position] = interpolated(ca, cb, a, b, x);
        }
        // A stop's own position keeps its alpha and mask, whereas the positions between get full
        // ones.
        colours[above->first] = b;
    }
    std::fill(colours.begin() + below->first, colours.end(), below->second.colour);
}

RGBData ColourGradient::getColourAt(std::uint16_t position, bool normalise, std::uint32_t* level) const
{
    if (m_gradientPoints.empty())
        return RGBData();

    // The first stop at or right of the position. No such stop, an exact hit or a position left of
    // the first stop leaves a single colour to use.
    const auto above = m_gradientPoints.lower_bound(position);
    const RGBData* single = nullptr;
    if (above == m_gradientPoints.end())
        single = &m_gradientPoints.rbegin()->second.colour;
    else if (above->first == position || above == m_gradientPoints.begin())
        single = &above->second.colour;
    if (single)
        return normalise ? normalisedColour(*single, level) : *single;

    const auto below = std::prev(above);
    const RGBData& a = below->second.colour;
    const RGBData& b = above->second.colour;
    // With stops at 100 and 300, position 150 gives 50 / 200 = 0.25.
    const float x = static_cast<float>(position - below->first) / static_cast<float>(above->first - below->first);

    Channels ca = channelsOf(a);
    Channels cb = channelsOf(b);
    if (normalise) {
        // Each end is scaled by its own level, and the levels are interpolated separately. From
        // 65536 to 32897 at x = 0.25 the step of -8159.75 is cut to -8159, giving 57377.
        const std::uint32_t la = levelOf(a);
        const std::uint32_t lb = levelOf(b);
        ca = truncatedToFull(a, la);
        cb = truncatedToFull(b, lb);
        if (level) {
            const float step = static_cast<float>(static_cast<std::int64_t>(lb) - static_cast<std::int64_t>(la)) * x;
            *level = static_cast<std::uint32_t>(static_cast<std::int64_t>(la) + static_cast<std::int64_t>(step));
        }
    }

    return interpolated(ca, cb, a, b, x);
}

void ColourGradient::clear()
{
    m_gradientPoints.clear();
    m_idToPosition.clear();
    m_normalised.clear();
}

const ColourGradient::NormalisedStops& ColourGradient::normalisedStops()
{
    // Empty means not built, which is why each change has to clear the cache.
    if (m_normalised.empty()) {
        for (const auto& [position, stop] : m_gradientPoints)
            m_normalised.emplace(position / 65535.0, stop.colour);
    }
    return m_normalised;
}

ColourGradient ColourGradient::fromNormalisedStops(const NormalisedStops& stops)
{
    ColourGradient gradient;
    for (const auto& [position, colour] : stops) {
        // Positions outside 0..1 (or not numbers) stay at the nearer end.
        const double scaled = position * 65535.0;
        const double clamped = scaled >= 0.0 ? std::min(scaled, 65535.0) : 0.0;
        // The fraction is cut off, so 0.5 gives 32767. Entries that fall on one position become
        // one stop, with the later colour if that is complete.
        gradient.insertStop(static_cast<std::uint16_t>(clamped), colour);
    }
    return gradient;
}

void ColourGradient::load(Archive::InStream& in)
{
    quint16 count = 0;
    in >> count;
    in.checkCount(count, MinStoredStopSize);
    for (quint16 i = 0; i < count; ++i) {
        quint16 position = 0;
        // The stored id has 16 bits and Stop::id 32, so it is read through a local of the stored
        // width.
        quint16 id = 0;
        Stop stop;
        in >> position >> id >> stop.colour >> stop.midpoint;
        stop.id = id;
        place(position, stop);
    }
    m_normalised.clear();
}

void ColourGradient::save(Archive::OutStream& out) const
{
    // Every position of the axis taken leaves no room for the count.
    if (m_gradientPoints.size() > 0xFFFF)
        throw std::runtime_error("Too many colour gradient stops to save");
    // A count of 65536 would wrap to 0 here, hence the check above. Ids fit as well, since
    // newStopId and load give none above 65535.
    out << static_cast<quint16>(m_gradientPoints.size());
    for (const auto& [position, stop] : m_gradientPoints)
        out << static_cast<quint16>(position) << static_cast<quint16>(stop.id) << stop.colour
            << static_cast<quint16>(stop.midpoint);
}

// Equal colours at equal positions still compare unequal when the stops carry different ids.
bool ColourGradient::operator==(const ColourGradient& other) const
{
    return m_gradientPoints == other.m_gradientPoints && m_idToPosition == other.m_idToPosition;
}
