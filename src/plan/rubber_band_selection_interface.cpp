// The band's picks of each kind, in one place because they differ only in
// the item type they read and the selection operation they call.

#include "plan/rubber_band_selection_interface.h"

#include "appengine/services/vesko_selection_manager.h"
#include "editors/scene_editor.h"
#include "plan/fixture_instance_selection_interface.h"
#include "plan/plan_fixture_renderer.h"
#include "plan/scene_selection_interface.h"
#include "plan/static_scene_fixture_selection_interface.h"
#include "plan/station_selection_interface.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene_item.h"
#include "plan/vesko_plan_station_item.h"

#include <QRectF>

namespace {

void setId(Pellin::Bitvector& ids, int id)
{
    if (id >= 0)
        Pellin::safeBitvectorSet(ids, std::uint32_t(id), false);
}

} // namespace

void FixtureInstanceSelectionInterface::collect(const QGraphicsItem* item, const QRectF&, Pellin::Bitvector& ids) const
{
    if (item->type() == VeskoPlanFixtureItem::Type)
        setId(ids, static_cast<const VeskoPlanFixtureItem*>(item)->fixtureInstanceId());
}

void FixtureInstanceSelectionInterface::apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids,
                                              int flags) const
{
    if (ids.any())
        selection.selectFixtureInstances(ids, flags);
}

void StaticSceneFixtureSelectionInterface::collect(const QGraphicsItem* item, const QRectF& band,
                                                   Pellin::Bitvector& ids) const
{
    if (item->type() != VeskoPlanFixtureItem::Type || !m_editor)
        return;
    const auto* fixture = static_cast<const VeskoPlanFixtureItem*>(item);
    const int fixtureId = fixture->fixtureId();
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
    if (ids.any())
        selection.selectFixtureElements(ids, flags);
}

void SceneSelectionInterface::collect(const QGraphicsItem* item, const QRectF&, Pellin::Bitvector& ids) const
{
    if (item->type() == VeskoPlanSceneItem::Type)
        setId(ids, static_cast<const VeskoPlanSceneItem*>(item)->storeKey());
}

void SceneSelectionInterface::apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids, int flags) const
{
    if (ids.any())
        selection.selectScenes(ids, flags);
}

void StationSelectionInterface::collect(const QGraphicsItem* item, const QRectF&, Pellin::Bitvector& ids) const
{
    if (item->type() == VeskoPlanStationItem::Type)
        setId(ids, static_cast<const VeskoPlanStationItem*>(item)->storeKey());
}

void StationSelectionInterface::apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids, int flags) const
{
    if (ids.any())
        selection.selectStations(ids, flags);
}
