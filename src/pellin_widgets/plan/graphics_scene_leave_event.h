#pragma once

// Sent by a plan view to its scene when the pointer leaves the view, or when a
// view under the pointer drops the scene.

#include <QEvent>

class QGraphicsView;

class GraphicsSceneLeaveEvent : public QEvent
{
public:
    explicit GraphicsSceneLeaveEvent(QGraphicsView* view)
        : QEvent(type())
        , view(view)
    {
    }

    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }

    QGraphicsView* view;
};
