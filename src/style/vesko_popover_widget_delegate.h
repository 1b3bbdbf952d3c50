#pragma once

// The application's look of every popover: a rounded frame in the highlight
// colour on the window colour, a chevron in a 16-pixel margin on the edge
// that faces the popover's anchor, and a close button 8 pixels in from the
// frame's top right corner with a row of its own above the content.

#include "pellin_widgets/popover/popover_widget_delegate.h"

#include <QIcon>
#include <QMargins>
#include <QRectF>

class VeskoPopoverWidgetDelegate : public Popover::WidgetDelegate
{
public:
    VeskoPopoverWidgetDelegate();
    ~VeskoPopoverWidgetDelegate() override;

    // Takes the close icon of the current icon theme.
    void reloadIcons();

    void setArrowEdge(Qt::Edge edge) override;
    QMargins contentsMargins(bool closeButtonVisible) const override;
    bool closeButtonContains(const QRect& rect, const QPoint& position) const override;
    void paint(QPainter* painter, const QRect& rect, Qt::Edge arrowEdge, int arrowOffset, bool closeButtonVisible,
               bool closeButtonHovered) const override;

    // The room the arrow takes on each side.
    const QMargins& arrowMargins() const { return m_margins; }
    QRectF closeRect(const QRect& rect) const;
    // Empty for a value that is no edge (no arrow is drawn then).
    static QRectF arrowRect(const QRect& rect, Qt::Edge edge, int arrowOffset);

private:
    QMargins m_margins;
    QIcon m_closeIcon;
};
