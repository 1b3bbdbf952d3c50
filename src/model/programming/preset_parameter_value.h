#pragma once

// One parameter value; `kind` says which payload is present. Copies are deep:
// a gradient belongs to one value only.

#include "archive/object_base.h"
#include "archive/record_code.h"

#include <array>
#include <cstdint>
#include <memory>

class ColourGradient;

class PresetParameterValue
{
public:
    ARCHIVE_RECORD_CODE(PresetParameterValue, 184)

    enum Kind : std::uint32_t {
        Bool = 0,
        // Four integers, the value first.
        Integers = 1,
        // Three doubles, the value first, and a byte.
        Reals = 2,
        Bytes = 3,
        Gradient = 4,
        // This kind and any above carry nothing.
        Empty = 5,
    };

    PresetParameterValue();
    PresetParameterValue(const PresetParameterValue& other);
    PresetParameterValue& operator=(const PresetParameterValue& other);
    PresetParameterValue(PresetParameterValue&&) noexcept;
    PresetParameterValue& operator=(PresetParameterValue&&) noexcept;
    ~PresetParameterValue();

    // Equal codes and kinds, then the payload of the kind. Doubles compare as
    // numbers, so a NaN value never equals anything.
    bool operator==(const PresetParameterValue& other) const;

    // The gradient of a gradient value; null until one is set or read.
    const ColourGradient* gradient() const { return m_gradient.get(); }
    // Makes this a gradient value holding a copy of the gradient.
    void setGradient(const ColourGradient& gradient);

    // uint16 code, uint16 kind, then the payload of the kind (the gradient
    // between tags 185).
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    std::uint16_t parameterCode = 0;
    std::uint32_t kind = Empty;
    bool boolValue = false;
    std::array<std::int32_t, 4> integers{};
    std::array<double, 3> reals{};
    std::uint8_t realByte = 0;
    std::array<std::uint8_t, 3> bytes{};
    // Cleared when the elements of a multi-selection disagree on the value; not stored.
    std::uint8_t unanimous = 1;

private:
    std::unique_ptr<ColourGradient> m_gradient;
};
