/*
 * Turns a rubber band into a pick of fixture elements: collect adds the ids found in one plan item
 * to a shared bit set, and apply passes that set to the selection.
 */
#include "plan/static_scene_fixture_selection_interface.h"

#include "appengine/services/vesko_selection_manager.h"
#include "editors/scene_editor.h"
#include "plan/plan_fixture_renderer.h"
#include "plan/vesko_plan_fixture_item.h"

#include <QRectF>

void StaticSceneFixtureSelectionInterface::collect(const QGraphicsItem* item, const QRectF& band,
                                                   Pellin::Bitvector& ids) const
{
    if (item->type() != VeskoPlanFixtureItem::Type || !m_editor)
        return;
    const auto* fixture = static_cast<const VeskoPlanFixtureItem*>(item);
    const int fixtureId = fixture->fixtureId();
    // The sign is tested before the cast, because -1 would become index 4294967295.
    if (fixtureId < 0 || !Pellin::safeBitvectorTest(m_editor->fixtureSet(), std::uint32_t(fixtureId)))
        return;
    const PlanFixtureRenderer* renderer = fixture->renderer();
    if (!renderer)
        return;
    const Pellin::Bitvector cells = renderer->elementsInRect(band, item->sceneTransform(), 1);
    for (auto id = cells.find_first(); id != Pellin::Bitvector::npos; id = cells.find_next(id))
        Pellin::safeBitvectorSet(ids, std::uint32_t(id), false);
}

void StaticSceneFixtureSelectionInterface::apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids,
                                                 int flags) const
{
    // An empty pick leaves the selection as it was, whatever the flags say.
    if (ids.any())
        selection.selectFixtureElements(ids, flags);
}
