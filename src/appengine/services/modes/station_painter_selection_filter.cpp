#include "appengine/services/modes/station_painter_selection_filter.h"

#include <cstdint>

namespace {
constexpr std::uint64_t acceptedArrays = (1ull << 19) | (1ull << 20) | (1ull << 50);
constexpr std::uint32_t highestArray = 50;
} // namespace

bool StationPainterSelectionFilter::acceptsArray(std::uint32_t arrayId)
{
    return arrayId <= highestArray && (acceptedArrays >> arrayId) & 1u;
}

bool StationPainterSelectionFilter::acceptsObject(std::uint32_t arrayId, std::uint32_t) const
{
    return acceptsArray(arrayId);
}

bool StationPainterSelectionFilter::acceptsObjects(std::uint32_t arrayId, const Pellin::Bitvector&) const
{
    return acceptsArray(arrayId);
}
