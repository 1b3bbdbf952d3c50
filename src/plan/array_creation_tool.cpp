/*
 * Drives the drawing of a fixture array on the plan by passing mouse and key input to whichever of
 * two shape interfaces is current. Both interfaces share one marker, outline, handle and undo
 * framework, and the array's values live in the property model, whose changes also reach the
 * measurement labels. The state machine's signals pick the shape and set m_ending, during which a
 * press or a handled key completes the painting instead of editing the array. An interface reports
 * the region it changed, which is invalidated so that paintOver draws it again.
 */
#include "plan/array_creation_tool.h"

#include "appengine/services/activate_fixture_array_painter_event.h"
#include "appengine/services/complete_array_painting_event.h"
#include "appengine/services/modes/fixture_array_painter_state.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/plan/plan_scene.h"
#include "plan/array_creation_tool_painter.h"
#include "plan/array_creation_tool_undo_framework.h"
#include "plan/array_measurement_labels.h"
#include "plan/circular_array_creation_tool_interface.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/fixture_array_rules.h"
#include "plan/plan_canvas.h"
#include "plan/rectangular_array_creation_tool_interface.h"
#include "property_models/array_creation_tool_property_model.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <memory>

namespace {

int signOf(double value)
{
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

} // namespace

ArrayCreationTool::ArrayCreationTool(const PlanEditServices& services, std::weak_ptr<VeskoLengthStrategy> lengths,
                                     ArrayCreationToolPropertyModel& model, QGraphicsScene& scene,
                                     FixturePainter* fixturePainter)
    : m_services(services)
    , m_model(model)
    , m_scene(scene)
    , m_fixturePainter(fixturePainter)
{
    // Built before the interfaces, which receive it as a raw pointer in their parts.
    m_undo = std::make_unique<ArrayCreationToolUndoFramework>(services.undo, services.commands, services.modes, model);
    ArrayCreationToolInterface::Parts parts;
    parts.marker = &m_marker;
    parts.outline = &m_outline;
    parts.handle = &m_handle;
    parts.undo = m_undo.get();
    parts.painter = fixturePainter;
    m_rectangular = std::make_unique<RectangularArrayCreationToolInterface>(parts);
    m_circular = std::make_unique<CircularArrayCreationToolInterface>(parts);
    m_labels = std::make_unique<ArrayMeasurementLabels>(std::move(lengths), model, scene);
    connect(m_rectangular.get(), &RectangularArrayCreationToolInterface::rectChanged, this,
            [this](const QRectF& bounds) { m_labels->place(bounds); });
    connect(&model, &AbstractPropertyModel::valueChanged, this,
            [this](unsigned id, const QVariant& value) { m_labels->onValueChanged(id, value); });
    connect(&model, &ArrayCreationToolPropertyModel::multipleValuesChanged, this,
            [this](const PropertyChangeMap& values) { m_labels->onValuesChanged(values); });
    // The labels must exist by now: setShape updates the geometry, and a rectChanged signal from
    // there leads straight to m_labels->place().
    setShape(model.value(FixtureArray::ShapeProperty).toInt());
    m_painter = std::make_unique<ArrayCreationToolPainter>(m_marker, m_outline, m_handle, model);
    connectStates(services.modes);
}

ArrayCreationTool::~ArrayCreationTool() = default;

void ArrayCreationTool::connectStates(VeskoStateMachine& machine)
{
    // A state the machine does not have is null and is left unconnected.
    if (PellinState* rectangle = machine.rectangularFixtureArrayPainterState())
        connect(rectangle, &QState::entered, this, [this] {
            setShape(FixtureArray::Rectangle);
            m_labels->setVisible(true);
        });
    if (PellinState* circle = machine.circularFixtureArrayPainterState())
        connect(circle, &QState::entered, this, [this] {
            // Forgets where the labels last stood, so that a later region with labels shown is not
            // joined with a stale rectangle.
            m_lastLabelsRect = QRectF();
            m_labels->setVisible(false);
            setShape(FixtureArray::Circle);
        });
    if (PellinState* ending = machine.endingArrayPainterState()) {
        // From here until the state is left, press(), move() and key() take their ending branch
        // and paintOver() draws nothing.
        connect(ending, &QState::entered, this, [this] { m_ending = true; });
        connect(ending, &QState::exited, this, [this] { m_ending = false; });
    }
    if (PellinState* painter = machine.fixtureArrayPainterState())
        connect(painter, &QState::exited, this, [this] {
            m_labels->setVisible(false);
            m_marker.state = 0;
            // The whole scene is redrawn, so nothing of the tool's last picture stays behind.
            m_scene.invalidate(m_scene.sceneRect());
        });
}

bool ArrayCreationTool::isValidValue(const AbstractPropertyModel& model, unsigned propertyId, const QVariant& value)
{
    return FixtureArrayRules::isValidValue(model, propertyId, value);
}

bool ArrayCreationTool::isValidDirection(const AbstractPropertyModel& model, const QVariant& value)
{
    return FixtureArrayRules::isValidDirection(model, value);
}

void ArrayCreationTool::completePainting()
{
    m_services.modes.postEvent(new CompleteArrayPaintingEvent());
}

void ArrayCreationTool::begin(int spaceId)
{
    m_services.selection.setActiveSpace(std::uint32_t(spaceId));
    m_services.selection.clearSelection(2);
    // The activation is only posted, and start() follows at once without waiting for a state to be
    // entered.
    m_services.modes.postEvent(new ActivateFixtureArrayPainterEvent());
    start(spaceId);
}

void ArrayCreationTool::start(int spaceId)
{
    // Drops what the keys did for the previous array, so that arrow presses count from the first
    // cell again.
    m_keyCells = QPoint();
    m_keyCursor.reset();
    m_model.applyValue(FixtureArray::Space, static_cast<unsigned>(spaceId));
    const std::optional<QPointF> preview = m_fixturePainter ? m_fixturePainter->position() : std::nullopt;
    if (!preview || !m_current)
        return;
    // Model and interface get the same point, rounded to whole scene units: (120.4, 79.6) becomes
    // (120, 80). Without a preview position the model keeps its old one and only the space is set.
    const QPointF at(std::round(preview->x()), std::round(preview->y()));
    m_model.applyValue(FixtureArray::GlobalPosition, at);
    m_current->place(at);
}

void ArrayCreationTool::setShape(int shape)
{
    m_scene.invalidate(m_scene.sceneRect());
    // Needed even when the same shape is set again: a second connection would handle each region
    // twice.
    if (m_current)
        disconnect(m_current, &ArrayCreationToolInterface::regionChanged, this, nullptr);
    if (shape == FixtureArray::Circle) {
        m_current = m_circular.get();
        // The interface put aside lets go of the model, so just the current one works on it.
        m_rectangular->setModel(nullptr);
    } else {
        m_current = m_rectangular.get();
        if (shape == FixtureArray::Rectangle)
            m_circular->setModel(nullptr);
    }
    m_current->setModel(&m_model);
    m_current->updateGeometry();
    // Connected after updateGeometry(), so the first geometry does not come through
    // onRegionChanged; the full invalidation above already covers it.
    connect(m_current, &ArrayCreationToolInterface::regionChanged, this,
            [this](QRect region) { onRegionChanged(region); });
}

void ArrayCreationTool::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_current)
        m_current->mousePressEvent(event);
    // Asked after the interface has handled the event, since that can change which cursor it
    // wants.
    updateCursor();
}

void ArrayCreationTool::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_current)
        m_current->mouseMoveEvent(event);
    updateCursor();
}

void ArrayCreationTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_current)
        m_current->mouseReleaseEvent(event);
    updateCursor();
}

void ArrayCreationTool::leaveEvent()
{
    if (m_current)
        m_current->leaveEvent();
}

bool ArrayCreationTool::press(QGraphicsSceneMouseEvent* event)
{
    // While ending, a press of any button anywhere completes the array.
    if (m_ending) {
        completePainting();
        return true;
    }
    // The scale is set first, so that the interface handles the press at the zoom of the view it
    // came from. Buttons other than the left are consumed without effect.
    setViewScale(PlanCanvas::viewScale(event));
    if (event->button() == Qt::LeftButton)
        mousePressEvent(event);
    return true;
}

bool ArrayCreationTool::move(QGraphicsSceneMouseEvent* event)
{
    if (m_ending) {
        // While ending, the pointer moves the single fixture's preview and leaves the array alone.
        if (m_fixturePainter)
            m_fixturePainter->trackMouse(event->scenePos(), event->modifiers());
        return true;
    }
    setViewScale(PlanCanvas::viewScale(event));
    mouseMoveEvent(event);
    return true;
}

bool ArrayCreationTool::release(QGraphicsSceneMouseEvent* event)
{
    if (m_ending || event->button() != Qt::LeftButton)
        return false;
    mouseReleaseEvent(event);
    return true;
}

void ArrayCreationTool::paintOver(QPainter* painter, const QRectF&)
{
    if (m_ending)
        return;
    // Views can differ in zoom, so the scale is taken from the painter for each painting.
    setViewScale(QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()));
    paint(painter, m_scene.palette());
}

void ArrayCreationTool::leave()
{
    if (!m_ending)
        leaveEvent();
}

bool ArrayCreationTool::key(QKeyEvent* event)
{
    const bool commit = PlanKeyCursor::isCommitKey(*event);
    const std::optional<QPointF> direction = PlanKeyCursor::arrowStep(*event);
    if (!commit && !direction)
        return false;
    if (m_ending) {
        completePainting();
        // An arrow does two things here: it completes the array and then goes to the fixture
        // painter. A commit key only completes.
        if (direction && m_fixturePainter)
            m_fixturePainter->key(event);
        return true;
    }
    if (!m_current)
        return false;
    switch (m_current->state()) {
    case ArrayCreationToolInterface::Following:
        // Two commits are needed in all: this one ends the sizing and leaves the array Idle, where
        // arrows move it, and the next one commits it.
        if (commit) {
            m_current->setState(ArrayCreationToolInterface::Idle);
            m_current->hover(m_current->cellPoint(m_keyCells));
            return true;
        }
        // One cell a press whatever the step: a row of ten is nine presses.
        m_keyCells += QPoint(signOf(direction->x()), signOf(direction->y()));
        // Only the signs of the step count: a step of (0, -50) adds (0, -1), so three presses from
        // the start give cell (0, -3), which cellPoint turns into a position.
        m_current->follow(m_current->cellPoint(m_keyCells));
        return true;
    case ArrayCreationToolInterface::Idle:
        if (commit)
            m_undo->commitAndComplete();
        else
            moveByKeys(*direction);
        return true;
    default:
        // A drag of the pointer is under way.
        return true;
    }
}

bool ArrayCreationTool::commitByKey()
{
    if (m_ending || !m_current)
        return false;
    // Does at once what key() spreads over two commits: a size still being set is fixed first,
    // then the array is committed.
    if (m_current->state() == ArrayCreationToolInterface::Following) {
        m_current->setState(ArrayCreationToolInterface::Idle);
        m_current->hover(m_current->cellPoint(m_keyCells));
    }
    // The state is read again after the change above; in any state but Idle, such as during a
    // drag, nothing is committed and false is returned.
    if (m_current->state() != ArrayCreationToolInterface::Idle)
        return false;
    m_undo->commitAndComplete();
    return true;
}

void ArrayCreationTool::moveByKeys(const QPointF& direction)
{
    // From the array's centre by the plan cursor's step: whole grid cells,
    // or a fine step with Shift.
    PlanCanvas* plan = PlanCanvas::of(&m_scene);
    const QPointF centre = m_model.value(FixtureArray::GlobalPosition).toPointF();
    // The key cursor is put on the model's centre before each step, because the array may have
    // been moved by other means since the last one.
    m_keyCursor.moveTo(plan, centre);
    const QPointF to = m_keyCursor.step(plan, direction);
    // The points are global but the property written is local, so only the difference is passed
    // on: from (100, 50) to (150, 50) offsets by (50, 0). A step that leads nowhere does not touch
    // the model.
    if (to != centre)
        m_model.offsetValue(FixtureArray::LocalPosition, to - centre);
}

void ArrayCreationTool::updateCursor()
{
    auto* plan = qobject_cast<PlanScene*>(&m_scene);
    if (!plan || !m_current)
        return;
    if (const auto shape = m_current->cursor())
        plan->setCursor(QCursor(*shape));
    else
        plan->unsetCursor();
}

void ArrayCreationTool::setViewScale(double scale)
{
    // Written as a negation so that NaN is rejected along with zero and negative scales.
    if (!(scale > 0))
        return;
    if (m_current)
        m_current->setViewScale(scale);
    m_marker.lod = scale;
    // This runs on each move and painting, so the handle is told only of a real change.
    if (scale != m_handle.viewScale())
        m_handle.setViewScale(scale);
}

void ArrayCreationTool::paint(QPainter* painter, const QPalette& palette)
{
    m_painter->paint(painter, palette);
}

void ArrayCreationTool::onRegionChanged(const QRect& region)
{
    // QRect's right edge is inclusive, hence the + 1: x = 10 and width 5 give right = 14, and 14 -
    // 10 + 1 = 5.
    QRectF rect(region.x(), region.y(), region.right() - region.left() + 1, region.bottom() - region.top() + 1);
    if (m_labels->isVisible()) {
        const QRectF labels = m_labels->sceneRect();
        // Joins the labels' new place and their previous one, as otherwise the old text would stay
        // on the plan after they move.
        rect = rect.united(labels).united(m_lastLabelsRect);
        m_lastLabelsRect = labels;
    }
    m_scene.invalidate(rect, QGraphicsScene::AllLayers);
}
