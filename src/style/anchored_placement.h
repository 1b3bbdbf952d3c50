#pragma once

// Where a box goes against a target rectangle: a point of the box (its
// anchors) on a point of the target (the target's anchors), each anchor pair
// packed as horizontal in bits 0-7 and vertical in bits 8-15 with Start 0,
// Centre 1 and End 2 (any other value acts as Start). A box that would leave
// the bounds slides back along an edge it sits against, or flips to the other
// side of the target; the result is not tested again.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace AnchoredPlacement {

enum Anchor : int { Start = 0, Centre = 1, End = 2 };

constexpr int anchors(int horizontal, int vertical)
{
    return (horizontal & 0xFF) | (vertical & 0xFF) << 8;
}

} // namespace AnchoredPlacement

// The box's top left in the coordinates of the bounds (0, 0, width, height).
QPointF placeAnchored(QSizeF size, int boxAnchors, QRectF target, int targetAnchors, QSizeF bounds);
