#pragma once

// The cells a pointer gesture would cover while the user draws a new range,
// moves an occurrence or drags one of its edges: the two anchor cells, the
// dragged item and one cell range per line the span crosses. Spans run in
// reading order along the time orientation: down a column and on at the top
// of the next (orientation 2), or across a row and on at the left of the
// next (orientation 1). It also switches the dragged item's interactive flag
// so that the item is not picked under its own moved image.

#include <QPoint>
#include <QSize>

#include <utility>
#include <vector>

namespace Scheduling {
class ViewCoordinateMapper;
}

namespace Scheduling::Views {
class Item;
}

namespace Scheduling::Mouse {

struct CellRange
{
    QPoint first; // both cells included
    QPoint last;

    bool operator==(const CellRange&) const = default;
};

class DragRangeTracker
{
public:
    void setGrid(QSize grid, int orientation);
    void setCoordinateMapper(const ViewCoordinateMapper* mapper) { m_mapper = mapper; }

    // Ends a gesture: the dragged item is interactive again and forgotten.
    void reset();
    // Starts a creation gesture over the span from a to b.
    void beginRange(QPoint a, QPoint b);
    void setRange(QPoint a, QPoint b);
    void setItemInteractive(bool interactive);
    // Starts a move or edge drag of the item; the ranges exist but are not
    // shown until the pointer moves.
    void startItemDrag(Views::Item* item);
    void setItemAnchors(Views::Item* item);
    // The occurrence's start cell and exclusive end cell.
    std::pair<QPoint, QPoint> itemCells(const Views::Item* item) const;
    bool isCreating() const { return m_item == nullptr; }

    // The first cell of the first range, and the exclusive end after the last.
    QPoint rangeStart() const;
    QPoint rangeEnd() const;
    QPoint clampStart(QPoint p) const;
    QPoint clampEnd(QPoint p) const;
    // One step of wrapping across a line's end.
    QPoint wrapCell(QPoint p) const;
    void moveStartTo(QPoint p);
    void moveEndTo(QPoint p);
    void moveBy(QPoint delta);
    // Appends the ranges of the span between two cells, in either order.
    void appendRanges(QPoint a, QPoint b);

    const std::vector<CellRange>& ranges() const { return m_ranges; }
    bool hasRanges() const { return m_hasRanges; }
    bool isAccepted() const { return m_accepted; }
    QPoint anchorStart() const { return m_anchorStart; }
    QPoint anchorEnd() const { return m_anchorEnd; }
    Views::Item* draggedItem() const { return m_item; }
    QSize grid() const { return m_grid; }
    int orientation() const { return m_orientation; }

private:
    // Cells along a line: the grid height in orientation 2, its width in 1.
    int lineLength() const;
    void setDraggedInteractive(Views::Item* item, bool interactive) const;
    void replaceRanges(QPoint a, QPoint b);

    QPoint m_anchorStart;
    QPoint m_anchorEnd;
    Views::Item* m_item = nullptr;
    QSize m_grid{-1, -1};
    int m_orientation = Qt::Vertical;
    const ViewCoordinateMapper* m_mapper = nullptr;
    bool m_hasRanges = false;
    bool m_accepted = true;
    std::vector<CellRange> m_ranges;
};

} // namespace Scheduling::Mouse
