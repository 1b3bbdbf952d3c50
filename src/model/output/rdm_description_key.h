#pragma once

// The key of a stored RDM description text: the device, the RDM parameter
// whose description it is (128 the model description, 225 a personality
// description) and, where the parameter has several, the index (the
// personality number). Ordered by manufacturer, sub-device, device number,
// parameter, then index, an absent index first.

#include "model/output/rdm_device_id.h"

#include <cstdint>
#include <optional>

namespace Rdm {

class DescriptionKey
{
public:
    DescriptionKey() = default;
    DescriptionKey(const DeviceId& device, std::uint32_t parameterId, std::optional<std::uint8_t> index = {})
        : m_device(device), m_parameterId(parameterId), m_index(index)
    {
    }

    const DeviceId& device() const { return m_device; }
    std::uint32_t parameterId() const { return m_parameterId; }
    const std::optional<std::uint8_t>& index() const { return m_index; }

    bool operator==(const DescriptionKey& other) const;
    bool operator<(const DescriptionKey& other) const;

private:
    DeviceId m_device;
    std::uint32_t m_parameterId = 0;
    std::optional<std::uint8_t> m_index;
};

} // namespace Rdm
