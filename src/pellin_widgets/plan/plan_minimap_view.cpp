/*
 * Shows the scene scaled to fill a small fixed-size view and turns mouse input on it into calls on
 * the transform controller. The scene rectangle determines the size hint, the layout resizes the
 * view to it, and the resize fits the scene again. The outline is painted in scene coordinates
 * over the items. Presses, double clicks, drags and Control+wheel all re-centre through one
 * helper, which does nothing without a controller.
 */
#include "pellin_widgets/plan/plan_minimap_view.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/plan/plan_transform_controller.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

PlanMinimapView::PlanMinimapView(QWidget* parent)
    : QGraphicsView(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Plain);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Hides QGraphicsView::setScene, which is not virtual: a call through a base pointer would skip
// the rectangle tracking and the reset of the outline.
void PlanMinimapView::setScene(QGraphicsScene* newScene)
{
    if (newScene == scene())
        return;
    if (m_sceneRectConnection)
        disconnect(m_sceneRectConnection);
    QGraphicsView::setScene(newScene);
    // The old outline was in the old scene's coordinates; an empty one draws nothing until the
    // next setViewportRect.
    m_viewportRect = QRectF(0, 0, 0, 0);
    if (newScene)
        m_sceneRectConnection = connect(newScene, &QGraphicsScene::sceneRectChanged, this,
                                        [this] { updateGeometry(); });
    updateGeometry();
}

void PlanMinimapView::setViewportRect(const QRectF& rect)
{
    // Compared with the clipped rectangle, so a request reaching past the scene is clipped and
    // repainted each time.
    if (rect == m_viewportRect || !scene())
        return;
    m_viewportRect = rect.intersected(scene()->sceneRect());
    viewport()->update();
}

QSize PlanMinimapView::sizeHint() const
{
    if (!scene())
        return QSize(0, 0);
    const QRectF rect = scene()->sceneRect();
    const double w = rect.width();
    const double h = rect.height();
    // Written as negations so that a NaN side also gives the empty size.
    if (!(w > 0) || !(h > 0))
        return QSize(0, 0);
    const double longest = Pellin::dpiScaled(200);
    // At a scale of 1, a 100 x 400 scene gives 50 x 200 and a 400 x 100 scene gives 200 x 50.
    // Dividing by the longer side keeps both results within the limit.
    if (h > w)
        return QSize(static_cast<int>(longest * w / h), static_cast<int>(longest));
    return QSize(static_cast<int>(longest), static_cast<int>(longest * h / w));
}

QSize PlanMinimapView::minimumSizeHint() const
{
    return sizeHint();
}

void PlanMinimapView::drawForeground(QPainter* painter, const QRectF&)
{
    if (!(m_viewportRect.width() > 0) || !(m_viewportRect.height() > 0))
        return;
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    QPen pen(QColor(255, 0, 0), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // The painter works in scene units here; a cosmetic pen keeps the outline one pixel wide
    // however far the scene is scaled down.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_viewportRect);
    // With DontSavePainterState the view does not restore the painter around this call, so the pen
    // and brush are put back by hand.
    painter->setPen(oldPen);
    painter->setBrush(oldBrush);
}

void PlanMinimapView::centreAt(const QPointF& viewportPos)
{
    if (m_controller)
        m_controller->setCenter(mapToScene(viewportPos.toPoint()));
}

void PlanMinimapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        centreAt(event->position());
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void PlanMinimapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        centreAt(event->position());
        event->accept();
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

void PlanMinimapView::mouseMoveEvent(QMouseEvent* event)
{
    // A move event's button() is Qt::NoButton; the buttons held during a drag are in buttons().
    if (event->buttons() & Qt::LeftButton) {
        centreAt(event->position());
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void PlanMinimapView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || !m_controller)
        return;
    // Whole notches only: a turn below one notch zooms nothing.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        m_controller->zoomBySteps(steps);
    // Runs after the zoom and also when the turn was below a notch, so Control+wheel re-centres in
    // either case.
    centreAt(event->position());
    event->accept();
}

void PlanMinimapView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // The size hint is cut to whole pixels (300 x 200 becomes 200 x 133), so the two axes may
    // scale slightly differently in order to fill the view.
    if (scene())
        fitInView(scene()->sceneRect(), Qt::IgnoreAspectRatio);
}

void PlanMinimapView::contextMenuEvent(QContextMenuEvent* event)
{
    // The plan view's filter on the minimap offers the corner menu.
    event->ignore();
}
