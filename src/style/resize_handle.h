#pragma once

// A resize cursor drawn on the plan at a point and an angle, the same size
// on screen at every zoom: its owner (a plan tool) positions it, keeps the
// painter's level of detail current, paints it and hit-tests its bounds.

#include <QPixmap>
#include <QPointF>
#include <QRectF>

#include <cstdint>

class QPainter;

class ResizeHandle
{
public:
    ResizeHandle();

    void paint(QPainter* painter) const;
    // Not rotated; computed from the position whether shown or not.
    QRectF boundingRect() const;

    // 0 hidden, 1 shown.
    std::uint8_t state = 0;
    QPointF pos;
    double angle = 0;
    double lod = 1;
    int size = 24;
    QPixmap pixmap;
};
