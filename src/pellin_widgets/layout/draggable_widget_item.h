#pragma once

// The layout item of a widget that a drag box layout lets the user drag. It
// remembers the slot the layout gave it; while dragged the widget is shown
// displaced from that slot, and keeps its place on the screen when the slot
// moves under it.

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWidgetItem>

#include <limits>

class DraggableWidgetItem : public QWidgetItem
{
public:
    explicit DraggableWidgetItem(QWidget* widget);

    void setGeometry(const QRect& rect) override;
    // The slot, not where the dragged widget is shown.
    QRect geometry() const override { return m_slot; }

    QPoint dragOffset() const { return m_dragOffset; }
    void setDragOffset(const QPoint& offset) { m_dragOffset = offset; }
    int dragMinimum() const { return m_dragMinimum; }
    int dragMaximum() const { return m_dragMaximum; }
    void setDragRange(int minimum, int maximum)
    {
        m_dragMinimum = minimum;
        m_dragMaximum = maximum;
    }
    void setDragMaximum(int maximum) { m_dragMaximum = maximum; }
    // The widget, or null once its destruction has begun.
    QWidget* liveWidget() const { return m_guard.data(); }

private:
    QRect m_slot;
    QPoint m_dragOffset;
    int m_dragMinimum = std::numeric_limits<int>::min();
    int m_dragMaximum = std::numeric_limits<int>::max();
    QPointer<QWidget> m_guard;
};
