#pragma once

// While stations are painted only controllers, remote devices and stations
// can be selected.

#include "appengine/services/selection_filter.h"

class StationPainterSelectionFilter : public SelectionFilter
{
public:
    bool acceptsObject(std::uint32_t arrayId, std::uint32_t objectId) const override;
    bool acceptsObjects(std::uint32_t arrayId, const Pellin::Bitvector& ids) const override;
    static bool acceptsArray(std::uint32_t arrayId);
};
