#pragma once

// Sent by a plan view to its scene after it scrolled itself because a drag
// neared its edge; scenes that move items with the pointer follow it.

#include <QEvent>
#include <QPointF>

class ViewAutoScrollEvent : public QEvent
{
public:
    explicit ViewAutoScrollEvent(const QPointF& delta)
        : QEvent(type())
        , delta(delta)
    {
    }

    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }

    QPointF delta; // how far the view scrolled, in scene coordinates
};
