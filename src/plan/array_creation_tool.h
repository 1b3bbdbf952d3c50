#pragma once

// The plan mode in which the user paints a fixture array. The tool holds no
// array data of its own: every value lives in the array tool's property
// model, which the property panel edits at the same time. The tool wires the
// rectangular and circular gesture interfaces, the painter and the
// measurement labels, and the undo framework that gives it a stack of its
// own while its mode runs and finally creates the fixtures on the project's
// stack. It is the plan's active tool while an array is laid out and until
// the click that ends it: the plan hands it its pointer and foreground then.

#include "plan/geometry/fixture_array.h"
#include "plan/plan_edit_services.h"
#include "plan/plan_key_cursor.h"
#include "plan/plan_tool.h"
#include "plan/rotation_handle.h"
#include "style/resize_handle.h"

#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>
#include <QVariant>

#include <memory>

class AbstractPropertyModel;
class ArrayCreationToolInterface;
class ArrayCreationToolPainter;
class ArrayCreationToolPropertyModel;
class ArrayCreationToolUndoFramework;
class ArrayMeasurementLabels;
class CircularArrayCreationToolInterface;
class FixturePainter;
class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QPainter;
class QPalette;
class RectangularArrayCreationToolInterface;
class VeskoLengthStrategy;

class ArrayCreationTool : public QObject, public PlanTool
{
    Q_OBJECT

public:
    // The plan's scene shows the labels and takes the repaints; the fixture
    // painter's preview stands in for the pointer beside the array.
    // The lengths of the labels are shown in the project's unit while it lives.
    ArrayCreationTool(const PlanEditServices& services, std::weak_ptr<VeskoLengthStrategy> lengths,
                      ArrayCreationToolPropertyModel& model, QGraphicsScene& scene, FixturePainter* fixturePainter);
    ~ArrayCreationTool() override;

    // The value rules of the array's properties.
    static bool isValidValue(const AbstractPropertyModel& model, unsigned propertyId, const QVariant& value);
    static bool isValidDirection(const AbstractPropertyModel& model, const QVariant& value);

    // The user starts an array in the space from the fixture painter: the
    // fixture selection is cleared, the array painter mode is asked for and
    // the array starts.
    void begin(int spaceId);
    // After the array painter ended, the next click on the plan hands it
    // back to placing single fixtures.
    void completePainting();
    // Starts an array in the space; at the fixture painter's preview, when
    // it shows one, the array then follows the pointer until it is let go.
    void start(int spaceId);
    void setShape(int shape);

    void mousePressEvent(QGraphicsSceneMouseEvent* event);
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event);
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event);
    void leaveEvent();
    void setViewScale(double scale);
    void paint(QPainter* painter, const QPalette& palette);

    // PlanTool, over the operations above. While the array is laid out it
    // takes every press (the left one goes to the gesture), the moves and
    // the left release, and draws the array over the plan; once the painter
    // ends, a press completes it and the moves steer the fixture painter's
    // preview. It sets the pointer's look itself as it goes.
    bool press(QGraphicsSceneMouseEvent* event) override;
    bool move(QGraphicsSceneMouseEvent* event) override;
    bool release(QGraphicsSceneMouseEvent* event) override;
    void paintOver(QPainter* painter, const QRectF& exposed) override;
    void leave() override;
    // The keys' way: while the array follows, each arrow adds (or takes
    // back) a column or a row on that side and Return sets the array as a
    // release does; then the arrows move it by the plan cursor's steps and
    // Return commits it as a click beside it does. Once the painter has
    // ended, an arrow or Return hands back to placing single fixtures.
    bool key(QKeyEvent* event) override;
    // Return in one of the array's fields with nothing typed there: the
    // array as it stands is set and committed, as Return on the plan does.
    // False while no array is laid out (or a drag of it is under way).
    bool commitByKey();
    std::optional<QCursor> toolCursor() const override { return std::nullopt; }

    ArrayCreationToolInterface* currentInterface() const { return m_current; }
    RectangularArrayCreationToolInterface& rectangularInterface() { return *m_rectangular; }
    CircularArrayCreationToolInterface& circularInterface() { return *m_circular; }
    ArrayCreationToolUndoFramework& undoFramework() { return *m_undo; }
    ArrayCreationToolPainter& painter() { return *m_painter; }
    ArrayMeasurementLabels& labels() { return *m_labels; }
    RotationHandle& rotationHandle() { return m_handle; }
    ResizeHandle& resizeMarker() { return m_marker; }

private:
    void connectStates(VeskoStateMachine& machine);
    void updateCursor();
    void onRegionChanged(const QRect& region);
    void moveByKeys(const QPointF& direction);

    PlanEditServices m_services;
    ArrayCreationToolPropertyModel& m_model;
    QGraphicsScene& m_scene;
    FixturePainter* m_fixturePainter;
    std::unique_ptr<ArrayCreationToolUndoFramework> m_undo;
    std::unique_ptr<RectangularArrayCreationToolInterface> m_rectangular;
    std::unique_ptr<CircularArrayCreationToolInterface> m_circular;
    ResizeHandle m_marker;
    QPainterPath m_outline;
    RotationHandle m_handle;
    std::unique_ptr<ArrayMeasurementLabels> m_labels;
    QRectF m_lastLabelsRect;
    ArrayCreationToolInterface* m_current = nullptr;
    std::unique_ptr<ArrayCreationToolPainter> m_painter;
    // The array painter has ended: the next press hands back to placing.
    bool m_ending = false;
    // The columns and rows the keys have grown the following array by.
    QPoint m_keyCells;
    PlanKeyCursor m_keyCursor;
};
