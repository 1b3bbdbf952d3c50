#pragma once

// The application services the plan's items and stores read: the space
// transforms, the hovered object, the live feedback, the shared selection
// and the undo stack its edits go to,
// the scene editor's scope and the badge pictures. Any may be absent (a test
// or a painter's preview); the items then do without it.

#include <QPoint>

#include <functional>

class FixturePainter;
class GeometryCache;
class ItemUnderMouse;
class PlanFeedback;
class SceneEditor;
class ScenePainter;
class SpaceEditor;
class SpaceMetaData;
class StationPainter;
class SpacePainter;
class TouchDeviceImages;
class UndoFramework;
class VeskoSelectionManager;
struct SceneIconSet;

struct PlanItemContext
{
    GeometryCache* geometry = nullptr;
    // Which space wins where spaces overlap.
    const SpaceMetaData* spaceMetaData = nullptr;
    // The painters the plan hands its pointer to while their modes run.
    FixturePainter* fixturePainter = nullptr;
    ScenePainter* scenePainter = nullptr;
    StationPainter* stationPainter = nullptr;
    SpacePainter* spacePainter = nullptr;
    // The space-editing mode's drags and new vertices.
    SpaceEditor* spaceEditor = nullptr;
    ItemUnderMouse* itemUnderMouse = nullptr;
    PlanFeedback* feedback = nullptr;
    VeskoSelectionManager* selection = nullptr;
    // Where the plan's own edits (arrow-key nudges) are pushed.
    UndoFramework* undoFramework = nullptr;
    SceneEditor* sceneEditor = nullptr;
    SceneIconSet* sceneIcons = nullptr;
    TouchDeviceImages* stationImages = nullptr;
    // Whether the project simulation shows live output now.
    std::function<bool()> simulationActive;
    // Opens the context menu of a fixture instance, scene or station (array,
    // id) at a screen position; none in tests.
    std::function<void(int, int, const QPoint&)> openContextMenu;
};
