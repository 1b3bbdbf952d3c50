#pragma once

// Two small labels beside a rectangular fixture array: its first corner in
// the parent space's coordinates and the user's length unit, and its size in
// columns and rows ("4×3"). They turn with the array to stay outside it, and
// stand on the plan only while they are shown.

#include "plan/geometry/fixture_array.h"

#include <QRectF>

#include <memory>

class ArrayCreationToolPropertyModel;
class PlanToolTip;
class QGraphicsScene;
class VeskoLengthStrategy;

class ArrayMeasurementLabels
{
public:
    // The lengths are shown in the project's unit while it lives.
    ArrayMeasurementLabels(std::weak_ptr<VeskoLengthStrategy> lengths, ArrayCreationToolPropertyModel& model,
                           QGraphicsScene& scene);
    ~ArrayMeasurementLabels();

    void onValueChanged(unsigned propertyId, const QVariant& value);
    void onValuesChanged(const PropertyChangeMap& values);
    // The labels at the array's unturned bounds, turned with the array.
    void place(const QRectF& bounds);
    void setVisible(bool visible);
    bool isVisible() const;
    QRectF sceneRect() const;

    void setPositionText(const QPointF& localPoint);
    void setSizeText(int columns, int rows);
    PlanToolTip& positionLabel() { return *m_position; }
    PlanToolTip& sizeLabel() { return *m_size; }

private:
    std::weak_ptr<VeskoLengthStrategy> m_lengths;
    ArrayCreationToolPropertyModel& m_model;
    QGraphicsScene& m_scene;
    std::unique_ptr<PlanToolTip> m_position;
    std::unique_ptr<PlanToolTip> m_size;
};
