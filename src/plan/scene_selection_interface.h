#pragma once

// A band's pick of scenes: the scene items it touches.

#include "model/core/project_arrays.h"
#include "plan/rubber_band_selection_interface.h"

class SceneSelectionInterface : public RubberBandSelectionInterface
{
public:
    std::uint32_t arrayId() const override { return ProjectArrays::Scene; }
    void collect(const QGraphicsItem* item, const QRectF& band, Pellin::Bitvector& ids) const override;
    void apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids, int flags) const override;
};
