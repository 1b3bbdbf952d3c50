#pragma once

// What the plan's painters, editors and items use of the canvas they work on:
// the graphics scene their previews and handles go into, the item queries,
// grid snapping, the space under points, the plan position of a space
// location, the spaces' transforms, the repositioning of what moved spaces
// hold, the visibility masks, the shared selection, the hovered object, the
// badge pictures, whether live output shows, the item menus and what the
// plan holds for a reader of the screen. They know the
// canvas only through this, so the canvas may include them without their
// including it; an item finds it from its scene with `of` and so reaches only
// the services of the scene it is in, never a painter's or editor's object.

#include "pellin_core/id_set.h"

#include <QPointF>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <vector>

namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class GeometryCache;
class ItemUnderMouse;
class PlanItemMask;
class QGraphicsEllipseItem;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QPoint;
class SpaceLocation;
class TouchDeviceImages;
class VeskoPlanItemProvider;
class VeskoSelectionManager;
struct SceneIconSet;

class PlanCanvas
{
public:
    virtual ~PlanCanvas() = default;

    // The canvas of a graphics scene; null for a scene that is no plan canvas
    // (a painter's preview scene) or none.
    static PlanCanvas* of(QGraphicsScene* scene);
    static const PlanCanvas* of(const QGraphicsScene* scene);
    // Where a location lies on the plan of the item's canvas; the location's
    // own point while the item is in none (a scene sets it again when the
    // item enters).
    static QPointF planPositionOf(const QGraphicsItem& item, const SpaceLocation& location);
    // The same for an item about to enter `scene` (none: the location as it is).
    static QPointF planPositionIn(const QGraphicsScene* scene, const SpaceLocation& location);

    // The scene the previews, markers and handles are added to.
    virtual QGraphicsScene& graphicsScene() = 0;
    virtual const QGraphicsScene& graphicsScene() const = 0;
    virtual VeskoPlanItemProvider& itemProvider() = 0;

    // The point snapped to the grid; Shift keeps it as it is.
    virtual QPointF snappedPosition(const QPointF& p, Qt::KeyboardModifiers modifiers) const = 0;
    // The cell `snappedPosition` snaps to without Shift (the grid's, or the
    // plan's unit); none on a canvas that does not snap. The keys step by
    // whole cells, so that what they place stands evenly spaced.
    virtual QPointF snapCell() const { return {}; }
    // The space the plan points lie in: of the spaces holding any of them,
    // the one sorted last (the first in id order on a tie); -1 for none.
    virtual int spaceAt(const std::vector<QPointF>& points) const = 0;
    // Where a location lies on the plan: through its space's transform, or
    // the location's own point on a canvas without the space transforms.
    virtual QPointF planPosition(const SpaceLocation& location) const = 0;
    // Moved spaces: their items, then everything inside them.
    virtual void updateItemsInSpaces(const Pellin::Bitvector& spaces) = 0;
    // The visibility mask of an array's items; null for arrays without one.
    virtual PlanItemMask* mask(std::uint32_t arrayId) = 0;

    // The shared selection; null without one (a test's plan).
    virtual VeskoSelectionManager* selectionManager() const = 0;
    // The object under the pointer; null without one (nothing is hovered).
    virtual const ItemUnderMouse* itemUnderMouse() const = 0;
    // The same for a tool that changes what is hovered: a placement
    // highlights the fixture it put under the pointer.
    virtual ItemUnderMouse* itemUnderMouse() = 0;
    // The spaces' transforms the commands that move instances between spaces
    // take; null on a canvas without them (a test's plan).
    virtual GeometryCache* geometry() const = 0;
    // The scenes' badge icons and the stations' pictures; null without them
    // (the badges then draw an empty disc).
    virtual SceneIconSet* sceneIcons() const = 0;
    virtual TouchDeviceImages* stationImages() const = 0;
    // Whether the project simulation shows live output now.
    virtual bool simulationActive() const = 0;
    // Opens the menu of a fixture instance, space, scene or station (array,
    // id) at a screen position; nothing where no menus are given.
    virtual void openContextMenu(int arrayId, int id, const QPoint& screenPos) = 0;

    // The spaces and fixture instances that have items on the plan, each in
    // ascending ids, for a reader of the screen's list of them. The number
    // changes whenever either list may have changed, so that a copy is kept
    // until it does. A canvas without such items has none.
    struct Contents
    {
        std::vector<int> spaces;
        std::vector<int> fixtureInstances;
    };
    virtual Contents contents() const { return {}; }
    virtual std::uint64_t contentsGeneration() const { return 0; }
    // The unit lengths are shown in; null where none is given.
    virtual const Pellin::LengthStrategy* lengthStrategy() const { return nullptr; }

    // Where the keyboard's cursor starts in a new mode: on the selection
    // (the objects the user acts on), else where the cursor last stood in
    // any mode, else nowhere (the view's centre then). Every mode's cursor
    // tells the canvas where it stands.
    virtual std::optional<QPointF> keyCursorStart() const { return std::nullopt; }
    virtual void keyCursorStood(const QPointF&) {}
    // A mode was started by a key (a type chosen with Return): the keys
    // work the plan from its first step, and the mode's tip says theirs.
    virtual void workedByKeys() {}

    // The viewport transform of the view whose viewport delivered the event,
    // and its horizontal scale.
    static QTransform viewTransform(QGraphicsSceneMouseEvent* event);
    static double viewScale(QGraphicsSceneMouseEvent* event);
    // The look of the plan's round handles and markers: a white disc with a
    // thin black rim, the same size on screen at every zoom.
    static void styleHandle(QGraphicsEllipseItem& handle);
};
