/*
 * Gathers the instance ids of the fixture items offered to it and passes them on to the selection
 * manager.
 */
#include "plan/fixture_instance_selection_interface.h"

#include "appengine/services/vesko_selection_manager.h"
#include "plan/vesko_plan_fixture_item.h"

void FixtureInstanceSelectionInterface::collect(const QGraphicsItem* item, const QRectF&, Pellin::Bitvector& ids) const
{
    if (item->type() == VeskoPlanFixtureItem::Type)
        addId(ids, static_cast<const VeskoPlanFixtureItem*>(item)->fixtureInstanceId());
}

void FixtureInstanceSelectionInterface::apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids,
                                              int flags) const
{
    // With no ids the manager is not called, whatever the flags say.
    if (ids.any())
        selection.selectFixtureInstances(ids, flags);
}
