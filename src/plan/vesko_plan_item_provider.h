#pragma once

// The plan's query interface: the items of objects by id, the item under a
// point by kind, the items in spaces and the innermost space at a point. The
// plan scene answers it; selection, items, painters and editors ask it.

#include "pellin_core/id_set.h"

#include <QPointF>

#include <functional>
#include <vector>

class AbstractVeskoPlanItem;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class VeskoPlanFixtureItem;
class VeskoPlanSceneItem;
class VeskoPlanSpaceItem;
class VeskoPlanStationItem;

class VeskoPlanItemProvider
{
public:
    // Kind bits of the item masks.
    enum Kind : int { SpaceKind = 1, FixtureKind = 2, SceneKind = 4, StationKind = 8, EditHandleKind = 16, AllKinds = 31 };

    virtual ~VeskoPlanItemProvider() = default;

    virtual VeskoPlanFixtureItem* fixtureItem(int instanceId) const = 0;
    // Ascending ids; ids without an item are skipped.
    virtual std::vector<VeskoPlanFixtureItem*> fixtureItems(const Pellin::Bitvector& ids) const = 0;
    virtual VeskoPlanSceneItem* sceneItem(int sceneId) const = 0;
    virtual std::vector<VeskoPlanSceneItem*> sceneItems(const Pellin::Bitvector& ids) const = 0;
    virtual VeskoPlanSpaceItem* spaceItem(int spaceId) const = 0;
    virtual std::vector<VeskoPlanSpaceItem*> spaceItems(const Pellin::Bitvector& ids) const = 0;
    virtual VeskoPlanStationItem* stationItem(int stationId) const = 0;
    virtual std::vector<VeskoPlanStationItem*> stationItems(const Pellin::Bitvector& ids) const = 0;
    virtual QGraphicsItem* itemAt(const QPointF& scenePoint, int kinds) const = 0;
    virtual QGraphicsItem* itemAt(QGraphicsSceneMouseEvent* event, int kinds) const = 0;
    // Fixture, scene and station items in the spaces or below them.
    virtual std::vector<AbstractVeskoPlanItem*> itemsInSpaces(const Pellin::Bitvector& spaces) const = 0;
    virtual void visitItemsInRect(const QPointF& a, const QPointF& b, const std::function<void(QGraphicsItem*)>& visit) const = 0;
    // -1 outside every space.
    virtual int innermostSpaceAt(const QPointF& point) const = 0;

    // The kind bit of an item type (0 for types that are no plan item).
    static int kindOf(int itemType);
};
