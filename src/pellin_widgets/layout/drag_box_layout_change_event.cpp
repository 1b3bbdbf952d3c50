/*
 * Gives the event a type number that Qt hands out on the first call and later calls reuse.
 */
#include "pellin_widgets/layout/drag_box_layout_change_event.h"

DragBoxLayoutChangeEvent::DragBoxLayoutChangeEvent(bool finished)
    : QEvent(type())
    , m_finished(finished)
{
}

QEvent::Type DragBoxLayoutChangeEvent::type()
{
    static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
}
