/*
 * Stores a guide's position, visibility and state bits, and emits signals only for real changes,
 * once the new value is in place. Hover, selection and dragging share one bit setter, whose result
 * tells whether anything changed.
 */
#include "scheduling/views/mouse_area_guide.h"

MouseAreaGuide::MouseAreaGuide(int position, int orientation, QObject* parent)
    : QObject(parent), m_position(position), m_orientation(orientation)
{
}

void MouseAreaGuide::setPosition(int position)
{
    if (position == m_position)
        return;
    const int from = m_position;
    m_position = position;
    emit positionChanged(from, position);
}

void MouseAreaGuide::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibilityChanged(visible);
}

bool MouseAreaGuide::setStateBit(int bit, bool on)
{
    const int state = on ? (m_state | bit) : (m_state & ~bit);
    if (state == m_state)
        return false;
    m_state = state;
    emit stateChanged();
    return true;
}

void MouseAreaGuide::setStateEnabled(bool enabled)
{
    setStateBit(StateEnabled, enabled);
}

void MouseAreaGuide::setHovered(bool hovered)
{
    if (m_interactive)
        setStateBit(StateMouseOver, hovered);
}

void MouseAreaGuide::setSelected(bool selected)
{
    if (m_interactive)
        setStateBit(StateSelected, selected);
}

void MouseAreaGuide::setDragging(bool dragging)
{
    // The bit setter runs first, so stateChanged precedes draggingChanged, the same order as in
    // setInteractive.
    if (m_interactive && setStateBit(StateEditing, dragging))
        emit draggingChanged(dragging);
}

void MouseAreaGuide::setInteractive(bool interactive)
{
    if (interactive == m_interactive)
        return;
    m_interactive = interactive;
    // Read before the bits are cleared, or the end of a running drag would go unannounced.
    const bool wasDragging = isDragging();
    const int state = m_state & ~(StateMouseOver | StateSelected | StateEditing);
    // The interactive flag has no signal of its own: with none of the three bits set, the change
    // passes silently.
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
    if (wasDragging)
        emit draggingChanged(false);
}
