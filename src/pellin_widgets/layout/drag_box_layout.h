#pragma once

// A box layout whose draggable widgets the user reorders with the mouse: the
// pressed widget follows the pointer along the layout's direction, and as soon
// as its edge passes a neighbour's centre it takes that neighbour's place.
// Drag stop items divide the layout into groups a widget cannot leave, and no
// widget leaves the parent widget. Widgets added the ordinary way are laid out
// but cannot be dragged.

#include <QBoxLayout>
#include <QPoint>
#include <QPointer>

#include <map>

class DraggableWidgetItem;
class QMouseEvent;

class DragBoxLayout : public QBoxLayout
{
    Q_OBJECT

public:
    enum Option { RaiseDraggedWidget = 1 };

    explicit DragBoxLayout(QBoxLayout::Direction direction, QWidget* parent = nullptr);

    void addDraggableWidget(QWidget* widget);
    void insertDraggableWidget(int index, QWidget* widget);
    void setOption(Option option, bool on);
    bool testOption(Option option) const { return (m_options & option) != 0; }

    // Re-evaluates an active drag at the cursor's current position (after the
    // content scrolled under a still pointer, say).
    void updateDrag();
    bool isDragActive() const { return m_dragActive; }

    void setGeometry(const QRect& rect) override;
    QLayoutItem* takeAt(int index) override;

signals:
    void dragStarted();
    void itemDropped(QWidget* widget);
    void dragEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isVertical() const;
    int along(const QPoint& point) const;
    void startDrag(QWidget* widget, const QMouseEvent* event);
    void dragTo(const QPoint& position);
    bool moveDraggedItem(int index, int pointer, int press, int last, int start, int end);
    void endDrag(const QMouseEvent* event);
    int draggedIndex() const;

    int m_options = RaiseDraggedWidget;
    // Centre of each item along the layout direction -> its index.
    std::map<int, int> m_centres;
    DraggableWidgetItem* m_draggedItem = nullptr;
    bool m_dragActive = false;
    QPoint m_pressOffset;
    QPoint m_pressPoint;
    QPoint m_lastPoint;
};
