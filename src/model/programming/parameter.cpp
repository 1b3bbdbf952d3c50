/*
 * Looks up, checks and streams a parameter together with its ranges. The lookups scan the ranges
 * in stored order, so where ranges overlap the earlier one wins. load does not check the values it
 * reads; validate is the separate step that does.
 */
#include "model/programming/parameter.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/param_range.h"

#include <QCoreApplication>

namespace {

// The smallest stored range: tag 113, low, high, an empty string, flags, tag 112 and mode.
constexpr quint64 MinRangeSize = 2 + 2 + 2 + 4 + 2 + 2 + 2;

QString translated(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

// Remembers the closest range while scanning, so one pass serves both the exact and the nearest
// lookup. With ranges 0 to 10 and 20 to 30, the value 15 is 5 away from both and gives index 0.
int Parameter::findRange(std::uint32_t dmx, bool nearest) const
{
    int best = -1;
    std::uint32_t bestDistance = 0;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const ParamRange& range = ranges[i];
        if (range.low <= dmx && dmx <= range.high)
            return static_cast<int>(i);
        const std::uint32_t distance = dmx < range.low ? range.low - dmx : dmx - range.high;
        // The strict comparison keeps the earlier range on a tie.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return nearest ? best : -1;
}

// The pointer refers into ranges and is invalid once that vector changes or is loaded again.
const ParamRange* Parameter::rangeAt(std::uint32_t dmx) const
{
    for (const ParamRange& range : ranges) {
        if (range.low <= dmx && dmx <= range.high)
            return &range;
    }
    return nullptr;
}

const ParamRange* Parameter::getDefaultRange() const
{
    if (ranges.empty())
        return nullptr;
    for (const ParamRange& range : ranges) {
        if (range.flags & ParamRange::Proportional)
            return &range;
    }
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        if (!(it->flags & ParamRange::SingleValue))
            return &*it;
    }
    // Reached when every range is a single value and none is proportional.
    return &ranges.front();
}

// Stops at the first broken rule and leaves error untouched on success.
bool Parameter::validate(std::uint32_t functionId, QString& error) const
{
    if (type >= 4) {
        error = translated("Invalid parameter type");
        return false;
    }
    if (functionId >= 0xFFFF) {
        error = translated("Invalid parameter function");
        return false;
    }
    // A virtual parameter has no channel of its own, so it may lack an offset.
    if (patchOffset == NoOffset && !isVirtual) {
        error = translated("Invalid patch offset");
        return false;
    }
    if (ranges.empty()) {
        error = translated("No paramranges specified");
        return false;
    }
    return true;
}

void Parameter::load(Archive::InStream& in)
{
    quint8 storedType = 0;
    quint8 storedCrossfade = 0;
    in >> storedType >> patchOffset >> defaultValue >> highlightValue >> storedCrossfade >> isVirtual
        >> followsVirtualIntensity;
    // The type is stored in one byte, so InvalidType comes back as 255, which validate still
    // rejects.
    type = storedType;
    crossfade = storedCrossfade;
    // Versions up to 61 hold one more flag here. It is read and dropped so that the dimmer curve
    // is taken from the right position.
    if (in.version <= 61) {
        bool retired = false;
        in >> retired;
    }
    in >> dimmerCurve;

    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinRangeSize);
    // Collected aside, so the old ranges stay in place if reading one throws.
    std::vector<ParamRange> loaded;
    loaded.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        ParamRange range;
        Archive::readRecord(in, range);
        loaded.push_back(std::move(range));
    }
    in.endTag(Archive::TagVector);
    ranges = std::move(loaded);
}

void Parameter::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(type) << patchOffset << defaultValue << highlightValue
        << static_cast<quint8>(crossfade) << isVirtual << followsVirtualIntensity << dimmerCurve;
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(ranges.size());
    for (const ParamRange& range : ranges)
        Archive::writeRecord(out, range);
    out.endTag(Archive::TagVector);
}
