#pragma once

// The geometry a schedule view shares with its mouse handler and renderer:
// cells (model units) to content pixels with the scroll position as the
// translation, the content area inside the viewport, and how items are inset
// into their cells and laid side by side in lanes. The owner (a view or a
// calendar page) writes it; the others only read it. Pixel lengths are kept
// as whole logical pixels and scaled for the screen when read as doubles.

#include <QMargins>
#include <QMarginsF>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTransform>

#include <optional>

class QRect;

namespace Scheduling {

class ViewTransform
{
public:
    enum LaneSizing {
        FixedThickness = 0, // every lane is the fixed thickness wide
        SharedWidth = 1,    // the lanes of a cell share its width equally
    };

    static constexpr QRectF unitSquare{0.0, 0.0, 1.0, 1.0};

    // Stores the transform, its inverse and the pixel size of one cell; the
    // same transform again changes nothing.
    void setTransform(const QTransform& transform);
    const QTransform& transform() const { return m_transform; }
    const QTransform& inverse() const { return m_inverse; }
    // False for a transform that flattens the cells (a scale of 0): nothing
    // can be found under a point then.
    bool isInvertible() const { return m_invertible; }
    QSizeF unitSize() const { return m_unitSize; }

    // The content's top-left in viewport pixels: margins plus header strips.
    QPoint origin() const;
    QPoint contentEnd() const;
    // Stores the size of the rectangle as (right + 1, bottom + 1).
    void setViewportSize(const QRect& viewport);
    QSize viewportSize() const { return m_viewportSize; }
    // The scroll position: the transform's translation, truncated and negated.
    QPoint negatedTranslation() const;

    QMarginsF contentMargins() const;
    void setContentMargins(const QMargins& margins) { m_contentMargins = margins; }
    QSize headerSizes() const { return m_headerSizes; }
    void setHeaderSizes(const QSize& sizes) { m_headerSizes = sizes; }
    QMarginsF itemMargins() const;
    void setItemMargins(const QMargins& margins) { m_itemMargins = margins; }
    double itemSpacing() const;
    void setItemSpacing(int spacing) { m_itemSpacing = spacing; }
    // The room across a cell for its lanes: the unit width (orientation 1)
    // or height without the item margins on those sides.
    double crossLength(int orientation) const;
    int laneSizing() const { return m_laneSizing; }
    void setLaneSizing(int sizing) { m_laneSizing = sizing; }
    bool hasFixedItemThickness() const { return m_laneSizing == FixedThickness; }
    double fixedItemThickness() const;
    void setFixedItemThickness(int thickness) { m_fixedItemThickness = thickness; }
    // The most lanes shown in a cell; the largest int without a limit.
    int laneLimit() const;
    bool hasLaneLimit() const { return m_laneLimit.has_value(); }
    void setLaneLimit(int limit) { m_laneLimit = limit; }
    void clearLaneLimit() { m_laneLimit.reset(); }
    // Qt's 1: time along x; 2: time along y.
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation) { m_orientation = orientation; }

    // The transform without its vertical scroll (a horizontal header scrolls
    // with the content along x only), and the reverse.
    QTransform withoutVerticalTranslation() const;
    QTransform withoutHorizontalTranslation() const;

private:
    QTransform m_transform;
    QTransform m_inverse;
    bool m_invertible = true;
    QSizeF m_unitSize{1.0, 1.0};
    QMargins m_contentMargins;
    QSize m_headerSizes{0, 0};
    QSize m_viewportSize{0, 0};
    QMargins m_itemMargins;
    int m_itemSpacing = 0;
    int m_laneSizing = SharedWidth;
    int m_fixedItemThickness = 0;
    std::optional<int> m_laneLimit;
    int m_orientation = Qt::Vertical;
};

} // namespace Scheduling
