/*
 * Paints the canvas outline and selection frames, and turns mouse presses, drags and releases into
 * calls on the arrangement, which holds the selection and moves the pictures. A press either
 * changes the selection at once or leaves a pending change for the release. The start of a drag
 * drops the pending change, previews then move the pictures without storing anything, and
 * applyMove commits the final offset.
 */
#include "models/arrange_background_element_scene.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/image_layer.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

ArrangeBackgroundElementScene::ArrangeBackgroundElementScene(BackgroundElementArrangement& model, QObject* parent)
    : PlanScene(parent)
    , m_model(model)
{
    // Pictures are picked by clicks only, and a drag is shown while it lasts
    // and committed once, on release.
    m_rubberBandEnabled = false;
    m_moveApplyInterval = 0;
}

void ArrangeBackgroundElementScene::setCanvasSize(const QSize& size)
{
    m_canvasSize = QSizeF(size);
    const double w = size.width();
    const double h = size.height();
    // A canvas of 100 by 50 gives a scene from -200 to 300 across and from -100 to 150 down.
    setSceneRect(-2 * w, -2 * h, 5 * w, 5 * h);
    update(sceneRect());
}

void ArrangeBackgroundElementScene::drawForeground(QPainter* painter, const QRectF&)
{
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const double lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    // Pen widths are in scene units, so dividing by the zoom keeps the lines equally thick on
    // screen: at zoom 2 the scale is 0.5. A zoom of 0 would divide by zero and falls back to 1.
    const double scale = lod > 0 ? 1.0 / lod : 1.0;
    painter->setBrush(Qt::NoBrush);

    const QRectF canvas(0, 0, m_canvasSize.width(), m_canvasSize.height());
    // Black dashes over a solid white line keep the outline visible on both light and dark
    // pictures.
    QPen outline(Qt::white, Pellin::dpiScaled(1) * scale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(outline);
    painter->drawRect(canvas);
    outline.setColor(Qt::black);
    outline.setStyle(Qt::DashLine);
    painter->setPen(outline);
    painter->drawRect(canvas);

    painter->setPen(QPen(Qt::red, Pellin::dpiScaled(3) * scale, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const Pellin::Bitvector& selected = m_model.selection();
    for (auto id = selected.find_first(); id != Pellin::Bitvector::npos; id = selected.find_next(id))
        if (const ImageLayer* layer = m_model.layerOf(std::uint32_t(id)))
            painter->drawRect(layer->rect().intersected(sceneRect()));

    painter->setPen(pen);
    painter->setBrush(brush);
}

void ArrangeBackgroundElementScene::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cancelMove();
        event->accept();
        return;
    }
    PlanScene::keyPressEvent(event);
}

void ArrangeBackgroundElementScene::mousePressed(QGraphicsSceneMouseEvent* event, int)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    const std::int64_t id = m_model.elementAt(event->scenePos());
    if (id < 0) {
        // A press on free space clears the selection only on release.
        m_pendingSelection = std::make_pair(std::int64_t(-1), int(BackgroundElementArrangement::ClearFirst));
        return;
    }
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (!m_model.isSelected(std::uint32_t(id))) {
        m_model.select(id, control ? BackgroundElementArrangement::Select
                                   : BackgroundElementArrangement::ClearFirst | BackgroundElementArrangement::Select);
    } else if (control) {
        m_model.select(id, BackgroundElementArrangement::Deselect);
    } else {
        // The picture is already selected, perhaps with others. Reducing the selection to it now
        // would make dragging the group impossible, so that waits for a release without a drag.
        m_pendingSelection =
            std::make_pair(id, int(BackgroundElementArrangement::ClearFirst | BackgroundElementArrangement::Select));
    }
    // Asked again after the changes above: a Control-click that has just deselected the picture
    // must not begin a drag.
    if (m_model.isSelected(std::uint32_t(id)))
        startMoveDrag(event);
}

void ArrangeBackgroundElementScene::mouseReleased(QGraphicsSceneMouseEvent*)
{
    if (!m_pendingSelection)
        return;
    // The pair is copied out before the reset, which would destroy what a reference pointed to.
    const auto [id, flags] = *m_pendingSelection;
    m_pendingSelection.reset();
    m_model.select(id, flags);
}

QRectF ArrangeBackgroundElementScene::movingItemsBounds()
{
    // A click that turned into a drag keeps a multiple selection.
    m_pendingSelection.reset();
    return m_model.selectionBounds();
}

bool ArrangeBackgroundElementScene::previewMove(const QPointF& delta, Qt::KeyboardModifiers)
{
    QPointF limited = delta;
    m_model.moveSelection(constrainMoveDelta(limited), false);
    return true;
}

bool ArrangeBackgroundElementScene::applyMove(const QPointF& offset, int, bool)
{
    // The offset goes on as one committed change; the previews before it stored nothing.
    m_model.moveSelection(offset, true);
    return true;
}

void ArrangeBackgroundElementScene::moveFinished()
{
    // Returns the layers to their stored places, so a drag that ended without a commit leaves no
    // picture displaced.
    m_model.cancelMoveSelection();
}
