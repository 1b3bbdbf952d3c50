#include "appengine/services/modes/station_painter_selection_filter.h"

#include "model/core/project_arrays.h"

#include <cstdint>

namespace {
// One bit per accepted array; an id past the mask's width is none of them.
constexpr std::uint32_t MaskWidth = 64;
constexpr std::uint64_t acceptedArrays =
    (1ull << ProjectArrays::Controller) | (1ull << ProjectArrays::RemoteDevice) | (1ull << ProjectArrays::Station);
} // namespace

bool StationPainterSelectionFilter::acceptsArray(std::uint32_t arrayId)
{
    return arrayId < MaskWidth && (acceptedArrays >> arrayId) & 1u;
}

bool StationPainterSelectionFilter::acceptsObject(std::uint32_t arrayId, std::uint32_t) const
{
    return acceptsArray(arrayId);
}

bool StationPainterSelectionFilter::acceptsObjects(std::uint32_t arrayId, const Pellin::Bitvector&) const
{
    return acceptsArray(arrayId);
}
