#pragma once

// Tells a widget of a drag box layout that its drag began (finished false) or
// ended (finished true), so that it can draw itself as being dragged.

#include <QEvent>

class DragBoxLayoutChangeEvent : public QEvent
{
public:
    explicit DragBoxLayoutChangeEvent(bool finished);

    // Registered once, on first use.
    static QEvent::Type type();

    bool finished() const { return m_finished; }

private:
    bool m_finished;
};
