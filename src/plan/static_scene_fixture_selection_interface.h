#pragma once

// The band's pick while a static or dynamic scene is edited: the elements
// whose cells intersect the band, of the fixtures that scene can edit.

#include "model/core/project_arrays.h"
#include "plan/rubber_band_selection_interface.h"

class SceneEditor;

class StaticSceneFixtureSelectionInterface : public RubberBandSelectionInterface
{
public:
    explicit StaticSceneFixtureSelectionInterface(const SceneEditor* editor) : m_editor(editor) {}

    std::uint32_t arrayId() const override { return ProjectArrays::FixtureElement; }
    void collect(const QGraphicsItem* item, const QRectF& band, Pellin::Bitvector& ids) const override;
    void apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids, int flags) const override;

private:
    const SceneEditor* m_editor;
};
