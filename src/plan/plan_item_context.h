#pragma once

// The application services the plan's items and stores read: the space
// transforms, the hovered object, the live feedback, the shared selection
// and the undo stack its edits go to,
// the scene editor's scope and the badge pictures. Any may be absent (a test
// or a painter's preview); the items then do without it.

#include <QPoint>

#include <functional>
#include <memory>

class ArrayCreationTool;
class FixtureOrderEditor;
class FixturePainter;
class QAction;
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

namespace Pellin {
class LengthStrategy;
} // namespace Pellin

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
    // The fixture-array tool: a drag in the fixture painter starts it.
    ArrayCreationTool* arrayTool = nullptr;
    ItemUnderMouse* itemUnderMouse = nullptr;
    PlanFeedback* feedback = nullptr;
    VeskoSelectionManager* selection = nullptr;
    // Where the plan's own edits (arrow-key nudges) are pushed.
    UndoFramework* undoFramework = nullptr;
    SceneEditor* sceneEditor = nullptr;
    // The effect order, drawn over the plan while it is edited.
    FixtureOrderEditor* orderEditor = nullptr;
    SceneIconSet* sceneIcons = nullptr;
    TouchDeviceImages* stationImages = nullptr;
    // Whether the project simulation shows live output now.
    std::function<bool()> simulationActive;
    // Leaves any painter mode at once (a right press on the plan).
    std::function<void()> exitPainter;
    // Whether the "Select" mode is active: arrow keys move objects only there.
    std::function<bool()> selectActive;
    // The project's length unit, which sets the arrow-key step without a grid.
    std::shared_ptr<Pellin::LengthStrategy> lengthStrategy;
    // "Remove from canvas" of the fixture properties: Backspace and Delete
    // on the plan trigger it while it is enabled.
    QAction* removeFromCanvas = nullptr;
    // Opens the context menu of a fixture instance, space, scene or station
    // (array, id) at a screen position; none in tests.
    std::function<void(int, int, const QPoint&)> openContextMenu;
    // Raises or opens the simulation window of a station (a double click).
    std::function<void(int)> openStation;
};
