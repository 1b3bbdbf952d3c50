/*
 * Draws a measuring line whose ends are two child circles. setLine moves the line and both handles
 * together, and its result tells the caller whether anything changed. paint converts screen
 * lengths to item units by the current zoom, so stroke and gaps look alike at any scale.
 */
#include "plan/background_element_scale_item.h"

#include "pellin_core/gui/interface_scale.h"

#include <QGraphicsEllipseItem>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

namespace {

// The parent item owns the handle and deletes it, so the class keeps plain pointers.
QGraphicsEllipseItem* makeHandle(QGraphicsItem* parent)
{
    auto* handle = new QGraphicsEllipseItem(QRectF(-5, -5, 11, 11), parent);
    handle->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    handle->setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    handle->setBrush(Qt::NoBrush);
    return handle;
}

bool samePoint(const QPointF& a, const QPointF& b)
{
    // qFuzzyCompare is relative and fails between zero and a tiny value; adding 1 makes
    // coordinates near zero comparable.
    return qFuzzyCompare(a.x() + 1, b.x() + 1) && qFuzzyCompare(a.y() + 1, b.y() + 1);
}

} // namespace

BackgroundElementScaleItem::BackgroundElementScaleItem(QGraphicsItem* parent)
    : QGraphicsItem(parent), m_start(makeHandle(this)), m_end(makeHandle(this))
{
}

bool BackgroundElementScaleItem::setLine(const QLineF& line)
{
    if (samePoint(line.p1(), m_line.p1()) && samePoint(line.p2(), m_line.p2()))
        return false;
    prepareGeometryChange();
    m_line = line;
    m_start->setPos(line.p1());
    m_end->setPos(line.p2());
    update();
    return true;
}

QRectF BackgroundElementScaleItem::boundingRect() const
{
    // Normalized because the line may run leftwards or upwards, which would give a negative size.
    return QRectF(m_line.p1(), m_line.p2()).normalized();
}

void BackgroundElementScaleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    const double pixel = lod > 0 ? 1.0 / lod : 1.0;
    QLineF segment = m_line;
    const double length = m_line.length();
    // The segment stops short of the handle circles.
    if (length > 0) {
        const double inset = Pellin::dpiScaled(6) * pixel;
        // With a length of 100 and an inset of 6, each end moves in by 6% of the line. A zero
        // length is left out, as it has no direction to divide by.
        const QPointF step = (m_line.p2() - m_line.p1()) * (inset / length);
        segment = QLineF(m_line.p1() + step, m_line.p2() - step);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    const double width = Pellin::dpiScaled(2) * pixel;
    painter->setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(segment);
    QPen dashes(Qt::black, width, Qt::CustomDashLine, Qt::FlatCap, Qt::BevelJoin);
    // The pattern counts in pen widths. Flat caps keep the gaps at two widths; square caps would
    // eat into them.
    dashes.setDashPattern({2, 2});
    painter->setPen(dashes);
    painter->drawLine(segment);
}
