/*
 * Turns mouse presses, moves and releases on the patch grid into a bitset of entry indexes, and
 * that bitset into a fixture selection for the application. A press either changes the bits at
 * once or stores a deferred action for the release, which a move with the left button down drops.
 * The bits are keyed by entry index while the application selects by fixture id, so both
 * directions walk the model's entries to translate. Outgoing changes run under m_lock, and
 * applySelectionChange refuses work while that is held.
 */
#include "widgets/patch/patch_view_selection_handler.h"

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_record_container.h"
#include "pellin_core/id_change_set.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/item_under_mouse.h"
#include "style/drag_runner.h"
#include "style/patch_records_mime_data.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Holds both the handler's own lock and the application selection's batch.
class SelectionScope
{
public:
    SelectionScope(ScopeLockable& own, SelectionManager& selection) : m_own(own), m_selection(selection)
    {
        m_own.lock();
        m_selection.lock();
    }
    ~SelectionScope()
    {
        // Reverse order of locking: the selection's batch ends while m_own is still held, so a
        // change delivered at this point is turned away by applySelectionChange.
        m_selection.unlock();
        m_own.unlock();
    }
    SelectionScope(const SelectionScope&) = delete;
    SelectionScope& operator=(const SelectionScope&) = delete;

private:
    ScopeLockable& m_own;
    SelectionManager& m_selection;
};

} // namespace

PatchViewCanvas::SelectionHandler::SelectionHandler(PatchViewCanvas& view)
    : m_view(view)
{
}

PatchViewCanvas::SelectionHandler::~SelectionHandler() = default;

bool PatchViewCanvas::SelectionHandler::setSelected(const PatchModel::Patch& entry, bool state)
{
    if (entry.index < 0 || isSelected(std::uint32_t(entry.index)) == state)
        return false;
    const auto key = std::size_t(entry.index);
    // The bits grow on demand: selecting index 7 in a set of 3 bits resizes it to 8.
    if (m_selected.size() <= key)
        m_selected.resize(key + 1);
    m_selected.set(key, state);
    return true;
}

void PatchViewCanvas::SelectionHandler::clearKeys()
{
    // Unlike setAllSelected(false), this leaves the anchor as it was.
    m_selected.reset();
}

void PatchViewCanvas::SelectionHandler::updateUnpatchAction()
{
    m_view.unpatchAction()->setEnabled(m_selected.any());
}

void PatchViewCanvas::SelectionHandler::mousePress(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int channel = m_view.channelAt(pos);
    // The selection is settled before the context menu opens. A negative channel skips this step,
    // yet the menu still opens or the drag is still armed.
    if (channel >= 0)
        press(std::uint32_t(channel), event->button(), event->modifiers());
    if (event->button() == Qt::RightButton) {
        m_view.showContextMenu(event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton) {
        m_pressPos = pos;
        m_dragArmed = true;
    }
}

void PatchViewCanvas::SelectionHandler::press(std::uint32_t channel, Qt::MouseButton button,
                                              Qt::KeyboardModifiers modifiers)
{
    SelectionScope scope(m_lock, m_view.services().selection);
    // Modifiers count for the left button only. A right click on an unselected entry selects it
    // alone, and on a selected one it keeps the whole selection for the menu.
    const Qt::KeyboardModifiers held = button == Qt::LeftButton ? modifiers : Qt::NoModifier;
    const bool shift = held & Qt::ShiftModifier;
    const bool command = held & Qt::ControlModifier;
    const PatchModel::Patch* entry = m_view.services().model.entryAtChannel(channel);
    if (!entry) {
        if (!shift && !command)
            setAllSelected(false);
    } else if (shift) {
        if (m_anchorValid) {
            const std::uint32_t anchor = m_anchor;
            if (!command)
                setAllSelected(false);
            m_anchor = anchor;
            selectRange(anchor, channel);
        } else {
            setSelected(*entry, true);
            m_anchor = entry->startAddress;
        }
        // Set again because setAllSelected drops it. The anchor stays at the fixed end: with
        // anchor 10, Shift-clicking 20 spans 10 to 20, and Shift-clicking 5 next spans 5 to 10.
        m_anchorValid = true;
    } else if (!isSelected(std::uint32_t(entry->index))) {
        if (!command)
            setAllSelected(false);
        setSelected(*entry, true);
        m_anchor = entry->startAddress;
        m_anchorValid = true;
    } else if (button == Qt::LeftButton) {
        // The entry is already selected, so the change waits for release(). A plain press on the
        // only selected entry needs no action.
        if (command) {
            m_deferredChannel = channel;
            m_deferredAction = Deselect;
            m_deferredPending = true;
        } else if (m_selected.count() >= 2) {
            m_deferredChannel = channel;
            m_deferredAction = ClearAndSelect;
            m_deferredPending = true;
        }
    }
    updateUnpatchAction();
    publishSelection();
}

void PatchViewCanvas::SelectionHandler::mouseMove(const QPoint& viewportPos, Qt::MouseButtons buttons)
{
    if (buttons & Qt::LeftButton)
        m_deferredPending = false;
    if (!(buttons & Qt::LeftButton)) {
        const int channel = m_view.channelAt(viewportPos);
        const PatchModel::Patch* entry =
            channel < 0 ? nullptr : m_view.services().model.entryAtChannel(std::uint32_t(channel));
        // Hovering reports the fixture under the mouse, or -1 over a free channel or outside the
        // channels.
        m_view.services().itemUnderMouse.setFixture(entry ? entry->fixtureId : -1);
        return;
    }
    if (m_dragArmed && (viewportPos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Disarmed before the drag runs, so one press starts at most one. The press position is
        // passed on because the grab offset counts from the channel first pressed.
        m_dragArmed = false;
        startDrag(m_pressPos);
    }
}

void PatchViewCanvas::SelectionHandler::mouseRelease(QMouseEvent*)
{
    if (m_deferredPending)
        release();
    m_dragArmed = false;
}

void PatchViewCanvas::SelectionHandler::release()
{
    SelectionScope scope(m_lock, m_view.services().selection);
    if (m_deferredAction == ClearAndSelect)
        setAllSelected(false);
    // Looked up afresh by channel; if no entry is there any more, the anchor is dropped.
    if (const PatchModel::Patch* entry = m_view.services().model.entryAtChannel(m_deferredChannel)) {
        const bool state = m_deferredAction == ClearAndSelect;
        setSelected(*entry, state);
        // Only an entry left selected may anchor a later Shift range.
        m_anchorValid = state;
        m_anchor = entry->startAddress;
    } else {
        m_anchorValid = false;
    }
    m_deferredPending = false;
    updateUnpatchAction();
    publishSelection();
}

void PatchViewCanvas::SelectionHandler::setAllSelected(bool state)
{
    for (const PatchModel::Patch& entry : m_view.services().model.entries())
        setSelected(entry, state);
    // Dropped for either state, so a caller that wants an anchor must set it after this call.
    m_anchorValid = false;
    updateUnpatchAction();
    publishSelection();
}

void PatchViewCanvas::SelectionHandler::selectRange(std::uint32_t a, std::uint32_t b)
{
    const std::uint32_t low = std::min(a, b);
    const std::uint32_t high = std::max(a, b);
    const auto& entries = m_view.services().model.entries();
    // The entry covering the low channel counts even if it starts below it: for 10 to 20, an entry
    // starting at 8 and reaching 12 is included. The pointer arithmetic needs entryAtChannel to
    // point into entries().
    const PatchModel::Patch* first = m_view.services().model.entryAtChannel(low);
    auto it = entries.begin();
    if (first)
        it = entries.begin() + (first - entries.data());
    else
        it = std::find_if(entries.begin(), entries.end(), [low](const auto& e) { return e.startAddress >= low; });
    // Relies on entries in ascending start address, as it stops at the first one starting above
    // high. Publishing is left to the caller.
    for (; it != entries.end() && it->startAddress <= high; ++it)
        setSelected(*it, true);
    updateUnpatchAction();
}

void PatchViewCanvas::SelectionHandler::publishSelection()
{
    // Sized to the largest fixture id, so that no id is dropped.
    std::size_t size = 2000;
    for (const PatchModel::Patch& entry : m_view.services().model.entries())
        if (entry.fixtureId >= 0)
            size = std::max(size, std::size_t(entry.fixtureId) + 1);
    Pellin::Bitvector fixtures(size);
    // One selected entry is enough to publish its fixture, even if the fixture's other entries are
    // unselected.
    for (const PatchModel::Patch& entry : m_view.services().model.entries())
        if (entry.fixtureId >= 0 && isSelected(std::uint32_t(entry.index)))
            fixtures.set(std::size_t(entry.fixtureId));
    // Taken here too, since setAllSelected can publish without a SelectionScope. Under press() or
    // release() it nests inside the lock already held.
    ScopeLock own(m_lock);
    m_view.services().selection.selectFixtures(fixtures, SelectionManager::ClearAndSelect);
}

bool PatchViewCanvas::SelectionHandler::applySelectionChange(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // Without this check, publishing one entry of a fixture could come back and select all entries
    // of that fixture.
    if (m_lock.isLocked())
        return false;
    bool changed = false;
    // Deselection goes first, so an id in both sets ends up selected. The call stands left of ||
    // because it must run even when changed is already true.
    deselected.forArray(VeskoSelectionManager::Fixtures,
                        [&](const Pellin::Bitvector& ids) { changed = setFixturesSelected(ids, false) || changed; });
    selected.forArray(VeskoSelectionManager::Fixtures,
                      [&](const Pellin::Bitvector& ids) { changed = setFixturesSelected(ids, true) || changed; });
    return changed;
}

bool PatchViewCanvas::SelectionHandler::setFixturesSelected(const Pellin::Bitvector& fixtures, bool state)
{
    bool changed = false;
    for (const PatchModel::Patch& entry : m_view.services().model.entries())
        if (entry.fixtureId >= 0 && Pellin::safeBitvectorTest(fixtures, std::uint32_t(entry.fixtureId)))
            changed = setSelected(entry, state) || changed;
    updateUnpatchAction();
    return changed;
}

void PatchViewCanvas::SelectionHandler::selectRecords(const PatchRecordContainer& records)
{
    clearKeys();
    const PatchModel& model = m_view.services().model;
    for (const PatchRecordContainer::Entry& record : records) {
        // Addresses repeat between universes, so only records of the shown one may match.
        if (record.universeId != model.universeId())
            continue;
        if (const PatchModel::Patch* entry = model.entryAtChannel(record.address))
            setSelected(*entry, true);
    }
    updateUnpatchAction();
    m_view.updateViewport();
}

void PatchViewCanvas::SelectionHandler::startDrag(const QPoint& pressPos)
{
    const PatchModel& model = m_view.services().model;
    const int channel = m_view.channelAt(pressPos);
    const std::uint32_t first = model.lowestStart(m_selected);
    // Distance from the lowest selected start to the grabbed channel: pressing 14 with the lowest
    // start at 10 gives 4. It is 0 when either is absent.
    const int grabOffset = channel < 0 || first == 0xFFFFFFFFu ? 0 : channel - int(first);
    const std::size_t count = m_selected.count();
    if (count == 0)
        return;
    m_view.setOwnDragRunning(true);
    // Clears the drag flag on each way out below, including the early return for a missing entry.
    const struct Ended
    {
        PatchViewCanvas& view;
        ~Ended() { view.setOwnDragRunning(false); }
    } ended{m_view};
    // A single entry is dragged through the painter by index and fixture id; several travel
    // together as the whole bitset.
    if (count == 1) {
        const auto key = std::uint32_t(m_selected.find_first());
        const PatchModel::Patch* entry = model.entryWithIndex(int(key));
        if (!entry)
            return;
        m_view.services().painter.dragPatchRecord(key, std::uint32_t(entry->fixtureId), grabOffset, &m_view.widget());
        return;
    }
    DragRunner::run(new PatchRecordsMimeData(m_selected, grabOffset), Qt::CopyAction | Qt::MoveAction,
                    &m_view.widget());
}
