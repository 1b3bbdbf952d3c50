#pragma once

// What the preset template tests share: a library the tests fill, keys and
// time values, and the fresh element of a template.

#include "model/core/colour_generator.h"
#include "model/programming/colour_gradient.h"
#include "model/programming/timeline_el.h"
#include "programming/presets/abstract_preset_template.h"
#include "programming/presets/preset_library.h"
#include "programming/presets/preset_template_values.h"

#include <chrono>
#include <memory>
#include <vector>

namespace PresetTest {

class TestLibrary : public PresetTemplates::Library
{
public:
    QUuid defaultTemplateUuid() const override { return QUuid(); }
};

inline PresetTemplates::PropertyKey key(PresetTemplates::PropertyKind kind, std::uint16_t index = 0)
{
    return PresetTemplates::PropertyKey{kind, index};
}

inline QVariant ms(std::int64_t milliseconds)
{
    return QVariant::fromValue(std::chrono::milliseconds(milliseconds));
}

inline RGBData rgb(int r, int g, int b)
{
    return PresetTemplates::fullColour(r, g, b);
}

inline QVariant colour(int r, int g, int b)
{
    return QVariant::fromValue(rgb(r, g, b));
}

inline RGBData colourOf(const QVariant& value)
{
    return value.value<RGBData>();
}

// The colour of the stop at a position; default-constructed when there is none.
inline RGBData stopAt(const ColourGradient& gradient, std::uint16_t position)
{
    const auto found = gradient.stops().find(position);
    return found == gradient.stops().end() ? RGBData() : found->second.colour;
}

inline std::vector<std::uint16_t> positions(const ColourGradient& gradient)
{
    std::vector<std::uint16_t> result;
    for (const auto& [position, stop] : gradient.stops())
        result.push_back(position);
    return result;
}

// A template of class T bound to `library` and an element it has initialised.
template <class T>
struct Fresh
{
    explicit Fresh(const PresetTemplates::Library& library)
        : preset(std::make_unique<T>(library))
    {
        preset->initialiseElement(element);
    }
    QVariant get(PresetTemplates::PropertyKind kind, std::uint16_t index = 0) const
    {
        return preset->getValue(element, key(kind, index));
    }
    void set(PresetTemplates::PropertyKind kind, const QVariant& value, std::uint16_t index = 0)
    {
        preset->setValue(element, key(kind, index), value);
    }
    typename T::RecordType& record() { return *element.parametersAs<typename T::RecordType>(); }

    std::unique_ptr<PresetTemplates::AbstractPresetTemplate> preset;
    TimelineEl element;
};

} // namespace PresetTest
