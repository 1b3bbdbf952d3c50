#include "model/programming/contour_parameters.h"

#include "archive/stream.h"

#include <algorithm>

namespace {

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
    default:
        return Layout::None;
    }
}

constexpr quint16 LastShallowNoiseVersion = 83;
constexpr std::uint16_t OldDepthLimit = 8;

template <class T>
void mergeField(T& mine, const T& other, T marker)
{
    if (mine != other)
        mine = marker;
}

template <class T>
void applyField(T& mine, const T& other, T marker)
{
    if (other != marker && other != mine)
        mine = other;
}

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
    case Layout::None:
        return false;
    }
    return false;
}

void ContourParameters::mergeForSelection(const ContourParameters& other)
{
    if (type != other.type) {
        type = Mixed;
        return;
    }
    switch (layoutOf(type)) {
    case Layout::Repeat:
        mergeField(angle, other.angle, MixedAngle);
        mergeField(shift, other.shift, MixedShift);
        mergeField(repeatCount, other.repeatCount, MixedRepeatCount);
        mergeField(repeatStyle, other.repeatStyle, MixedRepeatStyle);
        break;
    case Layout::Noise:
        mergeField(xScale, other.xScale, MixedNoiseField);
        mergeField(yScale, other.yScale, MixedNoiseField);
        mergeField(depth, other.depth, MixedNoiseField);
        mergeField(seed, other.seed, MixedNoiseField);
        break;
    case Layout::Value:
        mergeField(value, other.value, MixedValue);
        break;
    case Layout::None:
        break;
    }
}

void ContourParameters::applyFrom(const ContourParameters& other)
{
    if (other.type != Mixed && other.type != type)
        type = other.type;
    if (other.type == Mixed)
        return;
    switch (layoutOf(type)) {
    case Layout::Repeat:
        applyField(angle, other.angle, MixedAngle);
        applyField(shift, other.shift, MixedShift);
        applyField(repeatCount, other.repeatCount, MixedRepeatCount);
        applyField(repeatStyle, other.repeatStyle, MixedRepeatStyle);
        break;
    case Layout::Noise:
        applyField(xScale, other.xScale, MixedNoiseField);
        applyField(yScale, other.yScale, MixedNoiseField);
        applyField(depth, other.depth, MixedNoiseField);
        applyField(seed, other.seed, MixedNoiseField);
        break;
    case Layout::Value:
        applyField(value, other.value, MixedValue);
        break;
    case Layout::None:
        break;
    }
}
