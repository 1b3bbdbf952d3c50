/*
 * Moves one corner of a space's outline during a drag. Each drag step snaps the corner, lets
 * checkMerge pull it onto a close neighbour, shows the result and returns whether it is
 * acceptable. The merge flag set on the way also chooses the undo text.
 */
#include "plan/vertex_handle.h"

#include "plan/configure_edit_handle_item.h"

#include <QCoreApplication>
#include <QCursor>

#include <cmath>

namespace {

double manhattan(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

} // namespace

VertexHandle::VertexHandle(int index, EditedSpaceOutline& spaceItem)
    : VeskoPlanSpaceEditHandle(index, spaceItem)
    , AntiAliasedGraphicsItem<QGraphicsEllipseItem>(&spaceItem.outlineItem())
{
    configureEditHandleItem(this);
    setZValue(6.0);
    setCursor(Qt::SizeAllCursor);
}

// A handle whose index lies past the shown outline stays where it is.
void VertexHandle::updatePosition()
{
    const QPolygonF& outline = spaceItem().shownOutline();
    if (index() < outline.size())
        setPos(outline.at(index()));
}

QString VertexHandle::undoText() const
{
    return m_removeOnRelease ? QCoreApplication::translate("QObject", "Remove Space Vertex")
                             : QCoreApplication::translate("QObject", "Move Space Vertex");
}

bool VertexHandle::checkMerge(const QPolygonF& outline, QPointF& target, double scale)
{
    const int count = int(outline.size());
    // Adding count keeps the index from going negative: for corner 0 of 5, previous is 4.
    const QPointF previous = outline.at((index() + count - 1) % count);
    const QPointF next = outline.at((index() + 1) % count);
    // The circle's width on screen, in plan units.
    const double threshold = scale > 0 ? boundingRect().width() / scale : 0;
    m_removeOnRelease = false;
    setCursor(Qt::SizeAllCursor);
    // A triangle keeps its corners, and a corner just inserted does not
    // vanish again in the drag that made it.
    const bool mergeAllowed = count >= 4 && !isInsertedVertexDrag();
    for (const QPointF& neighbour : {previous, next}) {
        if (manhattan(target, neighbour) >= threshold)
            continue;
        // Coming this close without being allowed to merge makes the position unacceptable.
        if (!mergeAllowed)
            return false;
        target = neighbour;
        m_removeOnRelease = true;
        setCursor(Qt::ArrowCursor);
        return true;
    }
    return true;
}

bool VertexHandle::drag(const QPointF& offset, Qt::KeyboardModifiers modifiers, double scale)
{
    QPolygonF outline = spaceItem().outline();
    if (index() >= outline.size())
        return false;
    QPointF target = spaceItem().snapLocalPoint(outline.at(index()) + offset, modifiers);
    const bool mergeOk = checkMerge(outline, target, scale);
    outline[index()] = target;
    spaceItem().showOutline(outline);
    // A merged corner lies exactly on its neighbour, so this outline with its doubled point is
    // accepted without the usual check.
    return mergeOk && (m_removeOnRelease || spaceItem().isAcceptableOutline(outline));
}
