#pragma once

// How a popover looks: the arrow towards its anchor, the margins that keep the
// content clear of the arrow and of the close button, and the painting. The
// base class is the library's plain look (a window-coloured panel, no arrow,
// no close button); the application installs its themed delegate once with
// Popover::setDefaultDelegate.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <Qt>

class QPainter;

namespace Popover {

class WidgetDelegate
{
public:
    virtual ~WidgetDelegate() = default;

    // Told which edge of the popover now carries the arrow (0: none).
    virtual void setArrowEdge(Qt::Edge edge);
    virtual QMargins contentsMargins(bool closeButtonVisible) const;
    // Whether a point (popover coordinates) lies on the close button; `rect`
    // is the popover's whole rectangle.
    virtual bool closeButtonContains(const QRect& rect, const QPoint& position) const;
    virtual void paint(QPainter* painter, const QRect& rect, Qt::Edge arrowEdge, int arrowOffset,
                       bool closeButtonVisible, bool closeButtonHovered) const;
};

} // namespace Popover
