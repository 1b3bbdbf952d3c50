#include "appengine/services/modes/fixture_painter_selection_filter.h"

#include "model/core/project_arrays.h"

#include <cstdint>

namespace {
// One bit per accepted array; an id past the mask's width is none of them.
constexpr std::uint32_t MaskWidth = 64;
constexpr std::uint64_t acceptedArrays =
    (1ull << ProjectArrays::Fixture) | (1ull << ProjectArrays::FixtureInstance) | (1ull << ProjectArrays::Universe);
} // namespace

bool FixturePainterSelectionFilter::acceptsArray(std::uint32_t arrayId)
{
    return arrayId < MaskWidth && (acceptedArrays >> arrayId) & 1u;
}

bool FixturePainterSelectionFilter::acceptsObject(std::uint32_t arrayId, std::uint32_t) const
{
    return acceptsArray(arrayId);
}

bool FixturePainterSelectionFilter::acceptsObjects(std::uint32_t arrayId, const Pellin::Bitvector&) const
{
    return acceptsArray(arrayId);
}
