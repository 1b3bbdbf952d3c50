/*
 * Stores, compares and edits contour records whose type decides which fields count. Each operation
 * first maps the type to a field layout and then touches the fields of that layout alone, so data
 * left over from another type is neither written nor compared. For editing several records at
 * once, merging reduces them to one record with markers where they differ, and applying copies the
 * unmarked fields of such a record back.
 */
#include "model/programming/contour_parameters.h"

#include "archive/stream.h"
#include "model/programming/parameter_field_merge.h"

#include <algorithm>

namespace {

// The groups of fields a type can use. Loading, saving, comparing, merging and applying all switch
// on this, so a new type has to be added in layoutOf.
enum class Layout { Repeat, Noise, Value, None };

Layout layoutOf(std::uint16_t type)
{
    switch (type) {
    case ContourParameters::Linear:
    case ContourParameters::Radial:
    case ContourParameters::Conical:
    case ContourParameters::Square:
    case ContourParameters::Bilinear:
    case ContourParameters::Shaped:
        return Layout::Repeat;
    case ContourParameters::Noise:
    case ContourParameters::PerlinNoise:
        return Layout::Noise;
    case ContourParameters::Single:
        return Layout::Value;
    // The mixed type and unknown numbers end here and carry no fields, so only their type is
    // stored.
    default:
        return Layout::None;
    }
}

constexpr quint16 LastShallowNoiseVersion = 83;
constexpr std::uint16_t OldDepthLimit = 8;

// Multi-selection editing merges and applies fields as the element parameter records do.
using ElementParameterFields::applyValue;
using ElementParameterFields::mergeValue;

} // namespace

void ContourParameters::load(Archive::InStream& in)
{
    in >> type;
    switch (layoutOf(type)) {
    case Layout::Repeat:
        in >> angle >> shift >> repeatCount >> repeatStyle;
        break;
    case Layout::Noise:
        in >> xScale >> yScale >> depth >> seed;
        // A stored depth of 12 becomes 8 in version 83 and stays 12 in version 84.
        if (in.version <= LastShallowNoiseVersion)
            depth = std::min(depth, OldDepthLimit);
        break;
    case Layout::Value:
        in >> value;
        break;
    case Layout::None:
        break;
    }
}

void ContourParameters::save(Archive::OutStream& out) const
{
    // The casts fix the stored widths. Their order and sizes must match what load reads for the
    // same layout.
    out << static_cast<quint16>(type);
    switch (layoutOf(type)) {
    case Layout::Repeat:
        out << static_cast<quint16>(angle) << static_cast<qint16>(shift) << static_cast<quint32>(repeatCount)
            << static_cast<quint16>(repeatStyle);
        break;
    case Layout::Noise:
        out << static_cast<quint16>(xScale) << static_cast<quint16>(yScale) << static_cast<quint16>(depth)
            << static_cast<quint16>(seed);
        break;
    case Layout::Value:
        out << static_cast<quint32>(value);
        break;
    case Layout::None:
        break;
    }
}

bool ContourParameters::operator==(const ContourParameters& other) const
{
    if (type != other.type)
        return false;
    switch (layoutOf(type)) {
    case Layout::Repeat:
        return angle == other.angle && shift == other.shift && repeatCount == other.repeatCount
               && repeatStyle == other.repeatStyle;
    case Layout::Noise:
        return xScale == other.xScale && yScale == other.yScale && depth == other.depth && seed == other.seed;
    case Layout::Value:
        return value == other.value;
    // Without a field layout there is no equality: a mixed record does not even equal itself.
    case Layout::None:
        return false;
    }
    return false;
}

void ContourParameters::mergeForSelection(const ContourParameters& other)
{
    if (type != other.type) {
        // The fields keep their values but no longer count. Mixed is final: a further record with
        // a real type differs from it and lands here again.
        type = Mixed;
        return;
    }
    switch (layoutOf(type)) {
    case Layout::Repeat:
        mergeValue(angle, other.angle, MixedAngle);
        mergeValue(shift, other.shift, MixedShift);
        mergeValue(repeatCount, other.repeatCount, MixedRepeatCount);
        mergeValue(repeatStyle, other.repeatStyle, MixedRepeatStyle);
        break;
    case Layout::Noise:
        mergeValue(xScale, other.xScale, MixedNoiseField);
        mergeValue(yScale, other.yScale, MixedNoiseField);
        mergeValue(depth, other.depth, MixedNoiseField);
        mergeValue(seed, other.seed, MixedNoiseField);
        break;
    case Layout::Value:
        mergeValue(value, other.value, MixedValue);
        break;
    case Layout::None:
        break;
    }
}

void ContourParameters::applyFrom(const ContourParameters& other)
{
    // The type changes before the layout is chosen, so the fields copied are those of the new
    // type. A field marked as mixed then keeps what this record held before.
    if (other.type != Mixed && other.type != type)
        type = other.type;
    if (other.type == Mixed)
        return;
    switch (layoutOf(type)) {
    case Layout::Repeat:
        applyValue(angle, other.angle, MixedAngle);
        applyValue(shift, other.shift, MixedShift);
        // Since 0 is the marker for the repeat count, an edit cannot set a count of 0.
        applyValue(repeatCount, other.repeatCount, MixedRepeatCount);
        applyValue(repeatStyle, other.repeatStyle, MixedRepeatStyle);
        break;
    case Layout::Noise:
        applyValue(xScale, other.xScale, MixedNoiseField);
        applyValue(yScale, other.yScale, MixedNoiseField);
        applyValue(depth, other.depth, MixedNoiseField);
        applyValue(seed, other.seed, MixedNoiseField);
        break;
    case Layout::Value:
        applyValue(value, other.value, MixedValue);
        break;
    case Layout::None:
        break;
    }
}
