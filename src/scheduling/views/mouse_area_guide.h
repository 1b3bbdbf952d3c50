#pragma once

// A straight line across a schedule view, horizontal (orientation 1, its
// position a y) or vertical (otherwise, its position an x), in whole content
// pixels, that the user can hover, select and drag. Its state bits have the
// values of the widget style's state flags, so a renderer hands them to a
// style option as they are.

#include <QObject>

class MouseAreaGuide : public QObject
{
    Q_OBJECT

public:
    enum StateFlag {
        StateEnabled = 0x1,      // QStyle::State_Enabled
        StateMouseOver = 0x2000, // QStyle::State_MouseOver: hovered
        StateSelected = 0x8000,  // QStyle::State_Selected
        StateEditing = 0x400000, // QStyle::State_Editing: being dragged
    };

    MouseAreaGuide(int position, int orientation, QObject* parent = nullptr);

    int position() const { return m_position; }
    void setPosition(int position);
    int orientation() const { return m_orientation; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    int state() const { return m_state; }

    bool isStateEnabled() const { return m_state & StateEnabled; }
    void setStateEnabled(bool enabled);
    // Hover, selection and dragging are refused while the guide is not interactive.
    bool isHovered() const { return m_state & StateMouseOver; }
    void setHovered(bool hovered);
    bool isSelected() const { return m_state & StateSelected; }
    void setSelected(bool selected);
    bool isDragging() const { return m_state & StateEditing; }
    void setDragging(bool dragging);
    bool isInteractive() const { return m_interactive; }
    // Either way clears hover, selection and dragging.
    void setInteractive(bool interactive);

    // -1 while the guide is in no cache.
    int id() const { return m_id; }

signals:
    void positionChanged(int from, int to);
    void draggingChanged(bool isDragging);
    void visibilityChanged(bool visible);
    void stateChanged();

private:
    friend class MouseAreaGuideCache;

    bool setStateBit(int bit, bool on);

    bool m_visible = true;
    int m_position = 0;
    int m_orientation = 0;
    int m_state = StateEnabled;
    bool m_interactive = true;
    int m_id = -1;
};
