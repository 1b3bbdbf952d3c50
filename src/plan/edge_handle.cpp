/*
 * Puts a grip on the middle of one side of a space's outline and turns its drag into a shift of
 * that side's two end points. Placement follows the shown outline, while a drag computes from
 * outline() and passes its result to showOutline. Side i runs from point i to the next, the last
 * one back to point 0.
 */
#include "plan/edge_handle.h"

#include "pellin_core/gui/interface_scale.h"
#include "plan/configure_edit_handle_item.h"

#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QLineF>
#include <QTransform>

#include <cmath>

namespace {

// The resize cursor picture, drawn once per process.
const QPixmap& resizePicture()
{
    static const QPixmap picture = [] {
        const int size = int(Pellin::dpiScaled(24));
        const QPixmap drawn = QIcon(QStringLiteral(":/cursors/resize_cursor.svg")).pixmap(size, size);
        return drawn.isNull() ? QPixmap() : drawn;
    }();
    return picture;
}

} // namespace

EdgeHandle::EdgeHandle(int index, EditedSpaceOutline& spaceItem)
    : VeskoPlanSpaceEditHandle(index, spaceItem)
    , AntiAliasedGraphicsItem<QGraphicsRectItem>(&spaceItem.outlineItem())
{
    configureEditHandleItem(this);
    setZValue(5.0);
}

void EdgeHandle::updatePosition()
{
    const QPolygonF& outline = spaceItem().shownOutline();
    const int count = int(outline.size());
    if (index() >= count || count < 2)
        return;
    const QLineF side(outline.at(index()), outline.at((index() + 1) % count));
    setPos(side.center());
    // QLineF angles run counter-clockwise, item rotation clockwise: a side pointing up has angle
    // 90 and rotation 0, one pointing right has rotation 90. The picture as drawn thus suits a
    // vertical side.
    const double angle = 90 - side.angle();
    setRotation(angle);
    const QPixmap& picture = resizePicture();
    if (picture.isNull())
        setCursor(std::abs(side.dx()) > std::abs(side.dy()) ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    else
        setCursor(QCursor(picture.transformed(QTransform().rotate(angle))));
}

QString EdgeHandle::undoText() const
{
    return QCoreApplication::translate("QObject", "Move Space Edge");
}

bool EdgeHandle::drag(const QPointF& offset, Qt::KeyboardModifiers modifiers, double)
{
    QPolygonF outline = spaceItem().outline();
    const int count = int(outline.size());
    if (index() >= count || count < 2)
        return false;
    const int from = index();
    const int to = (index() + 1) % count;
    const QPointF a = outline.at(from);
    const QPointF direction = outline.at(to) - a;
    const double length = std::hypot(direction.x(), direction.y());
    if (length == 0)
        return false;
    // A side along (3, 4) has the normal (0.8, -0.6); an offset of (10, 0) has a share of 8 along
    // it and moves the side by (6.4, -4.8).
    const QPointF normal(direction.y() / length, -direction.x() / length);
    QPointF move;
    if (normal.x() == 0) {
        // A horizontal side moves up and down only, snapped.
        move = QPointF(0, spaceItem().snapLocalPoint(a + offset, modifiers).y() - a.y());
    } else if (normal.y() == 0) {
        move = QPointF(spaceItem().snapLocalPoint(a + offset, modifiers).x() - a.x(), 0);
    } else {
        // An oblique side moves along its normal by the pointer's share.
        move = normal * QPointF::dotProduct(normal, offset);
    }
    outline[from] += move;
    outline[to] += move;
    // An unacceptable outline is shown as well; only the return value tells the caller.
    spaceItem().showOutline(outline);
    return spaceItem().isAcceptableOutline(outline);
}
