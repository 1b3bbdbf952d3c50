#pragma once

// The pointer interaction of a schedule view: hover tracking (the item, item
// edge and guide under the pointer and the cursor that goes with them),
// presses that change the selection, and the drag gestures that draw a new
// range, move an occurrence, drag one of its edges or drag a guide. While a
// gesture runs, positions snap to the edges of other occurrences and to a
// time step that follows the zoom; when it ends the result goes to the
// virtual hooks, which the application's handlers turn into edits. Plain
// positions and Qt Gui events only: the view forwards its widget events.

#include "scheduling/views/click_counter.h"
#include "scheduling/views/drag_range_tracker.h"
#include "scheduling/views/position_quantisation.h"

#include <QDateTime>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>

class QMouseEvent;
class QWheelEvent;

namespace Scheduling {
struct EventInstance;
class SelectionHandler;
class ViewCoordinateMapper;
class ViewTransform;
}

namespace Scheduling::Views {
class GuideGeometry;
class Item;
class ItemGeometry;
}

namespace Scheduling::Mouse {

// The occurrence edge a position snapped to.
struct SnapTarget
{
    enum Edge { Start = 0, End = 1 };

    QPoint position; // a cell
    int edge = Start;
    Views::Item* item = nullptr;
};

} // namespace Scheduling::Mouse

namespace Scheduling {

class MouseHandler
{
public:
    enum State {
        Idle = 0,
        CreatePending = 1,
        Creating = 2,
        MovePending = 3,
        Moving = 4,
        ResizePending = 5,
        Resizing = 6,
        GuidePending = 7,
        GuideDragging = 8,
        // Subclasses use states above GuideDragging; from this one on a press
        // is offered to the click hook like one in Idle, whatever the buttons.
        FirstFreeState = 128,
    };
    enum EdgeZone { NoEdge = 0, TopEdge = 1, LeftEdge = 2, BottomEdge = 4, RightEdge = 8 };
    enum SnapFlag { SnapToStarts = 1, SnapToEnds = 2, SkipHovered = 4, SkipPressTarget = 8 };

    // Pixels within which an item edge is hovered.
    static constexpr int itemEdgeMargin = 10;
    static constexpr int guideMargin = 10;
    // A double-click event this soon after its press is the press's echo.
    static constexpr std::int64_t doubleClickEchoMicroseconds = 51000;

    MouseHandler();
    // With the clock of the click counting (microseconds), for tests.
    explicit MouseHandler(Mouse::ClickCounter::Clock clock);
    virtual ~MouseHandler();
    MouseHandler(const MouseHandler&) = delete;
    MouseHandler& operator=(const MouseHandler&) = delete;

    bool mousePressEvent(const QMouseEvent& event);
    bool mouseMoveEvent(const QMouseEvent& event);
    bool mouseReleaseEvent(const QMouseEvent& event);
    bool mouseDoubleClickEvent(const QMouseEvent& event);
    void leaveEvent();
    void wheelEvent(const QWheelEvent& event);

    int cursorShape() const { return m_cursorShape; }
    bool hasDragRanges() const { return m_tracker.hasRanges(); }
    // Ends any gesture and forgets what is hovered (without touching the
    // items, which may be gone already).
    void cancel();
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    void setSnapToItems(bool snap) { m_snapToItems = snap; }
    int state() const { return m_state; }
    int clickCount() const { return m_clickCounter.clickCount(); }

    void setViewTransform(std::shared_ptr<const ViewTransform> transform);
    void setCoordinateMapper(const ViewCoordinateMapper* mapper);
    void setGrid(QSize grid);
    void setItemGeometry(std::shared_ptr<const Views::ItemGeometry> geometry) { m_itemGeometry = std::move(geometry); }
    void setGuideGeometry(std::shared_ptr<const Views::GuideGeometry> geometry) { m_guideGeometry = std::move(geometry); }
    void setSelectionHandler(std::shared_ptr<SelectionHandler> handler) { m_selection = std::move(handler); }

    QPoint cellAt(QPoint position) const;
    QDateTime dateTimeAt(QPoint cell) const;
    Views::Item* anyItemAt(QPoint position) const;
    Views::Item* itemAt(QPoint position) const;

    const Mouse::DragRangeTracker& dragRangeTracker() const { return m_tracker; }
    const Mouse::PositionQuantisation& quantisation() const { return m_quantisation; }
    Views::Item* hoveredItem() const { return m_hoveredItem; }
    int hoverZone() const { return m_hoverZone; }
    std::optional<int> hoveredGuide() const { return m_hoveredGuide; }

protected:
    virtual void createRange(const QDateTime& start, const QDateTime& end) = 0;
    virtual void moveInstance(const EventInstance& occurrence, const QDateTime& start) = 0;
    virtual void setInstanceStart(const EventInstance& occurrence, const QDateTime& start, Views::Item* item) = 0;
    virtual void setInstanceEnd(const EventInstance& occurrence, const QDateTime& end, Views::Item* item) = 0;
    // Offered every press in Idle (and in states from FirstFreeState on)
    // before the built-in handling; true consumes the press.
    virtual bool handleClick(const QMouseEvent& event, int clickCount);
    // Moves and releases in the subclasses' own states.
    virtual bool handleMove(const QMouseEvent& event);
    virtual bool handleRelease(const QMouseEvent& event);

    void setState(int state) { m_state = state; }

private:
    // Cells in the order of lines, then positions.
    int timeOf(QPoint cell) const;
    int lineOf(QPoint cell) const;
    QPoint cellOf(int line, int time) const;
    long long linear(QPoint cell) const;
    long long distance(QPoint a, QPoint b) const { return std::llabs(linear(a) - linear(b)); }
    bool before(QPoint a, QPoint b) const { return linear(a) < linear(b); }
    int positionsPerLine() const;
    int lineCount() const;
    int timeStep() const;
    QPoint stepped(QPoint cell, int steps) const;

    QPointF logicalAt(QPoint position) const;
    QPoint clamped(QPoint cell) const;
    QPoint quantised(QPoint cell, Mouse::PositionQuantisation::Rounding rounding) const;
    QPoint keepOrQuantise(QPoint cell, QPoint anchor) const;
    std::optional<Mouse::SnapTarget> snapToItems(QPoint cell, int flags) const;

    void trackHover(QPoint position);
    void hoverItemAt(QPoint position);
    void setItemHovered(Views::Item* item, bool hovered) const;
    int edgeZone(QPoint position) const;
    bool guideStillInteractive();
    void dropHoveredGuide();

    void beginMove(QPoint position, Views::Item* item);
    void beginCreation(QPoint position);
    std::pair<QPoint, QPoint> createRangeAt(QPoint position) const;
    void updateMove(QPoint position);
    void updateEdge(QPoint position);
    void updateGuide(QPoint position);
    void finishCreation(QPoint position);
    void finishMove(QPoint position);
    void finishEdge(QPoint position);
    void refreshQuantisation(const QMouseEvent& event);

    int m_state = Idle;
    bool m_editable = true;
    bool m_snapToItems = true;
    Mouse::ClickCounter::Clock m_clock;
    Mouse::ClickCounter m_clickCounter;
    std::int64_t m_lastPressTime = 0;
    int m_pressedButton = 0;
    QPointF m_pressPosition;
    QPoint m_pressCell;
    bool m_snappingSuspended = false;
    std::optional<Mouse::SnapTarget> m_pressSnapTarget;
    int m_cursorShape = 0;
    Mouse::DragRangeTracker m_tracker;
    Mouse::PositionQuantisation m_quantisation;
    Views::Item* m_hoveredItem = nullptr;
    int m_hoverZone = NoEdge;
    std::optional<int> m_hoveredGuide;
    const ViewCoordinateMapper* m_mapper = nullptr;
    QSize m_grid{1, 1};
    std::shared_ptr<const Views::ItemGeometry> m_itemGeometry;
    std::shared_ptr<const Views::GuideGeometry> m_guideGeometry;
    std::shared_ptr<SelectionHandler> m_selection;
    std::shared_ptr<const ViewTransform> m_transform;
};

} // namespace Scheduling
