#pragma once

// Asks a plan view to zoom to a scene rectangle (for example to show one item);
// a view not laid out yet keeps the request until it is.

#include <QEvent>
#include <QRectF>

class FitInViewRequestEvent : public QEvent
{
public:
    explicit FitInViewRequestEvent(const QRectF& rect)
        : QEvent(type())
        , rect(rect)
    {
    }

    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }

    QRectF rect; // in scene coordinates
};
