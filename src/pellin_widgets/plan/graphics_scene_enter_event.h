#pragma once

// Sent by a plan view to its scene when the pointer enters the view, or when a
// view under the pointer is given the scene.

#include <QEvent>
#include <QPointF>

class QGraphicsView;

class GraphicsSceneEnterEvent : public QEvent
{
public:
    GraphicsSceneEnterEvent(QGraphicsView* view, const QPointF& scenePos)
        : QEvent(type())
        , view(view)
        , scenePos(scenePos)
    {
    }

    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }

    QGraphicsView* view;
    QPointF scenePos; // the pointer, in scene coordinates
};
