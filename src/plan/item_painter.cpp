#include "plan/item_painter.h"

#include "archive/typed_access.h"
#include "model/core/space.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/plan_canvas.h"
#include "style/keyboard_modifiers.h"

#include <QAbstractState>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QWindow>

ItemPainter::ItemPainter(GeometryCache& geometry, QAbstractState* state, QObject* parent)
    : QObject(parent), m_geometry(geometry)
{
    if (state) {
        connect(state, &QAbstractState::entered, this, &ItemPainter::onStateEntered);
        connect(state, &QAbstractState::exited, this, &ItemPainter::onStateExited);
    }
}

ItemPainter::~ItemPainter()
{
    if (m_filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void ItemPainter::setCanvas(PlanCanvas* canvas)
{
    m_canvas = canvas;
}

QRgb ItemPainter::colourOf(int spaceId)
{
    if (spaceId < 0)
        return 0;
    const auto space = Archive::findObject<Space>(Archive::ObjectId(spaceId));
    return space ? QRgb(space->getColour()) : 0;
}

QPointF ItemPainter::snappedPoint(const QPointF& planPoint, Qt::KeyboardModifiers modifiers) const
{
    return m_canvas ? m_canvas->snappedPosition(planPoint, modifiers) : planPoint;
}

void ItemPainter::trackMouse(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    // The keys go on from where the pointer left.
    m_keyCursor.follow(m_canvas, planPoint);
    const QPointF snapped = snappedPoint(planPoint, modifiers);
    if (m_preview)
        m_preview->setPos(snapped);
    const int space = m_canvas ? m_canvas->spaceAt({snapped}) : -1;
    if (space != m_currentSpace) {
        m_currentSpace = space;
        setSpaceColour(colourOf(space));
    }
    if (m_preview)
        m_preview->setVisible(m_canvas && m_canvas->graphicsScene().sceneRect().contains(snapped));
}

SpaceLocation ItemPainter::locationAt(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    const QPointF snapped = snappedPoint(planPoint, modifiers);
    const int space = m_canvas ? m_canvas->spaceAt({snapped}) : -1;
    return m_geometry.toSpaceLocation(snapped, std::uint32_t(space));
}

void ItemPainter::place(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    const SpaceLocation location = locationAt(planPoint, modifiers);
    // Control held on the click itself counts as well as a press the
    // painter saw: the press may have gone to another window, or come
    // before the mode began.
    const bool single = m_singleShot && !(modifiers & Qt::ControlModifier);
    createAt(location, single);
    if (single)
        deactivate();
    else
        m_placed = true;
}

void ItemPainter::drop(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    trackMouse(planPoint, modifiers);
    if (canDrop()) {
        const SpaceLocation location = locationAt(planPoint, modifiers);
        // Window managers on X11 may keep Alt-drags for themselves: Alt held
        // at the release counts as well as Alt held when the drag began.
        if ((modifiers | KeyboardModifiers::current()) & Qt::AltModifier)
            copyTo(location);
        else
            moveTo(location);
    }
    finishMoving();
}

void ItemPainter::cancelMove()
{
    finishMoving();
}

void ItemPainter::setItemVisible(bool visible)
{
    if (m_preview)
        m_preview->setVisible(visible);
}

bool ItemPainter::key(QKeyEvent* event)
{
    if (!m_canvas)
        return false;
    if (const std::optional<QPointF> direction = PlanKeyCursor::arrowStep(*event)) {
        const QPointF point = m_keyCursor.step(m_canvas, *direction);
        trackMouse(point, m_keyCursor.modifiers());
        return true;
    }
    if (!PlanKeyCursor::isCommitKey(*event))
        return false;
    // A held Return places one item, as one click does.
    if (!event->isAutoRepeat()) {
        const QPointF point = m_keyCursor.moveTo(m_canvas, m_keyCursor.position(m_canvas));
        trackMouse(point, m_keyCursor.modifiers());
        place(point, m_keyCursor.modifiers());
    }
    return true;
}

void ItemPainter::showAtKeyCursor()
{
    if (m_canvas && m_preview)
        trackMouse(m_keyCursor.moveTo(m_canvas, m_keyCursor.position(m_canvas)), m_keyCursor.modifiers());
}

void ItemPainter::refreshSpaceColour()
{
    setSpaceColour(colourOf(m_currentSpace));
}

void ItemPainter::setSingleShot(bool singleShot)
{
    m_singleShot = singleShot;
}

void ItemPainter::onStateEntered()
{
    m_singleShot = !(KeyboardModifiers::current() & Qt::ControlModifier);
    if (!m_filtering && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_filtering = true;
    }
    // Chosen while the plan has the keys: the preview stands where Return
    // places it, before any arrow.
    if (const QGraphicsView* view = PlanKeyCursor::firstView(m_canvas); view && view->hasFocus())
        showAtKeyCursor();
}

void ItemPainter::onStateExited()
{
    deactivate();
    if (m_filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_filtering = false;
    m_placed = false;
    m_keyCursor.reset();
}

bool ItemPainter::eventFilter(QObject* watched, QEvent* event)
{
    // Key events reach the application's filter once per receiver on their
    // way up; the window's copy is counted once.
    if (watched && watched->isWindowType()) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Control && !key->isAutoRepeat())
                m_singleShot = false;
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Letting go of Control after Ctrl+clicks keeps the mode, as its
            // hint promises more of them: a plain click places the last
            // item and ends it, Escape ends it at once.
            if (key->key() == Qt::Key_Control && !key->isAutoRepeat())
                m_singleShot = true;
        }
    }
    return QObject::eventFilter(watched, event);
}
