#pragma once

// A band's pick of stations: the station items it touches.

#include "model/core/project_arrays.h"
#include "plan/rubber_band_selection_interface.h"

class StationSelectionInterface : public RubberBandSelectionInterface
{
public:
    std::uint32_t arrayId() const override { return ProjectArrays::Station; }
    void collect(const QGraphicsItem* item, const QRectF& band, Pellin::Bitvector& ids) const override;
    void apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids, int flags) const override;
};
