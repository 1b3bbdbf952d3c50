#pragma once

// The band's pick in the normal editing contexts: the fixture instances of
// the fixture items it touches.

#include "model/core/project_arrays.h"
#include "plan/rubber_band_selection_interface.h"

class FixtureInstanceSelectionInterface : public RubberBandSelectionInterface
{
public:
    std::uint32_t arrayId() const override { return ProjectArrays::FixtureInstance; }
    void collect(const QGraphicsItem* item, const QRectF& band, Pellin::Bitvector& ids) const override;
    void apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids, int flags) const override;
};
