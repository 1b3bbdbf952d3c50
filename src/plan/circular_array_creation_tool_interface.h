#pragma once

// The gestures of a circular fixture array: following the pointer sets the
// radius, as many fixtures as fit round the ring and the turning direction
// (anticlockwise when the pointer is left of the centre); the ring itself,
// within a tolerance of view pixels, resizes the radius.

#include "plan/array_creation_tool_interface.h"

class CircularArrayCreationToolInterface : public ArrayCreationToolInterface
{
    Q_OBJECT

public:
    explicit CircularArrayCreationToolInterface(const Parts& parts, QObject* parent = nullptr);

    void updateGeometry() override;
    int edgesAt(const QPointF& point) const override;
    bool contains(const QPointF& point) const override;
    void follow(const QPointF& point) override;
    void resizeTo(const QPointF& point) override;
    void showResizeMarker(const QPointF& point, int edges) override;
    QPointF cellPoint(const QPoint& cells) const override;

private:
    double tolerance() const;
    double distanceSquared(const QPointF& point) const;

    double m_ringTolerance = 10.0;
};
