/*
 * Places, copies and moves stations on the plan, showing a half-transparent preview that is owned
 * here and lent to the base class and the canvas's scene. setStationModelKey with a model's key
 * starts the placing mode; startMoving instead borrows an existing station's model for the preview
 * and starts the moving mode. createAt needs a key that is not null, copyTo and moveTo a station
 * id other than -1. These three push undo commands, except where createAt hands over to
 * m_configure, and mode changes go out as posted events.
 */
#include "plan/station_painter.h"

#include "appengine/services/activate_station_painter_event.h"
#include "appengine/services/deactivate_station_painter_event.h"
#include "appengine/services/finish_moving_stations_event.h"
#include "appengine/services/modes/station_painter_state.h"
#include "appengine/services/start_moving_stations_event.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/typed_access.h"
#include "commands/copy_station_command.h"
#include "commands/create_station_command.h"
#include "commands/operations/creation_operations.h"
#include "commands/set_station_space_location_command.h"
#include "model/core/project_arrays.h"
#include "model/stations/station.h"
#include "operations/capacity_guard.h"
#include "plan/plan_canvas.h"
#include "plan/station_model_key_mime_data.h"
#include "plan/vesko_plan_station_item.h"
#include "style/drag_runner.h"
#include "touch/station_model_library.h"

#include <QGraphicsScene>

#include <limits>

namespace {

bool isTouchDevice(const StationModel& model)
{
    return model.modelClass == StationModelClass::TouchPanel
        || model.modelClass == StationModelClass::MobileTouchDevice;
}

} // namespace

StationPainter::StationPainter(const PlanEditServices& services, VeskoContextManager& contexts, GeometryCache& geometry,
                               const StationModelLibrary& models, QObject* parent)
    : ItemPainter(geometry, services.modes.stationPainterState(), parent)
    , m_services(services)
    , m_contexts(contexts)
    , m_models(models)
{
    retranslate();
}

StationPainter::~StationPainter()
{
    // The preview is ours, never the plan's.
    detachPlan();
}

void StationPainter::attachPlan(PlanCanvas& canvas)
{
    // An earlier preview is dropped first, so attaching twice leaves one item. The canvas must be
    // set before showModel, which adds the preview to a scene only if canvas() is not null.
    detachPlan();
    setCanvas(&canvas);
    m_preview = std::make_unique<VeskoPlanStationItem>();
    m_preview->setOpacity(0.5);
    m_preview->setZValue(std::numeric_limits<double>::max());
    m_preview->setVisible(false);
    setPreviewItem(m_preview.get());
    showModel(m_modelKey);
}

void StationPainter::detachPlan()
{
    // A scene owns the items added to it, so the preview is taken out before the unique_ptr
    // deletes it. The base's pointer is cleared before the reset, which would leave it dangling.
    if (m_preview && m_preview->scene())
        m_preview->scene()->removeItem(m_preview.get());
    setPreviewItem(nullptr);
    m_preview.reset();
    setCanvas(nullptr);
}

void StationPainter::retranslate()
{
    // Without a model for the key, the title falls back to the general word "devices".
    const StationModel* model = m_models.findModel(m_modelKey);
    m_stateText.setTitleText(tr("Adding %1").arg(model ? model->name : tr("devices")));
    m_stateText.setTipText(
        m_dragMode ? tr("Drop on the canvas to create a device. Press Escape to cancel.")
                   : tr("Click on the canvas to create a device. Ctrl+click to create multiple devices. Or move "
                        "the cursor with the arrow keys and press Return to create one there. Press Escape to "
                        "cancel."));
    m_stateText.setKeyTipText(m_dragMode ? QString()
                                         : tr("Arrows move the cursor, Return places a device there, Escape cancels."));
}

void StationPainter::showModel(const QUuid& key)
{
    if (!m_preview)
        return;
    const StationModel* model = m_models.findModel(key);
    // A key without a model takes the preview off the scene but keeps the item for the next model.
    if (!model) {
        if (m_preview->scene())
            m_preview->scene()->removeItem(m_preview.get());
        return;
    }
    m_preview->setHardwareType(*model);
    if (!m_preview->scene() && canvas())
        canvas()->graphicsScene().addItem(m_preview.get());
}

void StationPainter::chooseStationModel(const QUuid& key)
{
    m_services.selection.clearSelection(VeskoSelectionManager::Stations);
    setStationModelKey(key);
}

void StationPainter::setStationModelKey(const QUuid& key)
{
    // Setting the current key again posts no event and emits no signal, so deactivate does nothing
    // while the key is already null.
    if (key == m_modelKey)
        return;
    // Stored before retranslate, which looks up the model for the title through this member.
    m_modelKey = key;
    retranslate();
    showModel(key);
    if (key.isNull()) {
        m_services.modes.postEvent(new DeactivateStationPainterEvent());
    } else {
        m_contexts.setContext(VeskoContext::DevicesAndStations);
        m_services.modes.postEvent(new ActivateStationPainterEvent());
    }
    emit stationModelKeyChanged(key);
}

void StationPainter::startDrag(const QUuid& key, QObject* source)
{
    // The destructor brings back the click texts on every way out, including the early return for
    // a null key. After a completed drag it runs later than deactivate, so the last retranslate
    // sees the cleared key.
    struct DragMode
    {
        StationPainter& painter;
        explicit DragMode(StationPainter& p) : painter(p) { painter.m_dragMode = true; }
        ~DragMode()
        {
            painter.m_dragMode = false;
            painter.retranslate();
        }
    } dragMode(*this);
    m_services.selection.clearSelection(VeskoSelectionManager::Stations);
    // The tip of the drag shows while it runs.
    retranslate();
    setStationModelKey(key);
    if (key.isNull())
        return;
    // A drop on the canvas during the drag reaches the base's place.
    if (execDrag(new StationModelKeyMimeData(key), Qt::CopyAction, source))
        deactivate();
}

void StationPainter::startMoving(std::uint32_t stationId, const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    m_movingStation = int(stationId);
    const auto station = Archive::findObject<Station>(Archive::ObjectId(stationId));
    if (!station) {
        finishMoving();
        return;
    }
    // No retranslate and no signal: the mode placing new stations is not running.
    m_modelKey = station->getModel().key;
    showModel(m_modelKey);
    trackMouse(planPoint, modifiers);
    m_services.modes.postEvent(new StartMovingStationsEvent());
}

void StationPainter::finishMoving()
{
    // The key is cleared directly, not through setStationModelKey, so no
    // DeactivateStationPainterEvent is posted and only the moving mode is told to finish.
    m_movingStation = -1;
    m_modelKey = QUuid();
    showModel(m_modelKey);
    if (m_preview)
        m_preview->setVisible(false);
    m_services.modes.postEvent(new FinishMovingStationsEvent());
}

bool StationPainter::canDrop()
{
    return isOverSpace();
}

void StationPainter::setSpaceColour(QRgb colour)
{
    if (m_preview)
        m_preview->setSpaceColour(colour);
}

bool StationPainter::hasRoomForTouchDevice()
{
    // Messages go to the list given with m_creation, or else to the command services' own. The
    // checks stop at the first failure: with no room for a station, the other two don't run.
    TarnelOperations::OperationMessages& messages =
        m_creation.messages ? *m_creation.messages : m_services.commands().messages();
    return TarnelOperations::checkStationCapacity(messages, 1)
           && TarnelOperations::checkCapacity(messages, ProjectArrays::RemoteDevice, 1)
           && VeskoOperations::checkTouchDeviceCapacity(messages, 1);
}

void StationPainter::createAt(const SpaceLocation& location, bool singleShot)
{
    if (m_modelKey.isNull())
        return;
    const StationModel* model = m_models.findModel(m_modelKey);
    // Placing several at once goes past the helper, never past the checks.
    if (model && isTouchDevice(*model) && !hasRoomForTouchDevice())
        return;
    // One touch device placed alone goes to m_configure, and nothing is pushed here. With
    // singleShot false, or no callback set, the code falls through to the command: three touch
    // devices placed that way mean three capacity checks and three undo pushes.
    if (model && isTouchDevice(*model) && singleShot && m_configure) {
        m_configure(m_modelKey, location);
        return;
    }
    auto command = std::make_unique<CreateStationCommand>(m_modelKey, location, m_services.commands(), m_creation);
    m_services.undo.push(command);
}

void StationPainter::copyTo(const SpaceLocation& location)
{
    // -1 means that no station is being moved; without this test the cast below would turn it into
    // id 4294967295.
    if (m_movingStation == -1)
        return;
    auto command = std::make_unique<CopyStationCommand>(std::uint32_t(m_movingStation), location, m_services.commands(),
                                                        m_creation);
    m_services.undo.push(command);
}

void StationPainter::moveTo(const SpaceLocation& location)
{
    if (m_movingStation == -1)
        return;
    // The command takes a list of relocations, which here holds one pair of station id and new
    // location.
    const std::vector<TarnelOperations::StationRelocation> records{{std::uint32_t(m_movingStation), location}};
    auto command = std::make_unique<SetStationSpaceLocationCommand>(records, QObject::tr("Move Device"));
    m_services.undo.push(command);
}

void StationPainter::deactivate()
{
    // Clearing the key takes the same path as choosing a model, so title, preview, mode and
    // listeners change together.
    setStationModelKey(QUuid());
}
