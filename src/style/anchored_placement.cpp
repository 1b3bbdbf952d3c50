/*
 * Solves each axis on its own as a proposed place and an overflow, then looks at both together
 * only to choose between sliding and flipping.
 */
#include "style/anchored_placement.h"

namespace {

using AnchoredPlacement::Centre;
using AnchoredPlacement::End;
using AnchoredPlacement::Start;

// Example: 0x0201 gives Centre (1) horizontally and End (2) vertically.
int anchorOf(int packed, bool vertical)
{
    const int anchor = vertical ? (packed >> 8) & 0xFF : packed & 0xFF;
    return anchor == Centre || anchor == End ? anchor : Start;
}

double pointAt(double start, double length, int anchor)
{
    return anchor == End ? start + length : anchor == Centre ? start + length / 2 : start;
}

double offsetBy(double length, int anchor)
{
    return anchor == End ? -length : anchor == Centre ? -length / 2 : 0.0;
}

struct Axis
{
    double targetStart;
    double targetLength;
    double boxLength;
    double boundsLength;
    int boxAnchor;
    int targetAnchor;

    double proposed() const { return pointAt(targetStart, targetLength, targetAnchor) + offsetBy(boxLength, boxAnchor); }
    // Negative before the start, positive past the end, so subtracting it brings the box back: p
    // 90, box 30 and bounds 100 give 20, and the box slides to 70.
    double overflow(double p) const
    {
        if (p < 0)
            return p;
        const double beyond = p + boxLength - boundsLength;
        return beyond > 0 ? beyond : 0.0;
    }
    // The two anchors trade places: a box of 15 below a target at 50 to 70 was proposed at 70 and
    // flips to 50 - 15 = 35.
    double flipped() const { return pointAt(targetStart, targetLength, boxAnchor) + offsetBy(boxLength, targetAnchor); }
    // The box sits directly on one side of the target along the other axis.
    bool besideAlong() const
    {
        return (boxAnchor == Start && targetAnchor == End) || (boxAnchor == End && targetAnchor == Start);
    }
};

} // namespace

QPointF placeAnchored(QSizeF size, int boxAnchors, QRectF target, int targetAnchors, QSizeF bounds)
{
    const Axis x{target.x(), target.width(), size.width(), bounds.width(), anchorOf(boxAnchors, false),
                 anchorOf(targetAnchors, false)};
    const Axis y{target.y(), target.height(), size.height(), bounds.height(), anchorOf(boxAnchors, true),
                 anchorOf(targetAnchors, true)};
    double px = x.proposed();
    double py = y.proposed();
    const double ox = x.overflow(px);
    const double oy = y.overflow(py);
    // The horizontal axis slides when the box is above or below the target;
    // the vertical one when it is left or right of it.
    const bool slideX = ox != 0 && y.besideAlong();
    // Both can slide only when the box touches the target at a corner; then x slides and y flips,
    // as sliding both would push the box over the target.
    bool slideY = oy != 0 && x.besideAlong();
    if (ox != 0 && oy != 0 && slideX && slideY)
        slideY = false;
    if (ox != 0)
        px = slideX ? px - ox : x.flipped();
    if (oy != 0)
        py = slideY ? py - oy : y.flipped();
    return {px, py};
}
