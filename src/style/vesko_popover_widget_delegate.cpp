/*
 * Places and paints a popover's frame, chevron and close button. setArrowEdge() reserves room on
 * one side and stores it in the margins that contentsMargins(), closeRect() and paint() read, so
 * it has to run before them, with the same edge that paint() is later given; otherwise the chevron
 * would lie outside the reserved room.
 */
#include "style/vesko_popover_widget_delegate.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/shared_painting.h"

#include <QPainter>
#include <QPalette>
#include <QPen>

namespace {

// Unscaled lengths. The arrow's inset and depth use 4 + 8 = 12 of its 16 of room, which leaves 4
// before the frame; the close button's inset and size, 8 + 16, fill its row of 24.
constexpr int ArrowRoom = 16;
constexpr int CloseRow = 24;
constexpr int CloseInset = 8;
constexpr int CloseSize = 16;
constexpr int ArrowLength = 15;
constexpr int ArrowDepth = 8;
constexpr int ArrowInset = 4;

int scaled(int length)
{
    return int(Pellin::dpiScaled(length));
}

int directionOf(Qt::Edge edge)
{
    switch (edge) {
    case Qt::TopEdge: return ArrowDirection::Up;
    case Qt::LeftEdge: return ArrowDirection::Left;
    case Qt::RightEdge: return ArrowDirection::Right;
    case Qt::BottomEdge: return ArrowDirection::Down;
    default: return 0;
    }
}

} // namespace

VeskoPopoverWidgetDelegate::VeskoPopoverWidgetDelegate()
{
    reloadIcons();
}

VeskoPopoverWidgetDelegate::~VeskoPopoverWidgetDelegate() = default;

void VeskoPopoverWidgetDelegate::reloadIcons()
{
    m_closeIcon = QIcon();
    m_closeIcon.addFile(QStringLiteral("lmri:/icons/close_popover.svg"), QSize(CloseSize, CloseSize), QIcon::Normal,
                        QIcon::Off);
}

void VeskoPopoverWidgetDelegate::setArrowEdge(Qt::Edge edge)
{
    const int room = scaled(ArrowRoom);
    // Clears the side chosen before, so that at most one side has room.
    m_margins = QMargins();
    switch (edge) {
    case Qt::TopEdge: m_margins.setTop(room); break;
    case Qt::LeftEdge: m_margins.setLeft(room); break;
    case Qt::RightEdge: m_margins.setRight(room); break;
    case Qt::BottomEdge: m_margins.setBottom(room); break;
    default: break;
    }
}

QMargins VeskoPopoverWidgetDelegate::contentsMargins(bool closeButtonVisible) const
{
    QMargins margins = m_margins;
    if (closeButtonVisible)
        margins.setTop(margins.top() + scaled(CloseRow));
    return margins;
}

QRectF VeskoPopoverWidgetDelegate::closeRect(const QRect& rect) const
{
    const int inset = scaled(CloseInset);
    const int size = scaled(CloseSize);
    // Measured from the frame, not from rect: at scale 1, a rect 200 wide at the origin with the
    // arrow on the right puts the button at x = 200 - 16 - 8 - 16 = 160, y = 8.
    return QRectF(rect.x() + rect.width() - m_margins.right() - inset - size, rect.y() + m_margins.top() + inset, size,
                  size);
}

bool VeskoPopoverWidgetDelegate::closeButtonContains(const QRect& rect, const QPoint& position) const
{
    return closeRect(rect).contains(QPointF(position));
}

QRectF VeskoPopoverWidgetDelegate::arrowRect(const QRect& rect, Qt::Edge edge, int arrowOffset)
{
    const int w = rect.width();
    const int h = rect.height();
    const int length = scaled(ArrowLength);
    const int depth = scaled(ArrowDepth);
    const int inset = scaled(ArrowInset);
    // The offset shifts the arrow along its edge from the middle: for a width of 200 and a length
    // of 15 it starts at 92 plus the offset, the half pixel being dropped.
    switch (edge) {
    case Qt::TopEdge: return QRectF(arrowOffset + (w - length) / 2, inset, length, depth);
    case Qt::LeftEdge: return QRectF(inset, arrowOffset + (h - length) / 2, depth, length);
    case Qt::RightEdge: return QRectF(w - depth - inset, arrowOffset + (h - length) / 2, depth, length);
    case Qt::BottomEdge: return QRectF(arrowOffset + (w - length) / 2, h - depth - inset, length, depth);
    default: return {};
    }
}

void VeskoPopoverWidgetDelegate::paint(QPainter* painter, const QRect& rect, Qt::Edge arrowEdge, int arrowOffset,
                                       bool closeButtonVisible, bool) const
{
    const QPalette palette;
    const QColor frameColour = palette.color(QPalette::Current, QPalette::Highlight);
    const QColor fillColour = palette.color(QPalette::Current, QPalette::Window);
    // bottomRight() is the last pixel inside, so a 200 by 100 rect at the origin with 16 on top
    // gives a frame from (0, 16) to (199, 99), 84 high.
    const QRect frame(rect.topLeft() + QPoint(m_margins.left(), m_margins.top()),
                      rect.bottomRight() - QPoint(m_margins.right(), m_margins.bottom()));
    drawRoundedFrame(*painter, frame, frameColour, fillColour, 6);
    if (const int direction = directionOf(arrowEdge); direction != 0) {
        const QPen pen(QBrush(frameColour), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        drawChevron(*painter, direction, arrowRect(rect, arrowEdge, arrowOffset), pen);
    }
    if (closeButtonVisible)
        painter->drawPixmap(closeRect(rect).toRect(),
                            m_closeIcon.pixmap(QSize(CloseSize, CloseSize), QIcon::Normal, QIcon::Off));
}
