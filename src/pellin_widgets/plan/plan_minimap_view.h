#pragma once

// The overview inside a plan's minimap: the whole scene, fitted, with a red
// outline of the area the main view shows. A click or a drag re-centres the
// main view; Control+wheel zooms it by whole steps.

#include <QGraphicsView>
#include <QRectF>

class PlanTransformController;

class PlanMinimapView : public QGraphicsView
{
public:
    explicit PlanMinimapView(QWidget* parent = nullptr);

    void setTransformController(PlanTransformController* controller) { m_controller = controller; }
    PlanTransformController* getTransformController() const { return m_controller; }

    void setScene(QGraphicsScene* scene);
    // Clipped to the scene rectangle; ignored without a scene.
    void setViewportRect(const QRectF& rect);
    const QRectF& getViewportRect() const { return m_viewportRect; }

    // The scene's longer side at 200 pixels, the other in proportion; (0, 0)
    // without a scene or for an empty scene rectangle.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void centreAt(const QPointF& viewportPos);

    PlanTransformController* m_controller = nullptr;
    QRectF m_viewportRect{0, 0, 0, 0};
    QMetaObject::Connection m_sceneRectConnection;
};
