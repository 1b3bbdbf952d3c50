#include "commands/fit_layout_to_background_command.h"

#include "appengine/usage_tracker/space_extent.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/undo_data_toggle.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/layout.h"
#include "operations/layout_operations.h"

#include <QCoreApplication>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <cmath>

namespace {

// Whole units far beyond any layout: a corner past them is clamped, and the
// size it gives is refused below.
constexpr double CornerBound = 1e9;

int corner(double value, bool up)
{
    return static_cast<int>(std::clamp(up ? std::ceil(value) : std::floor(value), -CornerBound, CornerBound));
}

} // namespace

FitLayoutToBackgroundCommand::FitLayoutToBackgroundCommand(std::uint32_t layoutId, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("FitLayoutToBackgroundCommand", "Fit Layout To Background"), parent)
{
    const auto layout = Archive::findCommittedObject<Layout>(static_cast<Archive::ObjectId>(layoutId));
    const TarnelProjectResourceManager* manager = TarnelProjectResourceManager::find();
    if (!layout || !manager)
        return;
    QRectF bounds = TarnelOperations::layoutBackgroundBounds(layoutId, manager->resources());
    if (bounds.width() == 0 && bounds.height() == 0)
        return; // no readable image
    if (layout->getSpaceId() >= 0) {
        const SpaceExtent content(static_cast<std::uint32_t>(layout->getSpaceId()));
        if (!content.empty()) {
            // A single placed point is a rectangle of no size, which united() would drop.
            const QRectF placed = content.toRect();
            bounds.setLeft(std::min(bounds.left(), placed.left()));
            bounds.setTop(std::min(bounds.top(), placed.top()));
            bounds.setRight(std::max(bounds.right(), placed.right()));
            bounds.setBottom(std::max(bounds.bottom(), placed.bottom()));
        }
    }
    const QPoint leftTop(corner(bounds.left(), false), corner(bounds.top(), false));
    const QPoint rightBottom(corner(bounds.right(), true), corner(bounds.bottom(), true));
    const std::int64_t width = std::int64_t(rightBottom.x()) - leftTop.x() + 1;
    const std::int64_t height = std::int64_t(rightBottom.y()) - leftTop.y() + 1;
    const QSize current = layout->getProperties().size;
    if (width == current.width() && height == current.height() && leftTop == QPoint(0, 0))
        return;
    m_corners[layoutId] = {leftTop, rightBottom};
    // Images no layout can hold are never fitted to.
    m_valid = width <= TarnelOperations::MaxLayoutExtent && height <= TarnelOperations::MaxLayoutExtent;
}

void FitLayoutToBackgroundCommand::doRedo()
{
    if (state() != New) {
        Commands::toggleUndoData(m_undoData);
        return;
    }
    for (const auto& [layoutId, corners] : m_corners) {
        const auto& [leftTop, rightBottom] = corners;
        QSize size(rightBottom.x() - leftTop.x() + 1, rightBottom.y() - leftTop.y() + 1);
        TarnelOperations::swapLayoutSize(layoutId, size);
        TarnelOperations::shiftLayoutContent(layoutId, QPointF(-leftTop.x(), -leftTop.y()));
    }
    m_corners.clear();
    m_undoData = Archive::getEditUndoData();
}

void FitLayoutToBackgroundCommand::doUndo()
{
    Commands::toggleUndoData(m_undoData);
}
