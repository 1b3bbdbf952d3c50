/*
 * Holds one parameter value as a set of payload fields, where comparing, loading and saving touch
 * just the payload that the kind selects. The gradient sits behind an owning pointer, so copying
 * is written by hand while moving is defaulted. A null gradient pointer stands for an empty
 * gradient in comparison and saving, so both forms compare equal and are stored alike.
 */
#include "model/programming/preset_parameter_value.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/colour_gradient.h"

#include <utility>

namespace {

const ColourGradient& emptyGradient()
{
    // Built on first use and shared, which works because callers get const access.
    static const ColourGradient empty;
    return empty;
}

} // namespace

// ---- PresetParameterValue ----

PresetParameterValue::PresetParameterValue() = default;
// The source keeps its kind but loses its gradient, so a moved-from gradient value reads as an
// empty one.
PresetParameterValue::PresetParameterValue(PresetParameterValue&&) noexcept = default;
PresetParameterValue& PresetParameterValue::operator=(PresetParameterValue&&) noexcept = default;
// Defined here because destroying the unique_ptr needs the complete ColourGradient, which the
// header just forward-declares.
PresetParameterValue::~PresetParameterValue() = default;

// Each field is listed by hand: a new one left out here would silently take its default in every
// copy.
PresetParameterValue::PresetParameterValue(const PresetParameterValue& other)
    : parameterCode(other.parameterCode)
    , kind(other.kind)
    , boolValue(other.boolValue)
    , integers(other.integers)
    , reals(other.reals)
    , realByte(other.realByte)
    , bytes(other.bytes)
    , unanimous(other.unanimous)
    , m_gradient(other.m_gradient ? std::make_unique<ColourGradient>(*other.m_gradient) : nullptr)
{
}

PresetParameterValue& PresetParameterValue::operator=(const PresetParameterValue& other)
{
    if (this != &other) {
        // The copy is complete before anything here changes, so a failed allocation leaves this
        // value as it was.
        PresetParameterValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool PresetParameterValue::operator==(const PresetParameterValue& other) const
{
    if (parameterCode != other.parameterCode || kind != other.kind)
        return false;
    // The unanimous flag and the payloads of other kinds stay out of the comparison, so leftovers
    // from an earlier kind make no difference.
    switch (kind) {
    case Bool:
        return boolValue == other.boolValue;
    case Integers:
        return integers == other.integers;
    case Reals:
        return reals[0] == other.reals[0] && reals[1] == other.reals[1] && reals[2] == other.reals[2]
               && realByte == other.realByte;
    case Bytes:
        return bytes == other.bytes;
    case Gradient: {
        // A gradient value without a gradient holds an empty one.
        const ColourGradient& mine = m_gradient ? *m_gradient : emptyGradient();
        const ColourGradient& theirs = other.m_gradient ? *other.m_gradient : emptyGradient();
        return mine == theirs;
    }
    default:
        return true;
    }
}

void PresetParameterValue::setGradient(const ColourGradient& gradient)
{
    kind = Gradient;
    m_gradient = std::make_unique<ColourGradient>(gradient);
}

void PresetParameterValue::load(Archive::InStream& in)
{
    // Loading may reuse a filled value, so the old gradient must go; payload fields the new kind
    // does not read keep their former contents.
    m_gradient.reset();
    quint16 storedKind = 0;
    in >> parameterCode >> storedKind;
    // The stream holds 16 bits while the member has 32, hence the detour through a local.
    kind = storedKind;
    switch (kind) {
    case Bool:
        in >> boolValue;
        break;
    case Integers:
        for (std::int32_t& value : integers)
            in >> value;
        break;
    case Reals:
        in >> reals[0] >> reals[1] >> reals[2] >> realByte;
        break;
    case Bytes:
        in >> bytes[0] >> bytes[1] >> bytes[2];
        break;
    case Gradient:
        m_gradient = std::make_unique<ColourGradient>();
        Archive::readRecord(in, *m_gradient);
        break;
    // An unknown kind is kept as read, with no payload consumed.
    default:
        break;
    }
}

void PresetParameterValue::save(Archive::OutStream& out) const
{
    out << static_cast<quint16>(parameterCode) << static_cast<quint16>(kind);
    switch (kind) {
    case Bool:
        out << boolValue;
        break;
    case Integers:
        for (std::int32_t value : integers)
            out << static_cast<qint32>(value);
        break;
    case Reals:
        out << reals[0] << reals[1] << reals[2] << static_cast<quint8>(realByte);
        break;
    case Bytes:
        out << static_cast<quint8>(bytes[0]) << static_cast<quint8>(bytes[1]) << static_cast<quint8>(bytes[2]);
        break;
    case Gradient:
        Archive::writeRecord(out, m_gradient ? *m_gradient : emptyGradient());
        break;
    default:
        break;
    }
}
