/*
 * Keeps the shapes of an array's turning knob as ready paths in plan coordinates, which painting
 * merely draws. The setters rebuild them only when a value really changes. Each length is a
 * fraction of `side`, and `contains` and `region` use the same side and transform as `rebuild`, so
 * a change to the proportions has to be made in all three.
 */
#include "plan/rotation_handle.h"

#include "pellin_core/gui/interface_scale.h"

#include <QPainter>
#include <QPalette>
#include <QPolygonF>
#include <QTransform>

RotationHandle::RotationHandle()
{
    rebuild();
}

void RotationHandle::moveTo(const QPointF& centre)
{
    if (centre == m_centre)
        return;
    m_centre = centre;
    rebuild();
}

void RotationHandle::setAngle(double angle)
{
    if (angle == m_angle)
        return;
    m_angle = angle;
    rebuild();
}

void RotationHandle::setViewScale(double scale)
{
    // Refuses zero, negative values and NaN, since `side` divides by the scale.
    if (scale == m_viewScale || !(scale > 0))
        return;
    m_viewScale = scale;
    rebuild();
}

double RotationHandle::side() const
{
    // At a view scale of 2 the 25 becomes 12.5 plan units before the interface scaling.
    return Pellin::dpiScaled(m_size / m_viewScale);
}

void RotationHandle::rebuild()
{
    const double s = side();
    const QTransform t = QTransform().translate(m_centre.x(), m_centre.y()).rotate(m_angle);
    m_centreCircles = QPainterPath();
    m_centreCircles.addEllipse(m_centre, s / 2, s / 2);
    m_centreCircles.addEllipse(m_centre, 3 * s / 8, 3 * s / 8);
    m_centreCross = QPainterPath();
    // Built without the transform, so the cross stays upright whatever the angle.
    m_centreCross.moveTo(m_centre + QPointF(0, -3 * s / 8));
    m_centreCross.lineTo(m_centre + QPointF(0, 3 * s / 8));
    m_centreCross.moveTo(m_centre + QPointF(-3 * s / 8, 0));
    m_centreCross.lineTo(m_centre + QPointF(3 * s / 8, 0));
    m_knob = QPainterPath();
    // With a radius of s / 4 the knob begins one side above the centre, just where the stem ends.
    m_knob.addEllipse(t.map(QPointF(0, -1.25 * s)), s / 4, s / 4);
    m_stem = QPainterPath();
    m_stem.moveTo(t.map(QPointF(0, -0.5 * s)));
    m_stem.lineTo(t.map(QPointF(0, -s)));
}

bool RotationHandle::contains(const QPointF& point) const
{
    const double s = side();
    const QTransform t = QTransform().translate(m_centre.x(), m_centre.y()).rotate(m_angle);
    // In the handle's own axes, before turning: a side of 25 gives a square from -35.5 to -10.5
    // above the centre.
    return t.map(QPolygonF(QRectF(-0.5 * s, -1.5 * s + 2, s, s))).containsPoint(point, Qt::OddEvenFill);
}

QRect RotationHandle::region() const
{
    const double s = side();
    const QTransform t = QTransform().translate(m_centre.x(), m_centre.y()).rotate(m_angle);
    const QRectF centre(m_centre.x() - s / 2, m_centre.y() - s / 2, s, s);
    return centre.united(t.mapRect(QRectF(-0.5 * s, -1.5 * s + 2, s, s))).toAlignedRect();
}

void RotationHandle::paint(QPainter* painter, const QPalette& palette) const
{
    painter->save();
    painter->setBrush(palette.color(QPalette::Current, QPalette::Button));
    QPen line(palette.color(QPalette::Current, QPalette::Text), 2);
    // Keeps the line two pixels wide at any zoom, as the width of 0 does for the rings and the
    // knob.
    line.setCosmetic(true);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(line);
    painter->drawPath(m_centreCross);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawPath(m_stem);
    QPen hairline(Qt::black, 0);
    painter->setPen(hairline);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_centreCircles);
    painter->setBrush(palette.color(QPalette::Current, QPalette::Button));
    painter->drawPath(m_knob);
    painter->restore();
}
