#include "appengine/services/modes/fixture_painter_selection_filter.h"

#include <cstdint>

namespace {
constexpr std::uint64_t acceptedArrays = (1ull << 2) | (1ull << 4) | (1ull << 30);
constexpr std::uint32_t highestArray = 30;
} // namespace

bool FixturePainterSelectionFilter::acceptsArray(std::uint32_t arrayId)
{
    return arrayId <= highestArray && (acceptedArrays >> arrayId) & 1u;
}

bool FixturePainterSelectionFilter::acceptsObject(std::uint32_t arrayId, std::uint32_t) const
{
    return acceptsArray(arrayId);
}

bool FixturePainterSelectionFilter::acceptsObjects(std::uint32_t arrayId, const Pellin::Bitvector&) const
{
    return acceptsArray(arrayId);
}
