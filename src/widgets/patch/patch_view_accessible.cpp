/*
 * Answers a screen reader's questions about the patch grid straight from the view. Item numbers
 * are channels counted from 0, and each answer is worked out afresh from the model's entry on that
 * channel, the grid's measures and the cell cursor. No copy of the patch is kept, so the model's
 * two signals need only report that the items changed.
 */
#include "widgets/patch/patch_view_accessible.h"

#include "pellin_core/calendar_names.h"
#include "pellin_widgets/accessibility/reader_focus.h"
#include "widgets/patch/patch_view.h"
#include "widgets/patch/patch_view_selection_handler.h"

#include <QCoreApplication>

#include <algorithm>

PatchViewAccessible::PatchViewAccessible(PatchView* view)
    : VirtualItemsAccessible(view, QAccessible::Table)
{
    PatchModel& model = view->services().model;
    follow(&model, &PatchModel::patchChanged, [this] { itemsChanged(); });
    follow(&model, &PatchModel::universeChanged, [this] { itemsChanged(); });
}

PatchViewAccessible::~PatchViewAccessible() = default;

QAccessibleInterface* PatchViewAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("PatchView"))
        return nullptr;
    auto* view = qobject_cast<PatchView*>(object);
    return view ? new PatchViewAccessible(view) : nullptr;
}

PatchView* PatchViewAccessible::view() const
{
    return static_cast<PatchView*>(widget());
}

int PatchViewAccessible::itemCount() const
{
    const PatchView& grid = *view();
    // A negative universe id means none is shown; the grid's own channelCount starts at 512 and
    // would still promise cells.
    return grid.services().model.universeId() < 0 ? 0 : grid.grid().channelCount;
}

int PatchViewAccessible::tableColumns() const
{
    return std::max(1, view()->grid().columns);
}

QString PatchViewAccessible::itemText(int channel, QAccessible::Text kind) const
{
    const PatchModel::Patch* entry = view()->services().model.entryAtChannel(std::uint32_t(channel));
    if (kind == QAccessible::Name) {
        // An entry that names no fixture reads as free, like no entry at all.
        if (!entry || entry->fixtureId < 0)
            return QCoreApplication::translate("PatchViewAccessible", "Channel %1: free")
                .arg(Pellin::numberText(channel + 1));
        return QCoreApplication::translate("PatchViewAccessible", "Channel %1: %2")
            .arg(Pellin::numberText(channel + 1), entry->label());
    }
    // With a start address of 16 and 8 channels, channel 17 gives 17 - 16 + 1: channel 2 of 8.
    if (kind == QAccessible::Description && entry && entry->fixtureId >= 0)
        return QCoreApplication::translate("PatchViewAccessible", "Fixture channel %1 of %2")
            .arg(Pellin::numberText(channel - int(entry->startAddress) + 1),
                 Pellin::numberText(int(entry->channelCount)));
    return {};
}

QAccessible::State PatchViewAccessible::itemState(int channel) const
{
    const PatchView& grid = *view();
    const PatchModel::Patch* entry = grid.services().model.entryAtChannel(std::uint32_t(channel));
    QAccessible::State state;
    state.selectable = entry && entry->index >= 0;
    // Without an entry selectable is false, which keeps the index from being read through null.
    state.selected = state.selectable && grid.selectionHandler().isSelected(std::uint32_t(entry->index));
    state.focusable = true;
    state.focused =
        ReaderFocus::hasFocus(grid) && grid.cellCursor().isShown() && grid.cellCursor().channel() == channel;
    // itemRect includes the viewport's position, while the viewport's rect starts at 0,0, so that
    // position is taken off again.
    state.offscreen = !grid.viewport()->rect().intersects(itemRect(channel).translated(-grid.viewport()->pos()));
    return state;
}

QRect PatchViewAccessible::itemRect(int channel) const
{
    const PatchView& grid = *view();
    // From content to view coordinates: a cell at y 440, scrolled by 400 in a viewport at y 20,
    // lies at 60.
    return grid.grid().cellRect(channel).translated(grid.viewport()->pos() - grid.scrollContext().scrollOffset);
}

int PatchViewAccessible::focusItem() const
{
    const PatchView& grid = *view();
    // Reported with or without keyboard focus; itemState adds that test.
    return grid.cellCursor().isShown() ? grid.cellCursor().channel() : -1;
}
