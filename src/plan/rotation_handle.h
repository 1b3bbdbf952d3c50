#pragma once

// The knob above a fixture array by which the user turns it: centre rings
// and a cross on the array's position, a stem and a round knob above, all
// turned with the array and the same size on screen at every zoom.

#include <QPainterPath>
#include <QPointF>
#include <QRect>

class QPainter;
class QPalette;

class RotationHandle
{
public:
    RotationHandle();

    // Each rebuilds the paths.
    void moveTo(const QPointF& centre);
    void setAngle(double angle);
    void setViewScale(double scale);

    QPointF centre() const { return m_centre; }
    double angle() const { return m_angle; }
    double viewScale() const { return m_viewScale; }
    // The grab square above the centre.
    bool contains(const QPointF& point) const;
    // The plan region the handle covers, in whole units.
    QRect region() const;
    void paint(QPainter* painter, const QPalette& palette) const;

    const QPainterPath& knob() const { return m_knob; }

private:
    void rebuild();
    double side() const;

    QPointF m_centre;
    double m_angle = 0;
    int m_size = 25;
    double m_viewScale = 1.0;
    QPainterPath m_centreCircles;
    QPainterPath m_centreCross;
    QPainterPath m_knob;
    QPainterPath m_stem;
};
