#pragma once

// What a preset template lets a user edit: the kinds of property, the key
// an edit names (kind and colour step) and the descriptors from which the
// preset editor builds its rows, one alternative per kind of row.

#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace PresetTemplates {

enum class PropertyKind : std::uint16_t {
    Angle = 0,
    Colour = 1,
    ColourCount = 2,
    ColourTemperature = 3,
    Count = 4,
    Density = 5,
    Direction = 6,
    FadeFraction = 7,
    Height = 8,
    Intensity = 9,
    LoopTime = 10,
    Orientation = 11,
    ReflectHorizontally = 12,
    ReflectVertically = 13,
    RepeatCount = 14,
    RotationDirection = 15,
    Scale = 16,
    Speed = 17,
    StepTime = 18,
    Strength = 19,
    Style = 20,
    Width = 21,
};

// The translated row label of a kind ("PresetTemplates" context); empty for
// a value that is no kind.
QString propertyKindLabel(std::uint16_t kind);

struct PropertyKey
{
    PropertyKind kind = PropertyKind::Angle;
    // The colour step of a Colour key; 0 otherwise.
    std::uint16_t index = 0;

    // Successive edits of one property merge into one undo step by this number.
    std::uint32_t mergeId() const { return std::uint32_t(kind) * 65536u + index; }
    bool operator==(const PropertyKey&) const = default;
};

struct BooleanProperty
{
    PropertyKind kind;
};
struct ColourProperty
{
    PropertyKind kind;
    // Whether the colour picker of each step offers colour temperature.
    bool temperatureAllowed = false;
};
struct ColourTemperatureProperty
{
    PropertyKind kind;
};
struct DiscreteProperty
{
    struct Option
    {
        std::uint32_t value = 0;
        // Untranslated; shown translated in the "PresetTemplates" context.
        const char* text = "";
    };
    PropertyKind kind;
    std::vector<Option> options;
};
struct FloatingPointProperty
{
    PropertyKind kind;
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    std::int32_t decimals = 0;
};
struct IntensityProperty
{
    PropertyKind kind;
};
// Fractions shown as 100 times the value with "%".
struct PercentProperty
{
    PropertyKind kind;
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    std::int32_t decimals = 0;
};
// Milliseconds.
struct TimeProperty
{
    PropertyKind kind;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
};
struct UnsignedIntegerProperty
{
    PropertyKind kind;
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0;
    bool wrapping = false;
};

// The alternative's index is the row kind: 0 boolean ... 8 unsigned integer.
using Property = std::variant<BooleanProperty, ColourProperty, ColourTemperatureProperty, DiscreteProperty,
                              FloatingPointProperty, IntensityProperty, PercentProperty, TimeProperty,
                              UnsignedIntegerProperty>;

inline PropertyKind kindOf(const Property& property)
{
    return std::visit([](const auto& alternative) { return alternative.kind; }, property);
}

} // namespace PresetTemplates
