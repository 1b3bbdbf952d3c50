/*
 * Renders the cursor image once, then draws it scaled against the zoom around a given point.
 * Painting and bounds both divide by the level of detail, which must therefore be above zero.
 */
#include "style/resize_handle.h"

#include "pellin_core/gui/interface_scale.h"

#include <QIcon>
#include <QPainter>

ResizeHandle::ResizeHandle()
{
    const int side = int(Pellin::dpiScaled(24));
    pixmap = QIcon(QStringLiteral(":/cursors/resize_cursor.svg")).pixmap(QSize(side, side), QIcon::Normal, QIcon::Off);
}

void ResizeHandle::paint(QPainter* painter) const
{
    if (state != 1)
        return;
    const QTransform transform = painter->worldTransform();
    const QPainter::RenderHints hints = painter->renderHints();
    // Moving before rotating makes the image turn about its own position.
    painter->translate(pos);
    painter->rotate(angle);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // At lod 2 a size of 24 becomes 12 plan units before interface scaling, which the zoom doubles
    // back to 24.
    const double side = Pellin::dpiScaled(size / lod);
    painter->drawPixmap(QRectF(-side / 2, -side / 2, side, side).toRect(), pixmap);
    painter->setRenderHints(hints, true);
    // The line above can only switch hints on; this one switches off those that were off before.
    painter->setRenderHints(~hints, false);
    painter->setWorldTransform(transform);
}

QRectF ResizeHandle::boundingRect() const
{
    const double side = Pellin::dpiScaled((size + 1) / lod);
    return {pos.x() - side / 2, pos.y() - side / 2, side, side};
}
