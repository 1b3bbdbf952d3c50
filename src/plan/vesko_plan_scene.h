#pragma once

// The application's plan: the one graphics scene that shows the open
// project's layout (size, colours, grid, background pictures), its tree of
// spaces and one item per fixture instance, scene and station, filled at
// activation, emptied at deactivation and kept in step with every committed
// edit. It turns the mode machine's states into the plan's interaction state
// and answers the plan's item queries. Painters, editors and items know it
// only as their `PlanCanvas`; the tool of the running mode gets the pointer
// through `PlanTool`.

#include "models/background_layer_stack.h"
#include "pellin_widgets/plan/plan_scene.h"
#include "plan/fixture_plan_item_store.h"
#include "plan/plan_canvas.h"
#include "plan/plan_item_mask.h"
#include "plan/scene_plan_item_store.h"
#include "plan/space_plan_item_store.h"
#include "plan/station_plan_item_store.h"
#include "plan/vesko_plan_item_provider.h"
#include "plan/vesko_plan_selection_handler.h"

#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class ArrayCreationTool;
class BackgroundElement;
class Fixture;
class FixtureInstance;
class FixtureOrderEditor;
class FixtureOrderItems;
class FixturePainter;
class FixtureSamplerRenderer;
class GeometryCache;
class IdChangeSet;
class ImageLayer;
class ItemUnderMouse;
class Layout;
class PatchCache;
class PlanFeedback;
class PlanTool;
class QAction;
class ResourceManager;
class Scene;
class SceneEditor;
class ScenePainter;
class Space;
class SpaceEditor;
class SpaceLocation;
class SpaceMetaData;
class SpacePainter;
class Station;
class StationPainter;
class TouchDeviceImages;
class UndoFramework;
class VeskoPlanSpaceEditHandle;
class VeskoPreferences;
class VeskoSelectionManager;
class VeskoStateMachine;
struct SceneIconSet;

class VeskoPlanScene : public PlanScene, public VeskoPlanItemProvider, public PlanCanvas
{
    Q_OBJECT

public:
    // Interaction states of the plan's own tools.
    enum ToolState : int {
        PlacingFixtures = 128,
        FixturePressed = 129,
        MovingFixtures = 130,
        ArrayPainting = 131,
        ArrayPainterEnding = 132,
        PlacingScenes = 133,
        SpacePainterIdle = 134,
        SpacePainterPressed = 135,
        DrawingSpace = 136,
        PlacingStations = 137,
        EditingSampler = 138,
        SpacePressed = 139,
        MovingSpaces = 140,
        HandlePressed = 141,
        OnInsertableEdge = 142,
        ScenePressed = 143,
        MovingScenes = 144,
        StationPressed = 145,
        MovingStations = 146,
    };

    // The painters and editors of the plan's modes. The scene hands the
    // pointer to the one whose mode runs (`toolOf`): a new plan tool is one
    // field here and one case there. Held weakly: the engine takes some of
    // them down before the plan, which then no longer reaches them.
    struct Tools
    {
        // The painters the plan hands its pointer to while their modes run.
        QPointer<FixturePainter> fixturePainter;
        QPointer<ScenePainter> scenePainter;
        QPointer<StationPainter> stationPainter;
        QPointer<SpacePainter> spacePainter;
        // The space-editing mode's drags and new vertices.
        QPointer<SpaceEditor> spaceEditor;
        // The fixture-array tool: a drag in the fixture painter starts it.
        QPointer<ArrayCreationTool> arrayTool;
        // The scene being edited: only its kinds of objects are selectable.
        QPointer<SceneEditor> sceneEditor;
        // The effect order, drawn over the plan while it is edited.
        QPointer<FixtureOrderEditor> orderEditor;
    };

    // What the plan's items draw beyond the project's objects.
    struct Pictures
    {
        // The live output the fixtures show while the simulation runs.
        PlanFeedback* feedback = nullptr;
        // The scenes' badge icons and the stations' pictures.
        SceneIconSet* sceneIcons = nullptr;
        TouchDeviceImages* stationImages = nullptr;
    };

    // The application's services the plan shares with the other views.
    struct Shared
    {
        // The space transforms.
        GeometryCache* geometry = nullptr;
        // Which space wins where spaces overlap.
        const SpaceMetaData* spaceMetaData = nullptr;
        // What the pointer is over, for the panels.
        ItemUnderMouse* itemUnderMouse = nullptr;
        VeskoSelectionManager* selection = nullptr;
        // Where the plan's own edits (arrow-key nudges) are pushed.
        UndoFramework* undoFramework = nullptr;
        // Which fixtures are patched: one without patch is drawn as driving
        // no light.
        const PatchCache* patch = nullptr;
        // The project's length unit, which sets the arrow-key step without a grid.
        std::shared_ptr<Pellin::LengthStrategy> lengthStrategy;
        // "Remove from canvas" of the fixture properties: Backspace and Delete
        // on the plan trigger it while it is enabled.
        QAction* removeFromCanvas = nullptr;
    };

    // What the plan asks of the modes and windows above it.
    struct Hooks
    {
        // Whether the project simulation shows live output now.
        std::function<bool()> simulationActive;
        // Leaves any painter mode at once (a right press on the plan).
        std::function<void()> exitPainter;
        // Whether the "Select" mode is active: arrow keys move objects only there.
        std::function<bool()> selectActive;
        // Opens the context menu of a fixture instance, space, scene or station
        // (array, id) at a screen position; none in tests.
        std::function<void(int, int, const QPoint&)> openContextMenu;
        // Raises or opens the simulation window of a station (a double click).
        std::function<void(int)> openStation;
        // The user works the plan's mode by keys (true: a key its tool or
        // painter took) or by the pointer (false: a press on the plan), so
        // that the mode's tip names the steps of that way.
        std::function<void(bool)> workedByKeys;
    };

    // Everything the scene works with, each given once by the engine. Any
    // part may be absent (a test); the scene then does without it. Its items
    // never see this: they ask their `PlanCanvas`.
    struct Services
    {
        Shared shared;
        Tools tools;
        Pictures pictures;
        Hooks hooks;
    };

    explicit VeskoPlanScene(const Services& services, QObject* parent = nullptr);
    ~VeskoPlanScene() override;

    // PlanCanvas
    QGraphicsScene& graphicsScene() override { return *this; }
    const QGraphicsScene& graphicsScene() const override { return *this; }
    VeskoPlanItemProvider& itemProvider() override { return *this; }
    VeskoSelectionManager* selectionManager() const override { return m_services.shared.selection; }
    const ItemUnderMouse* itemUnderMouse() const override { return m_services.shared.itemUnderMouse; }
    ItemUnderMouse* itemUnderMouse() override { return m_services.shared.itemUnderMouse; }
    GeometryCache* geometry() const override { return m_services.shared.geometry; }
    SceneIconSet* sceneIcons() const override { return m_services.pictures.sceneIcons; }
    TouchDeviceImages* stationImages() const override { return m_services.pictures.stationImages; }
    bool simulationActive() const override;
    QPointF planPosition(const SpaceLocation& location) const override;
    void openContextMenu(int arrayId, int id, const QPoint& screenPos) override;
    Contents contents() const override;
    std::uint64_t contentsGeneration() const override { return m_contentsGeneration; }
    const Pellin::LengthStrategy* lengthStrategy() const override { return m_services.shared.lengthStrategy.get(); }
    const Services& services() const { return m_services; }
    // Services the engine builds after the plan (the station pictures, the
    // array tool) and takes away before it; the menus the window gives.
    Services& services() { return m_services; }

    // Follows the mode states that change the plan's state, selectable kinds
    // and live output.
    void connectStateMachine(VeskoStateMachine& machine);
    // Snapping follows the "Snap to grid" preference and its action for the
    // life of the scene.
    void bindSnapPreference(VeskoPreferences& preferences);
    int selectableKinds() const { return m_selectableKinds; }

    // Project life cycle.
    void loadLayout();
    void clear();

    // Committed edits, then editFinished once per edit.
    void fixturesChanged(const Archive::ArrayChange<Fixture>& changes);
    void fixtureInstancesChanged(const Archive::ArrayChange<FixtureInstance>& changes);
    void scenesChanged(const Archive::ArrayChange<Scene>& changes);
    void spacesChanged(const Archive::ArrayChange<Space>& changes);
    void stationsChanged(const Archive::ArrayChange<Station>& changes);
    void layoutsChanged(const Archive::ArrayChange<Layout>& changes);
    void backgroundElementsChanged(const Archive::ArrayChange<BackgroundElement>& changes);
    void editFinished();
    void selectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // A scene's live state, from the scene-state monitor.
    void sceneStateChanged(std::uint32_t sceneId, std::uint8_t state);

    void updateItemsInSpaces(const Pellin::Bitvector& spaces) override;
    void updateItemPositions(const Pellin::Bitvector& spaces);

    // Layout and theme.
    void applyLayout(const Layout* previous, const Layout& layout);
    void setBackgroundColour(std::uint32_t rgba);
    void setGridColour(std::uint32_t rgba);
    void paletteChanged();
    void reloadBackgroundElements();
    void updateBackgroundElements(const std::vector<std::uint32_t>& elementIds);
    const BackgroundLayerStack::LayerMap& backgroundLayers() const { return m_backgroundLayers.layers(); }

    // The masks of fixture instances (4), spaces (45), scenes (48), stations
    // (50) and background elements (51); null for other arrays.
    PlanItemMask* mask(std::uint32_t arrayId) override;
    void bindVisibilityMask(std::uint32_t arrayId);

    // The plan's side of the shared selection; null without a selection manager.
    VeskoPlanSelectionHandler* selectionHandler() const { return m_selectionHandler.get(); }
    // The effect-order overlay; null without an order editor.
    FixtureOrderItems* fixtureOrderItems() const { return m_orderItems.get(); }
    // The pixel-grid editor's renderer: drawn over the plan and given the
    // pointer while a pixel-grid mode runs; its repaint requests follow.
    // Not owned; it outlives the scene.
    void attachSamplerRenderer(FixtureSamplerRenderer* renderer);
    FixtureSamplerRenderer* samplerRenderer() const { return m_samplerRenderer; }
    // The tool that has the pointer, the keys and the foreground first; null
    // when the plan's own selection and painter states have them. The
    // pixel-grid renderer is it while the plan is in its state, the fixture
    // painter while fixtures are placed with the pointer, the array tool
    // while an array is laid out and until the click that ends it, the space
    // painter while its mode runs.
    PlanTool* activeTool() const { return toolOf(getInteractionState()); }

    // Interaction.
    bool cancelInteraction();
    void setMovingSceneItem(VeskoPlanSceneItem* item) { m_movingScene = item; }
    void setMovingStationItem(VeskoPlanStationItem* item) { m_movingStation = item; }
    // Drag-copy or drag-move, shown while scenes or stations move.
    void setMoveCursor(Qt::CursorShape shape) { m_moveCursor = shape; }
    void setFixtureFeedbackShown(bool shown) { m_fixtures.setFeedbackShownOnAllItems(shown); }
    QPointF snappedPosition(const QPointF& p, Qt::KeyboardModifiers modifiers) const override;
    QPointF snapCell() const override;
    std::optional<QPointF> keyCursorStart() const override;
    void keyCursorStood(const QPointF& point) override { m_keyCursorStood = point; }
    void workedByKeys() override
    {
        if (m_services.hooks.workedByKeys)
            m_services.hooks.workedByKeys(true);
    }
    int spaceAt(const std::vector<QPointF>& points) const override;
    void fitInView(int spaceId);
    void fitInView(QGraphicsItem* item);

signals:
    // A word on what a key on the plan did, or why it did nothing, for the
    // strip under the plan.
    void told(const QString& text);
    // Whether the keys work the plan in Select (the plan reached by Tab, a
    // pane key or Escape) or the pointer does (a press).
    void selectWorkedByKeys(bool byKeys);

public:
    // The keys that work the plan in Select, named for the strip under it.
    static QString selectKeysText();

    FixturePlanItemStore& fixtureStore() { return m_fixtures; }
    ScenePlanItemStore& sceneStore() { return m_scenes; }
    SpacePlanItemStore& spaceStore() { return m_spaces; }
    StationPlanItemStore& stationStore() { return m_stations; }

    // VeskoPlanItemProvider
    VeskoPlanFixtureItem* fixtureItem(int instanceId) const override { return m_fixtures.item(instanceId); }
    std::vector<VeskoPlanFixtureItem*> fixtureItems(const Pellin::Bitvector& ids) const override;
    VeskoPlanSceneItem* sceneItem(int sceneId) const override { return m_scenes.item(sceneId); }
    std::vector<VeskoPlanSceneItem*> sceneItems(const Pellin::Bitvector& ids) const override;
    VeskoPlanSpaceItem* spaceItem(int spaceId) const override { return m_spaces.item(spaceId); }
    std::vector<VeskoPlanSpaceItem*> spaceItems(const Pellin::Bitvector& ids) const override;
    VeskoPlanStationItem* stationItem(int stationId) const override { return m_stations.item(stationId); }
    std::vector<VeskoPlanStationItem*> stationItems(const Pellin::Bitvector& ids) const override;
    QGraphicsItem* itemAt(const QPointF& scenePoint, int kinds) const override;
    QGraphicsItem* itemAt(QGraphicsSceneMouseEvent* event, int kinds) const override;
    std::vector<AbstractVeskoPlanItem*> itemsInSpaces(const Pellin::Bitvector& spaces) const override;
    void visitItemsInRect(const QPointF& a, const QPointF& b, const std::function<void(QGraphicsItem*)>& visit) const override;
    int innermostSpaceAt(const QPointF& point) const override;
    // The view's Select All (Ctrl+A anywhere a field does not take it): what a
    // band over the whole plan selects, and only while nothing else runs.
    void selectAll() override;

protected:
    // Moves the selected fixture instances; false when none is selected or
    // none can move. Each press is one undoable move; the presses of one
    // selection merge into one step.
    bool nudgeSelection(const QPointF& offset) override;
    // One grid spacing while the grid shows (Shift: the fine step); else the
    // project unit's small step: 1 mm, 10 mm, or an inch for feet and inches.
    QPointF nudgeStep(Qt::KeyboardModifiers modifiers) override;
    double uniformNudgeStep(Qt::KeyboardModifiers modifiers) override { return nudgeStep(modifiers).x(); }
    void rubberBandSelect(const QPointF& origin, const QPointF& current, Qt::KeyboardModifiers modifiers,
                          SelectionPhase phase) override;
    // Tab, the Backspace and Delete shortcuts, and the pointer entering and
    // leaving the view (the active tool hears it).
    bool event(QEvent* event) override;
    // The tooltips of the fixture items under the pointer are named again
    // (a rename only marked them) before the plan shows one.
    void helpEvent(QGraphicsSceneHelpEvent* event) override;
    // The active tool has the keys first (the space painter: a freeform
    // space's last vertex); Backspace and Delete remove the selected
    // fixtures from the canvas. A held Return, Backspace or Delete acts
    // once: the plan drops their repeats (the corners of a space drawn
    // excepted).
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The arrows and Return of the scene and station painters, which are
    // no plan tools: they place at the plan's key cursor.
    bool placingPainterKey(QKeyEvent* event);
    // Ctrl+Return while fixtures are placed: an array starts at the cursor.
    bool startArrayByKeys(QKeyEvent* event);
    void interactionStateChanged(int oldState, int newState) override;
    // The painters' modes: the pointer and drags go to the painter.
    void mousePressed(QGraphicsSceneMouseEvent* event, int clickCount) override;
    void mouseMoved(QGraphicsSceneMouseEvent* event) override;
    void mouseReleased(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void drawOverGrid(QPainter* painter, const QRectF& exposed) override;
    // Item menus open only in the idle state, and not for the right press
    // that has just left a painter.
    bool contextMenuRequested(QGraphicsSceneContextMenuEvent* event) override;
    // The fixture-array tool's array, over everything while it runs.
    void drawForeground(QPainter* painter, const QRectF& exposed) override;

private:
    void sceneEditorChanged();
    void setSelectableKinds(int kinds);
    void setSimulationShown(bool shown);
    void updateViewportUpdateMode(int oldState, int newState);
    // Scene and station moves show the move cursor; other states the view's own.
    void updateCursor();
    QGraphicsItem* pick(const QList<QGraphicsItem*>& candidates, int kinds) const;
    bool isStored(const QGraphicsItem* item, int kind) const;
    QGraphicsItem* nearestItemInReach(const QPointF& scenePoint, const QTransform& device, int kinds) const;
    void addSubspaces(const VeskoPlanSpaceItem* parent);
    void spaceModified(const Space& old, const Space& now);
    void applySpaceColour(const Space& space);
    void applyBackgroundColour();
    void applyGridColour();
    void dropMoving(int arrayId, int id);
    // Whether the plan takes a drag of this data in the current mode.
    bool acceptsDrag(const QGraphicsSceneDragDropEvent* event) const;
    // A drag over the plan follows the painter in use; a drop also places.
    void followDrag(QGraphicsSceneDragDropEvent* event, bool drop);
    // A press in the idle state: the click selection, then the press state
    // of the pressed item's kind; true when the press is the item's (no band).
    bool idlePress(QGraphicsSceneMouseEvent* event);
    // Backspace and Delete; true when taken.
    bool deleteKeyAction();
    // Whether Backspace and Delete are the plan's own now: the last freeform
    // corner, or the selected instances' "Remove from canvas".
    bool ownsDeleteKey() const;
    // Tab (Shift+Tab backwards) kept by the plan: true when it walked the
    // selection on or the plan's state holds the key; false lets it leave.
    // The running mode's preview or marker at the keyboard's cursor.
    void showKeyCursor();
    bool tabWalk(bool backwards, Qt::KeyboardModifiers modifiers);
    // A double click in the idle state: a space or a fixture's space fills
    // the view, a scene opens in the scene editor, a station's simulation
    // window shows. True when an item of those kinds was hit.
    bool doubleClickItem(QGraphicsSceneMouseEvent* event);
    // What a double click does to the item; false for an item of no such kind.
    bool openItem(QGraphicsItem* item);
    // Return in the idle state: the selected object opened as a double
    // click opens it (fixtures all selected: the first one's space), else
    // told what Return does there.
    void openSelectionByKey();
    // In Select: what Escape does there, as a click on the empty plan
    // (true when a selection was let go).
    bool clearSelectionByKey();
    bool selectRuns() const;
    // What the pointer is over, for the panels; nothing once it leaves.
    void updateHover(QGraphicsSceneMouseEvent* event);
    void clearHover();
    // Space editing: handle drags, space moves and new corners.
    bool pressHandle(QGraphicsSceneMouseEvent* event);
    bool hoverSpaceEdge(QGraphicsSceneMouseEvent* event);
    void spaceEditingMoved(QGraphicsSceneMouseEvent* event);
    bool spaceEditingReleased(QGraphicsSceneMouseEvent* event);
    bool cancelSpaceEditing();
    void setSpaceEditing(bool editing);
    // A tool state set from a later turn of the event loop, unless a
    // gesture of the plan's own runs by then.
    void forceToolState(int state);
    // Scene and station moves: dragging look and cursor by the copy modifier.
    void showCopyModifier(Qt::KeyboardModifiers modifiers);
    void startItemDrag(QGraphicsSceneMouseEvent* event);
    // A drag in the fixture painter lays out an array from the preview.
    bool beginFixtureArrayPainting(QGraphicsSceneMouseEvent* event);
    // Starts an array where the fixture painter's preview stands (the keys'
    // cursor when the keys moved it) at the view's scale.
    bool beginFixtureArrayPainting(double viewScale);
    // A move that is no move of the pointer, which no tool takes.
    bool pointerResting(const QGraphicsSceneMouseEvent& event);
    // The space painter's states from its phase, once it took a pointer event.
    void followSpacePainter();
    // The tool that has the pointer in an interaction state; null where the
    // plan's own handling has it. Looked up as events come, so a tool the
    // engine takes out of the context is never called after.
    PlanTool* toolOf(int state) const;

    Services m_services;
    std::unique_ptr<VeskoPlanSelectionHandler> m_selectionHandler;
    std::unique_ptr<FixtureOrderItems> m_orderItems;
    FixtureSamplerRenderer* m_samplerRenderer = nullptr;
    int m_selectableKinds = AllKinds;
    bool m_orderEditing = false;
    bool m_spaceEditing = false;
    // The item pressed for a drag: its id and the press on the plan.
    int m_pressedItem = -1;
    QPointF m_pressedAt;
    FixturePlanItemStore m_fixtures;
    // Grows whenever spaces or fixture instances gain or lose items.
    std::uint64_t m_contentsGeneration = 0;
    ScenePlanItemStore m_scenes;
    SpacePlanItemStore m_spaces;
    StationPlanItemStore m_stations;
    VeskoPlanSceneItem* m_movingScene = nullptr;
    VeskoPlanStationItem* m_movingStation = nullptr;
    // The corner or side handle dragged now; null between drags.
    VeskoPlanSpaceEditHandle* m_activeHandle = nullptr;
    std::uint32_t m_backgroundColour = 0;
    std::uint32_t m_gridColour = 0;
    std::shared_ptr<LayerCompositor> m_compositor;
    BackgroundLayerStack m_backgroundLayers;
    std::map<std::uint32_t, std::unique_ptr<PlanItemMask>> m_masks;
    Qt::CursorShape m_moveCursor = Qt::DragMoveCursor;
    // The last right press left a painter: it opens no menu.
    bool m_rightPressLeftPainter = false;
    // Where on the screen the pointer's last move over the plan was.
    std::optional<QPoint> m_lastPointerAt;
    // Where the keyboard's cursor last stood, in any mode.
    std::optional<QPointF> m_keyCursorStood;
};
