/*
 * Places, moves and copies scenes on the plan, with one translucent preview item shared by these
 * jobs. Choosing a type starts placing: setSceneType() shows the preview and posts the activation
 * event, and createAt() then pushes a create command. startMoving() instead records a stored scene
 * and its space; moveTo() and copyTo() need that record to build their commands, so finishMoving()
 * may clear it only afterwards. No preview can appear before attachPlan() has built it.
 */
#include "plan/scene_painter.h"

#include "appengine/services/activate_scene_painter_event.h"
#include "appengine/services/deactivate_scene_painter_event.h"
#include "appengine/services/finish_moving_scenes_event.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/start_moving_scenes_event.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/typed_access.h"
#include "commands/copy_scene_command.h"
#include "commands/create_scene_command.h"
#include "commands/set_scene_position_command.h"
#include "model/programming/scene.h"
#include "operations/operation_messages.h"
#include "operations/space_operations.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/nearest_space.h"
#include "plan/plan_canvas.h"
#include "plan/scene_type_mime_data.h"
#include "plan/vesko_plan_scene_item.h"
#include "style/drag_runner.h"
#include "text_utils/text_utils.h"

#include <QGraphicsScene>

#include <limits>

ScenePainter::ScenePainter(const PlanEditServices& services, VeskoContextManager& contexts, GeometryCache& geometry,
                           QObject* parent)
    : ItemPainter(geometry, services.modes.scenePainterState(), parent)
    , m_services(services)
    , m_contexts(contexts)
{
    retranslate();
}

ScenePainter::~ScenePainter()
{
    // The preview is ours, never the plan's.
    showPreview(false);
}

void ScenePainter::attachPlan(PlanCanvas& canvas)
{
    // Detaching first lets a second attach replace both the canvas and the preview.
    detachPlan();
    setCanvas(&canvas);
    m_preview = std::make_unique<VeskoPlanSceneItem>();
    m_preview->setOpacity(0.5);
    m_preview->setZValue(std::numeric_limits<double>::max());
    // showPreview() leaves this flag alone; it only puts the item into the graphics scene or takes
    // it out.
    m_preview->setVisible(false);
    m_preview->setPreviewType(m_sceneType);
    setPreviewItem(m_preview.get());
}

void ScenePainter::detachPlan()
{
    showPreview(false);
    // The base class must let go of the pointer before the next line destroys the item.
    setPreviewItem(nullptr);
    m_preview.reset();
    setCanvas(nullptr);
}

void ScenePainter::retranslate()
{
    updateTitle();
    m_stateText.setTipText(
        tr("Click on the canvas to create a scene. Ctrl+click to create multiple scenes. Or move the cursor with the "
           "arrow keys and press Return to create one there. Press Escape to cancel."));
    m_stateText.setKeyTipText(tr("Arrows move the cursor, Return places a scene there, Escape cancels."));
}

void ScenePainter::updateTitle()
{
    const QString type = m_sceneType == NoType ? QString() : Scene::getTypeName(m_sceneType).toLower();
    m_stateText.setTitleText(tr("Adding %1 scenes").arg(type));
}

void ScenePainter::showPreview(bool shown)
{
    if (!m_preview)
        return;
    if (!shown) {
        // A graphics scene owns and deletes the items it holds. Taking the preview out gives
        // ownership back to m_preview, so this has to happen before the canvas goes, or the item
        // would be deleted twice.
        if (QGraphicsScene* scene = m_preview->scene())
            scene->removeItem(m_preview.get());
        return;
    }
    if (!m_preview->scene() && canvas())
        canvas()->graphicsScene().addItem(m_preview.get());
}

void ScenePainter::setSceneType(std::uint8_t type)
{
    // Choosing the type already in use does nothing, so a slot of sceneTypeChanged may set the
    // same type again without starting a loop.
    if (type == m_sceneType)
        return;
    m_sceneType = type;
    if (m_preview)
        m_preview->setPreviewType(type);
    if (type == NoType) {
        showPreview(false);
        updateTitle();
        m_services.modes.postEvent(new DeactivateScenePainterEvent());
    } else {
        showPreview(true);
        updateTitle();
        m_services.selection.clearSelection(VeskoSelectionManager::Scenes);
        m_contexts.setContext(VeskoContext::Scenes);
        // Changing from one type to another, say 0 to 2, posts this event again with no
        // deactivation between.
        m_services.modes.postEvent(new ActivateScenePainterEvent());
    }
    // Sent last, when the stored type, the preview and the title already agree.
    emit sceneTypeChanged(type);
}

void ScenePainter::startDrag(std::uint8_t type, QObject* source)
{
    if (type == NoType)
        return;
    // The type must be set before the drag runs, because createAt() ignores a drop while the type
    // is NoType. If execDrag() returns false the type stays chosen, as after a click.
    setSceneType(type);
    // A drop on the canvas during the drag reaches the base's place.
    if (execDrag(new SceneTypeMimeData(type), Qt::CopyAction, source))
        setSceneType(NoType);
}

void ScenePainter::startMoving(std::uint32_t sceneId, const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    m_movingScene = int(sceneId);
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(sceneId));
    if (!scene) {
        // A scene that no longer exists ends the move at once: the id recorded above is cleared
        // and the finish event is posted, though no start event was.
        finishMoving();
        return;
    }
    const std::uint32_t space = scene->getLocation().spaceId;
    // The id 0xFFFFFFFF is kept as -1; the casts to uint32_t in relocateToSceneSpace() and
    // canDrop() turn it back into 0xFFFFFFFF.
    m_movingSceneSpace = space == 0xFFFFFFFFu ? -1 : int(space);
    const std::uint8_t type = scene->getType();
    // The preview borrows the moved scene's type without touching m_sceneType, from which
    // finishMoving() sets it again.
    if (m_preview)
        m_preview->setPreviewType(type);
    showPreview(type != NoType);
    trackMouse(planPoint, modifiers);
    m_services.modes.postEvent(new StartMovingScenesEvent());
}

SpaceLocation ScenePainter::relocateToSceneSpace(const SpaceLocation& location)
{
    // A drop over a sub-space is still expressed in the scene's own space, so the position stored
    // by moveTo() keeps its meaning without a change of space.
    return geometry().relocate(location, std::uint32_t(m_movingSceneSpace));
}

void ScenePainter::finishMoving()
{
    m_movingScene = -1;
    m_movingSceneSpace = -1;
    if (m_preview)
        m_preview->setPreviewType(m_sceneType);
    showPreview(false);
    m_services.modes.postEvent(new FinishMovingScenesEvent());
}

bool ScenePainter::canDrop()
{
    // A scene that went away while it was dragged goes nowhere.
    if (m_movingScene == -1 || !Archive::findObject<Scene>(Archive::ObjectId(m_movingScene)))
        return false;
    // The scene may move only within its own space and the sub-spaces of it, so the space under
    // the cursor is tested against the one recorded at the start.
    return TarnelOperations::isSpaceWithin(std::uint32_t(m_movingSceneSpace), std::uint32_t(currentSpace()), false);
}

void ScenePainter::setSpaceColour(QRgb colour)
{
    if (m_preview)
        m_preview->setSpaceColour(colour);
}

void ScenePainter::createAt(const SpaceLocation& location, bool singleShot)
{
    if (m_sceneType == NoType)
        return;
    SpaceLocation placed = location;
    // A scene outside every space would play no fixtures and belong nowhere:
    // the user is told and offered the nearest space instead.
    if (location.spaceId == Archive::INVALID_OBJECT) {
        // Without a space, or when the user declines, nothing is created and no undo step is
        // pushed.
        const std::optional<SpaceLocation> nearest = nearestSpaceFor(location);
        if (!nearest)
            return;
        placed = *nearest;
    }
    auto command = std::make_unique<CreateSceneCommand>(m_sceneType, placed, singleShot ? 1 : 0, m_services.commands());
    m_services.undo.push(command);
}

// Searches before asking, since there is something to confirm only if a space was found. A project
// without spaces gets a plain notice; otherwise the user is asked about the found space by name.
// Both the notice and a refusal return nullopt, which the caller takes as "create nothing".
std::optional<SpaceLocation> ScenePainter::nearestSpaceFor(const SpaceLocation& outside)
{
    TarnelOperations::OperationMessages& messages = m_services.commands().messages();
    TarnelOperations::OperationMessages::Message message;
    message.title = tr("The scene is outside every space");
    message.icon = TarnelOperations::OperationMessages::Icon::Warning;
    const std::optional<SpaceLocation> nearest = NearestSpace::placementNear(geometry(), outside.position);
    if (!nearest) {
        message.text = tr("A scene plays the fixtures of the space it is placed in, and this project has no space.");
        message.detail = tr("Draw a space first, then place the scene inside it.");
        messages.show(message);
        return std::nullopt;
    }
    const QString name = TextUtils::spaceName(nearest->spaceId);
    message.text = tr("A scene plays the fixtures of the space it is placed in, and this point lies in none.");
    message.detail = tr("Place the scene in %1, the nearest space, at its edge?").arg(name);
    if (!messages.confirm(message, tr("Place in %1").arg(name)))
        return std::nullopt;
    return nearest;
}

void ScenePainter::copyTo(const SpaceLocation& location)
{
    // Without this test, -1 would be cast to the scene id 4294967295.
    if (m_movingScene == -1)
        return;
    // The copy gets the whole relocated location, space included, whereas moveTo() passes on the
    // position alone.
    auto command = std::make_unique<CopySceneCommand>(std::uint32_t(m_movingScene), relocateToSceneSpace(location),
                                                      m_services.commands());
    m_services.undo.push(command);
}

void ScenePainter::moveTo(const SpaceLocation& location)
{
    if (m_movingScene == -1)
        return;
    TarnelOperations::PositionMap positions;
    // The command takes a map of positions by scene id; a drag fills a single entry.
    positions[std::uint32_t(m_movingScene)] = relocateToSceneSpace(location).position;
    auto command = std::make_unique<SetScenePositionCommand>(positions);
    m_services.undo.push(command);
}

void ScenePainter::deactivate()
{
    // Going through setSceneType() keeps the preview, title and listeners in step, and with no
    // type chosen it returns early without posting another event.
    setSceneType(NoType);
}
