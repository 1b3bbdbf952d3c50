#pragma once

// The key of one cached RDM parameter description of a device variant: the
// parameter (0x0080 the model description, 0x00E1 a personality description)
// and, for personality descriptions, the personality number. Ordered by
// manufacturer, model, software version, parameter, then personality (an
// absent personality first).

#include "rdm/rdm_device_variant.h"

#include <compare>
#include <cstdint>
#include <optional>

namespace Rdm {

struct VariantDescriptionKey
{
    static constexpr std::uint16_t DeviceModelDescription = 0x0080;
    static constexpr std::uint16_t PersonalityDescription = 0x00E1;

    DeviceVariant variant;
    std::uint16_t parameterId = 0;
    std::optional<std::uint8_t> personality;

    auto operator<=>(const VariantDescriptionKey&) const = default;
    bool operator==(const VariantDescriptionKey&) const = default;
};

} // namespace Rdm
