#pragma once

// One bar of a schedule view: an occurrence, or the part of it that falls in
// one column (column views) or week row (grid views). The item cache owns the
// items and gives each its overlap slot; the renderer, the item geometry, the
// selection and the mouse handling read and flag them.

#include <QDateTime>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

namespace Scheduling {
struct EventInstance;
}

namespace Scheduling::Views {

enum SegmentKind {
    WholeSegment = 0,       // the whole occurrence, within one line
    FullLineSegment = 1,    // the whole occurrence, filling its line from 00:00 to 00:00
    FirstSegment = 2,       // the first part of a cut occurrence
    MiddleSegment = 3,
    LastSegment = 4,
};

// On which side a segment runs on into the next line.
bool continuesLeft(int segmentKind, int orientation);
bool continuesRight(int segmentKind, int orientation);
bool continuesUp(int segmentKind, int orientation);
bool continuesDown(int segmentKind, int orientation);

class Item
{
public:
    virtual ~Item() = default;

    // The cells the item covers: along x for orientation 1, along y otherwise.
    virtual QRect cellRect(int orientation) const;

    int startPosition(int orientation) const { return orientation == Qt::Horizontal ? start.x() : start.y(); }
    // The exclusive end along the orientation.
    int endPosition(int orientation) const { return startPosition(orientation) + length; }
    // The occurrence's start and length in seconds; null and 0 without one.
    QDateTime startDateTime() const;
    std::int64_t duration() const;
    bool hasParts() const { return !parts.empty(); }
    // Whether the occurrence starts (ends) in this item.
    bool hasStartEdge() const;
    bool hasEndEdge() const;
    bool intersects(const Item& other, int orientation) const;
    bool contains(QPoint cell, int orientation) const;

    QPoint start;
    int length = 0;
    // Owned by the schedule model's occurrence set.
    const EventInstance* instance = nullptr;
    // The other items of the same occurrence; not owned.
    std::vector<Item*> parts;

    // The item's state, handed to the renderer as a whole.
    bool interactive = true;
    bool selected = false;
    bool hovered = false;
    int overlapSlot = 0;
    int segmentKind = WholeSegment;
    int eventId = -1;
};

} // namespace Scheduling::Views
