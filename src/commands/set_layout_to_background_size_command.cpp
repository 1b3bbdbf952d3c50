/*
 * Derives a size for each layout from the bounds of its background images and proposes it to the
 * base class. Both constructors go through record, which needs the project's resource manager to
 * find the images.
 */
#include "commands/set_layout_to_background_size_command.h"

#include "media/tarnel_project_resource_manager.h"
#include "operations/layout_operations.h"

#include <QCoreApplication>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

QString layoutToBackgroundUndoText()
{
    return QCoreApplication::translate("SetLayoutToBackgroundSizeCommand", "Set Layout Size To Background Image");
}

// Rounded up; a stored scale that puts the edge beyond any layout size
// stays beyond it without overflowing, so the limit check refuses it.
std::int64_t edge(double value)
{
    // The clamp comes before the cast because converting a double outside the 64-bit range is
    // undefined. 1e15 fits both types exactly; 1920.2 becomes 1921.
    return static_cast<std::int64_t>(std::clamp(std::ceil(value), -1e15, 1e15));
}

} // namespace

SetLayoutToBackgroundSizeCommand::SetLayoutToBackgroundSizeCommand(std::uint32_t layoutId, LayoutSizeAdjuster adjuster,
                                                                   TarnelOperations::OperationMessages* messages,
                                                                   QUndoCommand* parent)
    : AbstractSetLayoutSizeCommand(layoutToBackgroundUndoText(), std::move(adjuster), messages, parent)
{
    record(layoutId);
}

SetLayoutToBackgroundSizeCommand::SetLayoutToBackgroundSizeCommand(const Pellin::Bitvector& layouts,
                                                                   LayoutSizeAdjuster adjuster,
                                                                   TarnelOperations::OperationMessages* messages,
                                                                   QUndoCommand* parent)
    : AbstractSetLayoutSizeCommand(layoutToBackgroundUndoText(), std::move(adjuster), messages, parent)
{
    for (auto id = layouts.find_first(); id != Pellin::Bitvector::npos; id = layouts.find_next(id))
        record(static_cast<std::uint32_t>(id));
}

void SetLayoutToBackgroundSizeCommand::record(std::uint32_t layoutId)
{
    const TarnelProjectResourceManager* manager = TarnelProjectResourceManager::find();
    // With no resource manager there is nothing to measure the images with, so the layout is left
    // out.
    if (!manager)
        return;
    const QRectF bounds = TarnelOperations::layoutBackgroundBounds(layoutId, manager->resources());
    // Only bounds with both sides zero count as no image; bounds with one zero side still go on.
    if (bounds.width() == 0 && bounds.height() == 0)
        return;
    // The size is measured from the layout's origin, not from the image's own corner, so an offset
    // counts. An image at left 10 with width 100.5 ends at 110.5 and gives a width of 111.
    propose(layoutId, {edge(bounds.left() + bounds.width()), edge(bounds.top() + bounds.height())});
}
