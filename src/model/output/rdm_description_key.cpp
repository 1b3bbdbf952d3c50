/*
 * Compares description keys for equality and order.
 */
#include "model/output/rdm_description_key.h"

#include <tuple>

namespace Rdm {

namespace {

// Both operators use this tuple, so they agree on equality. It puts the sub-device before the
// device number, whereas DeviceId's own order starts with the device number.
auto fields(const DescriptionKey& key)
{
    return std::make_tuple(key.device().manufacturer(), key.device().subDevice(), key.device().device(),
                           key.parameterId());
}

} // namespace

bool DescriptionKey::operator==(const DescriptionKey& other) const
{
    return fields(*this) == fields(other) && m_index == other.m_index;
}

bool DescriptionKey::operator<(const DescriptionKey& other) const
{
    if (fields(*this) != fields(other))
        return fields(*this) < fields(other);
    // std::optional orders an absent value before any present one.
    return m_index < other.m_index;
}

} // namespace Rdm
