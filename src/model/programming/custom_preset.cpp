#include "model/programming/custom_preset.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/user_object_id.h"
#include "model/programming/colour_gradient.h"

#include <QByteArray>

namespace {

constexpr quint16 LastByteArrayVersion = 69;
// A stored entry: an empty name, tag 184, code and kind.
constexpr quint64 MinEntrySize = 4 + 2 + 2 + 2;

const ColourGradient& emptyGradient()
{
    static const ColourGradient empty;
    return empty;
}

} // namespace

// ---- PresetParameterValue ----

PresetParameterValue::PresetParameterValue() = default;
PresetParameterValue::PresetParameterValue(PresetParameterValue&&) noexcept = default;
PresetParameterValue& PresetParameterValue::operator=(PresetParameterValue&&) noexcept = default;
PresetParameterValue::~PresetParameterValue() = default;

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
        PresetParameterValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool PresetParameterValue::operator==(const PresetParameterValue& other) const
{
    if (parameterCode != other.parameterCode || kind != other.kind)
        return false;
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
    m_gradient.reset();
    quint16 storedKind = 0;
    in >> parameterCode >> storedKind;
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

// ---- PresetParameters ----

bool PresetParameters::differs(const PresetParameters& other) const
{
    if (values.size() != other.values.size())
        return true;
    for (auto mine = values.begin(), theirs = other.values.begin(); mine != values.end(); ++mine, ++theirs) {
        if (mine->first != theirs->first || !(mine->second == theirs->second))
            return true;
    }
    return false;
}

void PresetParameters::mergeSelection(const PresetParameters& other)
{
    for (auto& [name, value] : values) {
        if (value.unanimous != 1)
            continue;
        const auto theirs = other.values.find(name);
        if (theirs == other.values.end() || !(theirs->second == value))
            value.unanimous = 0;
    }
}

void PresetParameters::applySelection(const PresetParameters& edited)
{
    Values previous = std::move(values);
    values.clear();
    for (const auto& [name, value] : edited.values) {
        if (value.unanimous == 1) {
            values.emplace(name, value);
            continue;
        }
        auto kept = previous.find(name);
        if (kept != previous.end())
            values.emplace(name, std::move(kept->second));
    }
}

bool PresetParameters::reconcile(const PresetParameters& newSet, const KeepSet& keep)
{
    Values previous = std::move(values);
    values.clear();
    for (const auto& [name, value] : newSet.values) {
        const auto old = previous.find(name);
        if (old == previous.end() || old->second.kind != value.kind) {
            values.emplace(name, value);
            continue;
        }
        PresetParameterValue& entry =
            values.emplace(name, keep.contains({name, value.kind}) ? std::move(old->second) : value).first->second;
        entry.parameterCode = value.parameterCode;
        if (value.kind == PresetParameterValue::Integers) {
            for (std::size_t i = 1; i < entry.integers.size(); ++i)
                entry.integers[i] = value.integers[i];
        } else if (value.kind == PresetParameterValue::Reals) {
            entry.reals[1] = value.reals[1];
            entry.reals[2] = value.reals[2];
            entry.realByte = value.realByte;
        }
    }
    return true;
}

void PresetParameters::load(Archive::InStream& in)
{
    values.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinEntrySize);
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        in >> name;
        // A repeated name reads into the value read before.
        Archive::readRecord(in, values[name]);
    }
    in.endTag(Archive::TagMap);
}

void PresetParameters::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(values.size());
    for (const auto& [name, value] : values) {
        out << name;
        Archive::writeRecord(out, value);
    }
    out.endTag(Archive::TagMap);
}

// ---- CustomPreset ----

void CustomPreset::load(Archive::InStream& in)
{
    in >> name >> text;
    if (in.version <= LastByteArrayVersion) {
        QByteArray dropped;
        in >> dropped;
    }
    Archive::readRecord(in, parameters);
}

void CustomPreset::save(Archive::OutStream& out) const
{
    out << name << text;
    Archive::writeRecord(out, parameters);
}

void CustomPreset::setName(const QString& newName)
{
    name = Tarnel::sanitisedUserString(newName);
}
