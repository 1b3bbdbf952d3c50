/*
 * Draws a new space by mouse or keys, as a rectangle dragged out or as a freeform outline set
 * vertex by vertex. Input updates the preview items and posts events to the state machine, whose
 * state signals come back through setState to onStateChanged; that puts the previews on the plan
 * and swaps the undo stacks. Because the events are posted, m_started names the shape begun until
 * the state catches up. Both shapes end in createSpace, which pushes one command and resets.
 * setParentSpace must run before a preview is checked, since the checks test against
 * m_parentOutline.
 */
#include "plan/space_painter.h"

#include "appengine/services/activate_freeform_space_painter_event.h"
#include "appengine/services/activate_rectangle_space_painter_event.h"
#include "appengine/services/activate_space_editor_event.h"
#include "appengine/services/modes/freeform_space_painter_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/reset_space_painter_event.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "commands/create_space_command.h"
#include "commands/generic_command.h"
#include "commands/space_points.h"
#include "operations/space_geometry.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_core/id_set.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/plan_canvas.h"
#include "plan/vesko_plan_item_provider.h"
#include "style/keyboard_modifiers.h"
#include "style/vesko_style.h"
#include "text_utils/text_utils.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainterPath>
#include <QPalette>

#include <cmath>
#include <memory>
#include <utility>

namespace {

bool isFinite(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

QPen previewPen(const QColor& colour, Qt::PenStyle style)
{
    // A cosmetic pen keeps its width on screen at any zoom.
    QPen pen(colour, Pellin::dpiScaled(2), style, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

SpacePainter::SpacePainter(const PlanEditServices& services, GeometryCache& geometry, SpaceCommandHost& host,
                           QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_geometry(geometry)
    , m_host(host)
{
    m_onStateChanged = [this](State oldState, State newState) { onStateChanged(oldState, newState); };
    m_rectItem.setBrush(QColor(0, 0, 0, 64));
    // Shapes lie at 8, markers at 9 and the note at 10, so a marker stays visible on its line and
    // the note covers both.
    for (QGraphicsItem* item : std::initializer_list<QGraphicsItem*>{&m_rectItem, &m_pathItem, &m_lineItem})
        item->setZValue(8);
    for (QGraphicsEllipseItem* marker : {static_cast<QGraphicsEllipseItem*>(&m_startMarker),
                                         static_cast<QGraphicsEllipseItem*>(&m_endMarker)}) {
        PlanCanvas::styleHandle(*marker);
        marker->setZValue(9);
    }
    m_startMarker.hide();
    m_outsideNote.setZValue(10);
    m_outsideNote.hide();
    updateColours();

    VeskoStateMachine& machine = services.modes;
    const auto follow = [this](QState* state, auto entered, auto exited) {
        connect(state, &QState::entered, this, entered);
        connect(state, &QState::exited, this, exited);
    };
    follow(
        machine.spacePainterState(),
        [this] {
            // The keys' cursor starts at the selected space, as the other
            // modes' do, before the selection goes (a new space's parent is
            // the one it is drawn in, not the one selected).
            if (m_plan && !m_keyCursor.hasMoved())
                m_keyCursor.follow(m_plan, m_keyCursor.position(m_plan));
            m_services.selection.clearSelection(VeskoSelectionManager::Spaces);
            setState(Idle);
        },
        [this] { setState(Inactive); });
    // Leaving a tool's state leads to Idle, not Inactive; only the exit of the painter's own state
    // switches the painter off.
    follow(
        machine.rectangleSpacePainterState(), [this] { setState(Rectangle); }, [this] { setState(Idle); });
    follow(
        machine.freeformSpacePainterState(), [this] { setState(Freeform); }, [this] { setState(Idle); });
}

SpacePainter::~SpacePainter()
{
    detachPlan();
}

void SpacePainter::attachPlan(PlanCanvas& plan)
{
    detachPlan();
    m_plan = &plan;
    // When the mode is already running, no state change will come to add the marker to the new
    // plan.
    if (m_state != Inactive)
        addToPlan(m_startMarker);
}

// The items are members of this object, while a scene deletes whatever it still holds. They must
// be out of the scene before it is destroyed.
void SpacePainter::detachPlan()
{
    for (QGraphicsItem* item : std::initializer_list<QGraphicsItem*>{&m_rectItem, &m_pathItem, &m_lineItem,
                                                                     &m_startMarker, &m_endMarker, &m_outsideNote})
        removeFromPlan(*item);
    m_plan = nullptr;
}

void SpacePainter::updateColours()
{
    const QPalette palette = QGuiApplication::palette();
    const QPen base = previewPen(palette.color(QPalette::Base), Qt::SolidLine);
    const QPen valid = previewPen(palette.color(QPalette::Text), Qt::DotLine);
    const QPen invalid = previewPen(negativeColour(), Qt::DotLine);
    m_rectItem.setPens(base, valid, invalid);
    m_pathItem.setPens(base, valid, invalid);
    m_lineItem.setPens(base, valid, invalid);
}

QColor SpacePainter::negativeColour()
{
    // Under any other application style the cast gives null and plain red is used.
    if (const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style()))
        return style->colour(VeskoStyle::Negative);
    return QColor(Qt::red);
}

void SpacePainter::setState(State state)
{
    if (m_state == state)
        return;
    // m_state holds the new value before the callback runs, so whatever the callback calls sees
    // the state just entered.
    const State old = std::exchange(m_state, state);
    m_onStateChanged(old, state);
}

// Enters and leaves the tools. A switch from one tool to the other arrives as two calls by way of
// Idle, because the old state's exit sets Idle before the new one is entered; each call therefore
// meets at most one tool's entry or exit.
void SpacePainter::onStateChanged(State oldState, State newState)
{
    // The shape started is now the mode's, or over.
    m_started = Inactive;
    UndoFramework& undo = m_services.undo;
    if (oldState == Inactive)
        addToPlan(m_startMarker);
    if (newState == Inactive) {
        m_pressed = false;
        m_keyCursor.reset();
        removeFromPlan(m_startMarker);
        m_startMarker.hide();
    }
    if (newState != Idle) {
        removeFromPlan(m_outsideNote);
        m_outsideNote.hide();
    }
    if (newState == Rectangle) {
        addToPlan(m_rectItem);
        addToPlan(m_endMarker);
        // While the shape is being drawn, undo works on the tool's own steps instead of the
        // project's.
        undo.pushStack(&m_undoStack);
    } else if (oldState == Rectangle) {
        // Only this tool's own stack: a commit may have popped it already.
        undo.popStack(&m_undoStack);
        m_undoStack.clear();
        // No mouse event is at hand here, so the modifier keys are asked for directly.
        placeStartMarker(snap(m_startMarker.pos(), KeyboardModifiers::current()));
        removeFromPlan(m_rectItem);
        removeFromPlan(m_endMarker);
    }
    if (newState == Freeform) {
        addToPlan(m_pathItem);
        addToPlan(m_lineItem);
        addToPlan(m_endMarker);
        undo.pushStack(&m_undoStack);
    } else if (oldState == Freeform) {
        undo.popStack(&m_undoStack);
        m_undoStack.clear();
        // hideRubberLine hides the line when the pointer leaves the plan, so its visibility tells
        // whether there is still a pointer position to mark.
        if (m_lineItem.isVisible())
            placeStartMarker(snap(m_startMarker.pos(), KeyboardModifiers::current()));
        else
            m_startMarker.hide();
        removeFromPlan(m_pathItem);
        removeFromPlan(m_lineItem);
        removeFromPlan(m_endMarker);
        // The outline lives until the state is left; reset only posts the event that leads here.
        m_polygon.clear();
        m_pathItem.setPath(QPainterPath());
    }
}

void SpacePainter::trackMouse(const QPointF& point, Qt::KeyboardModifiers modifiers, double viewScale)
{
    if (!isFinite(point))
        return;
    // Remembered for release and the keys, which bring no scale of their own; a scale that is not
    // positive keeps the last one.
    if (viewScale > 0)
        m_viewScale = viewScale;
    switch (drawingState()) {
    case Idle:
        placeStartMarker(snap(point, modifiers));
        break;
    case Rectangle:
        updateRectangle(point, modifiers);
        break;
    case Freeform:
        updateRubberLine(point, modifiers, viewScale);
        break;
    case Inactive:
        break;
    }
}

void SpacePainter::startRectangle(const QPointF& pressPoint, const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    if (drawingState() != Idle || !isFinite(pressPoint) || !isFinite(point))
        return;
    // The corner is where the button went down, not where the pointer had got to when the drag was
    // recognised.
    m_startMarker.setPos(snap(pressPoint, modifiers));
    m_started = Rectangle;
    // Must come before updateRectangle, which checks the rectangle against the outline fetched
    // here.
    setParentSpace();
    updateRectangle(point, modifiers);
    post(ActivateRectangleSpacePainterEvent::type());
}

void SpacePainter::setParentSpace()
{
    const std::uint32_t active = m_services.selection.activeSpace();
    m_parentSpace = active == Pellin::NoId ? -1 : int(active);
    // The outline is fetched once per shape and kept, so each pointer move tests against the same
    // copy. No active space gives -1 and an empty outline.
    m_parentOutline = m_parentSpace == -1 ? QPolygonF() : m_geometry.spaceOutline(std::uint32_t(m_parentSpace));
}

void SpacePainter::updateRectangle(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    m_endMarker.setPos(snap(point, modifiers));
    // Normalizing allows a drag in any direction: from (30, 20) to (10, 50) the width would be
    // -20, and the result is x 10 to 30, y 20 to 50.
    m_rect = QRectF(m_startMarker.pos(), m_endMarker.pos()).normalized();
    m_rectItem.setRect(m_rect);
    // Both tests are needed: the first finds sides that cut the parent's outline, the second also
    // refuses a rectangle that lies wholly outside it.
    m_invalid = rectangleCrossesParent() || !TarnelOperations::outlineContains(m_parentOutline, QPolygonF(m_rect));
    m_rectItem.setInvalid(m_invalid);
    m_rectItem.update();
}

// True only where the segments cut through each other. (0,0)-(10,0) and (5,-5)-(5,5) meet at
// (5,0), which is no end point, so they cross; with (5,0)-(5,5) the meeting point is an end and
// counts as touching. Touching has to be allowed, as neighbouring edges share a vertex and a new
// space may start on its parent's edge. Parallel segments do not cross.
bool SpacePainter::segmentsCross(const QLineF& a, const QLineF& b)
{
    QPointF crossing;
    if (a.intersects(b, &crossing) != QLineF::BoundedIntersection)
        return false;
    for (const QPointF& end : {a.p1(), a.p2(), b.p1(), b.p2()}) {
        if (SpacePoints::samePoint(crossing, end))
            return false;
    }
    return true;
}

bool SpacePainter::lineCrossesEdges(const QLineF& line, const QPolygonF& ring) const
{
    // Joins consecutive points only, so an open outline gets no closing edge; with fewer than two
    // points nothing is crossed.
    for (qsizetype i = 1; i < ring.size(); ++i) {
        if (segmentsCross(line, QLineF(ring[i - 1], ring[i])))
            return true;
    }
    return false;
}

bool SpacePainter::rectangleCrossesParent() const
{
    const QLineF edges[] = {QLineF(m_rect.topLeft(), m_rect.topRight()), QLineF(m_rect.topRight(), m_rect.bottomRight()),
                            QLineF(m_rect.bottomRight(), m_rect.bottomLeft()),
                            QLineF(m_rect.bottomLeft(), m_rect.topLeft())};
    for (const QLineF& edge : edges) {
        if (lineCrossesEdges(edge, m_parentOutline))
            return true;
    }
    return false;
}

SpacePainter::Phase SpacePainter::phase() const
{
    // Tested first: between press and release it is still undecided whether a click or a rectangle
    // follows.
    if (m_pressed)
        return Phase::Pressed;
    return isDrawing() ? Phase::Drawing : Phase::Waiting;
}

bool SpacePainter::press(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // The vertices of a freeform outline are placed on release. The press
    // chooses the space the new one goes into: the innermost one under it.
    if (phase() == Phase::Waiting) {
        m_pressed = true;
        m_pressedAt = event->scenePos();
        // Over no space the active one stays as it is; startFreeformSpace then refuses a first
        // vertex outside it.
        const int under = spaceUnder(m_pressedAt);
        if (under >= 0)
            m_services.selection.setActiveSpace(std::uint32_t(under));
    }
    // A left press is taken even while drawing, though the vertex is set on release.
    return true;
}

bool SpacePainter::move(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        // The keys go on from where the pointer left.
        m_keyCursor.follow(m_plan, event->scenePos());
        trackMouse(event->scenePos(), event->modifiers(), PlanCanvas::viewScale(event));
        return true;
    }
    // Measured in screen pixels, so the distance that turns a click into a drag does not depend on
    // the zoom.
    if (QLineF(event->screenPos(), event->buttonDownScreenPos(Qt::LeftButton)).length()
        >= QApplication::startDragDistance()) {
        // Cleared so that later moves reach trackMouse and the release finishes the rectangle
        // instead of being taken as a click.
        m_pressed = false;
        startRectangle(m_pressedAt, event->scenePos(), event->modifiers());
    }
    return true;
}

bool SpacePainter::release(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || phase() == Phase::Waiting)
        return false;
    // Still pressed means the pointer never went the drag distance. Otherwise a shape is under way
    // and the release adds to it or ends it.
    if (std::exchange(m_pressed, false)) {
        // A click: the first vertex of a freeform outline.
        startFreeformSpace(m_pressedAt, event->modifiers(), PlanCanvas::viewScale(event));
        return true;
    }
    release(event->scenePos(), event->modifiers());
    return true;
}

bool SpacePainter::key(QKeyEvent* event)
{
    using Step = FreeformSpacePainterState::KeyStep;
    // The last freeform corner, not the selected fixtures.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // While a rectangle is drawn the key is taken as well, although undoLastVertex acts on a
        // freeform outline only.
        if (phase() != Phase::Drawing)
            return false;
        undoLastVertex();
        showKeyStep(Step::PointTakenBack);
        return true;
    }
    // While a button is down or a rectangle is dragged, the pointer leads and the keys are left to
    // others.
    if (!m_plan || m_pressed || drawingState() == Inactive || drawingState() == Rectangle)
        return false;
    if (const std::optional<QPointF> direction = PlanKeyCursor::arrowStep(*event)) {
        const QPointF point = m_keyCursor.step(m_plan, *direction);
        trackMouse(point, m_keyCursor.modifiers(), keyViewScale());
        // What the last Return did stays said until the cursor reaches the
        // first point or leaves it.
        const bool onFirst = drawingState() == Freeform && m_polygon.size() > 2
                             && SpacePoints::samePoint(m_endMarker.pos(), m_startMarker.pos());
        FreeformSpacePainterState* drawing = m_services.modes.freeformSpacePainterState();
        if (onFirst)
            showKeyStep(Step::OnFirstPoint);
        else if (drawing && drawing->keyStep() == Step::OnFirstPoint)
            showKeyStep(Step::Moved);
        return true;
    }
    if (!PlanKeyCursor::isCommitKey(*event))
        return false;
    // A held key is taken without effect, so one press sets one vertex.
    if (event->isAutoRepeat())
        return true;
    placeAtKeyCursor();
    if (drawingState() == Freeform)
        showKeyStep(Step::PointSet);
    return true;
}

void SpacePainter::showKeyStep(FreeformSpacePainterState::KeyStep step)
{
    if (FreeformSpacePainterState* drawing = m_services.modes.freeformSpacePainterState())
        drawing->showKeyStep(step, int(m_polygon.size()));
}

double SpacePainter::keyViewScale() const
{
    const QGraphicsView* view = PlanKeyCursor::firstView(m_plan);
    // m11 is the view's horizontal scale; without a usable view the last scale from the mouse
    // serves.
    return view && view->transform().m11() > 0 ? view->transform().m11() : m_viewScale;
}

void SpacePainter::placeAtKeyCursor()
{
    const double scale = keyViewScale();
    const QPointF point = m_keyCursor.moveTo(m_plan, m_keyCursor.position(m_plan));
    const Qt::KeyboardModifiers modifiers = m_keyCursor.modifiers();
    // Besides moving the preview this stores the scale, which release reads from m_viewScale for
    // the closing distance.
    trackMouse(point, modifiers, scale);
    if (drawingState() == Freeform) {
        // A vertex, or the outline closed on the start vertex.
        release(point, modifiers);
        return;
    }
    // As a click: the innermost space under the cursor holds the new one.
    const int under = spaceUnder(point);
    if (under >= 0)
        m_services.selection.setActiveSpace(std::uint32_t(under));
    startFreeformSpace(point, modifiers, scale);
}

void SpacePainter::showKeyCursor()
{
    if (!m_plan || m_pressed || drawingState() == Inactive || drawingState() == Rectangle)
        return;
    trackMouse(m_keyCursor.moveTo(m_plan, m_keyCursor.position(m_plan)), m_keyCursor.modifiers(), keyViewScale());
}

void SpacePainter::leave()
{
    // Only a freeform line is hidden; a rectangle's preview stays while the pointer is outside.
    if (phase() == Phase::Drawing)
        hideRubberLine();
}

void SpacePainter::release(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    if (!isFinite(point))
        return;
    switch (drawingState()) {
    case Freeform:
        // Brings the line's end and its validity up to the release point first, as
        // addEdgeToFreeformSpace reads both.
        updateRubberLine(point, modifiers, m_viewScale);
        addEdgeToFreeformSpace();
        break;
    case Rectangle:
        updateRectangle(point, modifiers);
        finishRectangle();
        // The marker goes on to the pointer, ready for the next shape.
        placeStartMarker(snap(point, modifiers));
        break;
    default:
        break;
    }
}

void SpacePainter::finishRectangle()
{
    // Corners snapped to one grid line give a width or height of 0, and such a shape is dropped
    // without a command.
    if (m_rect.width() <= 0 || m_rect.height() <= 0 || m_invalid) {
        reset();
        return;
    }
    createSpace(QPolygonF(m_rect));
}

void SpacePainter::startFreeformSpace(const QPointF& pressPoint, Qt::KeyboardModifiers modifiers, double viewScale)
{
    if (drawingState() != Idle || !isFinite(pressPoint))
        return;
    const QPointF p = snap(pressPoint, modifiers);
    setParentSpace();
    // A first vertex outside the space that would hold the new one starts
    // nothing: no edge drawn from it could lead back inside without a crossing
    // the checks see.
    if (m_parentSpace == -1 || !m_parentOutline.containsPoint(p, Qt::OddEvenFill)) {
        reset();
        return;
    }
    m_undoStack.clear();
    if (viewScale > 0)
        m_viewScale = viewScale;
    const double scale = m_viewScale;
    // The first function does the step and the second takes it back. The push below runs the first
    // at once, so starting the outline is itself an undo step, and undoing it leaves the freeform
    // state.
    auto* start = new GenericCommand(
        tr("Start Freeform Space"),
        [this, p, modifiers, scale] {
            m_rubberLine = QLineF(p, p);
            m_lineItem.setLine(m_rubberLine);
            m_startMarker.setPos(p);
            m_startMarker.show();
            m_endMarker.setPos(p);
            // Must come before updateRubberLine, which returns at once while the outline is empty.
            m_polygon.append(p);
            m_started = Freeform;
            updateRubberLine(p, modifiers, scale);
            post(ActivateFreeformSpacePainterEvent::type());
        },
        [this] {
            m_polygon.clear();
            m_started = Inactive;
            post(ResetSpacePainterEvent::type());
        });
    m_undoStack.push(start);
}

void SpacePainter::updateRubberLine(const QPointF& point, Qt::KeyboardModifiers modifiers, double viewScale)
{
    if (m_polygon.isEmpty())
        return;
    const QPointF first = m_startMarker.pos();
    // Near the start vertex the line jumps onto it, even when that vertex is off the grid. Closing
    // needs three vertices. The distance is in view pixels, so at scale 2 it covers half as many
    // plan units as at 1; the zero test guards the division.
    if (viewScale != 0 && m_polygon.size() > 2 && QLineF(point, first).length() <= CloseDistance / viewScale)
        m_endMarker.setPos(first);
    else
        m_endMarker.setPos(snap(point, modifiers));
    m_rubberLine.setP2(m_endMarker.pos());
    m_lineItem.setLine(m_rubberLine);
    // The line starts on the outline's last vertex; that shared end is a touch, not a crossing.
    if (lineCrossesEdges(m_rubberLine, m_polygon) || lineCrossesEdges(m_rubberLine, m_parentOutline))
        m_invalid = true;
    else if (SpacePoints::samePoint(m_polygon.first(), m_polygon.last()))
        m_invalid = !TarnelOperations::outlineContains(m_parentOutline, m_polygon);
    else
        m_invalid = false;
    m_lineItem.setInvalid(m_invalid);
    m_lineItem.update();
    // Brings the line back after the pointer had left the plan.
    m_lineItem.show();
}

void SpacePainter::addEdgeToFreeformSpace()
{
    // An edge without length, as a second click on the same spot gives, adds no vertex.
    if (m_invalid || SpacePoints::samePoint(m_rubberLine.p1(), m_rubberLine.p2()))
        return;
    const QPointF vertex = m_rubberLine.p2();
    // Back on the start vertex the outline closes if it has three vertices; with fewer the click
    // is ignored.
    if (SpacePoints::samePoint(vertex, m_startMarker.pos())) {
        if (m_polygon.size() < 3)
            return;
        // Closed in a copy: m_polygon stays open for as long as it is being drawn.
        QPolygonF closed = m_polygon;
        closed.append(closed.first());
        createSpace(closed);
        return;
    }
    // The step keeps the outline as it was, so undo restores it whole rather than removing a
    // point.
    const QPolygonF before = m_polygon;
    auto* add = new GenericCommand(
        tr("Add Vertex To Space"),
        [this, vertex] {
            m_polygon.append(vertex);
            setPathFromPolygon();
            m_rubberLine.setP1(vertex);
            m_lineItem.setLine(m_rubberLine);
        },
        [this, before] {
            m_polygon = before;
            setPathFromPolygon();
            // The line now runs from the restored last vertex to where the pointer was, so its
            // crossings are tested anew.
            if (!m_polygon.isEmpty())
                m_rubberLine.setP1(m_polygon.last());
            m_lineItem.setLine(m_rubberLine);
            m_invalid = lineCrossesEdges(m_rubberLine, m_polygon);
            m_lineItem.setInvalid(m_invalid);
            m_lineItem.update();
        });
    m_undoStack.push(add);
}

void SpacePainter::setPathFromPolygon()
{
    QPainterPath path;
    // addPolygon leaves the path open, so no line appears from the last vertex back to the first.
    path.addPolygon(m_polygon);
    m_pathItem.setPath(path);
}

void SpacePainter::createSpace(const QPolygonF& polygon)
{
    UndoFramework& undo = m_services.undo;
    // The tool's stack goes first; otherwise the new command would join the drawing steps that are
    // being thrown away.
    undo.popStack(&m_undoStack);
    m_undoStack.clear();
    // The shape must still lie inside the space that holds it: the previews
    // may have been computed before the parent moved.
    if (m_parentSpace != -1 && TarnelOperations::isAcceptableSpaceOutline(polygon)
        && TarnelOperations::outlineContains(m_parentOutline, polygon)) {
        // The outline is stored relative to its top left corner and the corner becomes the
        // position. Points (10,20), (30,20), (30,50), (10,50) turn into (0,0), (20,0), (20,30),
        // (0,30), with (10,20) mapped into the parent's coordinates.
        const QPointF corner = polygon.boundingRect().topLeft();
        const QPointF position = m_geometry.mapToSpace(corner, std::uint32_t(m_parentSpace));
        auto command = std::make_unique<CreateSpaceCommand>(std::uint32_t(m_parentSpace), position,
                                                            polygon.translated(-corner), m_services.commands(), m_host);
        // The space editor takes over only when the command was accepted; a refused shape still
        // ends in reset.
        if (undo.push(command))
            post(ActivateSpaceEditorEvent::type());
    }
    reset();
}

void SpacePainter::reset()
{
    m_invalid = false;
    m_parentSpace = -1;
    m_parentOutline.clear();
    // Takes effect at once, while the state itself changes only when the posted event is handled.
    m_started = Inactive;
    post(ResetSpacePainterEvent::type());
}

void SpacePainter::undoLastVertex()
{
    if (drawingState() == Freeform)
        m_undoStack.undo();
}

void SpacePainter::hideRubberLine()
{
    if (drawingState() != Freeform)
        return;
    // With the line gone the marker rests on the last vertex set.
    m_endMarker.setPos(m_rubberLine.p1());
    m_lineItem.hide();
}

void SpacePainter::post(int eventType)
{
    // The machine takes over the event and handles it later, so callers run to their end before
    // any state changes.
    m_services.modes.postEvent(new QEvent(QEvent::Type(eventType)));
}

QPointF SpacePainter::snap(const QPointF& point, Qt::KeyboardModifiers modifiers) const
{
    return m_plan ? m_plan->snappedPosition(point, modifiers) : point;
}

void SpacePainter::placeStartMarker(const QPointF& point)
{
    m_startMarker.setPos(point);
    // Visibility is settled before the note is updated, because the note hides along with the
    // marker.
    m_startMarker.setVisible(m_plan && m_plan->graphicsScene().sceneRect().contains(point));
    updateOutsideNote(point);
}

int SpacePainter::spaceUnder(const QPointF& point) const
{
    return m_plan && isFinite(point) ? m_plan->itemProvider().innermostSpaceAt(point) : -1;
}

void SpacePainter::updateOutsideNote(const QPointF& point)
{
    // A press makes the innermost space under it the one new spaces go
    // into. The highlighted space is the one they went into last: where the
    // pointer is over another, the pointer names it before the click, and
    // over no space it says that a click there starts nothing.
    const std::uint32_t active = m_services.selection.activeSpace();
    // Without a plan the active space stands in for the one under the pointer.
    const int under = m_plan ? spaceUnder(point) : (active == Pellin::NoId ? -1 : int(active));
    if (drawingState() != Idle || !m_startMarker.isVisible() || (under >= 0 && std::uint32_t(under) == active)) {
        m_outsideNote.hide();
        return;
    }
    m_outsideNote.setText(under < 0 ? tr("Draw inside a space: new spaces go into the space clicked in.")
                                    : tr("New spaces go into %1.").arg(TextUtils::spaceName(std::uint32_t(under))));
    m_outsideNote.placeTowardsMiddle(point, m_plan ? m_plan->graphicsScene().sceneRect() : QRectF());
    addToPlan(m_outsideNote);
    m_outsideNote.show();
}

void SpacePainter::addToPlan(QGraphicsItem& item)
{
    // An item already in this scene is left alone, so callers may add it repeatedly.
    if (m_plan && item.scene() != &m_plan->graphicsScene())
        m_plan->graphicsScene().addItem(&item);
}

void SpacePainter::removeFromPlan(QGraphicsItem& item)
{
    // Asks the item for its scene rather than m_plan, so this also works with no plan attached and
    // does nothing for an item in no scene.
    if (QGraphicsScene* scene = item.scene())
        scene->removeItem(&item);
}
