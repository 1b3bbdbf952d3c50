/*
 * Keeps three records of a selection in step: the flag on each item, the list of items and the set
 * of event ids. A press either changes the selection at once or leaves a change in m_pending,
 * which applyPending() carries out through setItemSelected(). The quiet methods change state
 * without a signal, so that a larger operation can end with a single selectionChanged. Items and
 * guides are held as plain pointers and written through when deselected, so they must still exist
 * then.
 */
#include "scheduling/views/selection_handler.h"

#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/view_item.h"

#include <algorithm>

namespace Scheduling {

SelectionHandler::SelectionHandler(QObject* parent) : QObject(parent) {}

SelectionHandler::~SelectionHandler() = default;

void SelectionHandler::insertId(int eventId)
{
    // An item without an event (-1) has no id to keep; growing the set to
    // its unsigned value would take half a gigabyte.
    if (eventId >= 0)
        Pellin::safeBitvectorSet(m_selectedIds, static_cast<std::uint32_t>(eventId), true);
}

void SelectionHandler::removeId(int eventId)
{
    if (eventId >= 0)
        Pellin::safeBitvectorReset(m_selectedIds, static_cast<std::uint32_t>(eventId));
}

void SelectionHandler::unlist(const Views::Item* item)
{
    m_selectedItems.erase(std::remove(m_selectedItems.begin(), m_selectedItems.end(), item), m_selectedItems.end());
}

void SelectionHandler::list(Views::Item* item)
{
    if (std::find(m_selectedItems.begin(), m_selectedItems.end(), item) == m_selectedItems.end())
        m_selectedItems.push_back(item);
}

void SelectionHandler::clearItemsQuietly()
{
    for (Views::Item* item : m_selectedItems)
        item->selected = false;
    m_selectedItems.clear();
    m_selectedIds.reset();
}

void SelectionHandler::clearGuideQuietly()
{
    if (m_selectedGuide)
        m_selectedGuide->setSelected(false);
    m_selectedGuide = nullptr;
}

void SelectionHandler::clearQuietly()
{
    // clear() emits, so signals are blocked around it. Restoring the former state, instead of
    // passing false, keeps a block that a caller had already set.
    const bool blocked = blockSignals(true);
    clear();
    blockSignals(blocked);
}

void SelectionHandler::clear()
{
    if (!hasSelection())
        return;
    clearGuideQuietly();
    clearItemsQuietly();
    emit selectionChanged();
}

void SelectionHandler::select(Views::Item* item, int mode)
{
    if (item)
        select(std::vector<Views::Item*>{item}, mode);
}

void SelectionHandler::select(const std::vector<Views::Item*>& items, int mode)
{
    if (mode & Replace)
        clearQuietly();
    else
        clearGuideQuietly();
    for (Views::Item* item : items) {
        if (!item)
            continue;
        // Only the Select bit is tested here, so Deselect (2) and a mode of 0 act alike. The
        // selected flag guards the push, which avoids listing an item twice without a search.
        if (mode & Select) {
            if (!item->selected) {
                insertId(item->eventId);
                item->selected = true;
                m_selectedItems.push_back(item);
            }
        } else if (item->selected) {
            removeId(item->eventId);
            unlist(item);
            item->selected = false;
        }
    }
    emit selectionChanged();
}

void SelectionHandler::setItemSelected(Views::Item* item, int mode)
{
    if (!item)
        return;
    if (mode & Replace)
        clearQuietly();
    const bool on = mode & Select;
    item->selected = on;
    for (Views::Item* part : item->parts) {
        if (part)
            part->selected = on;
    }
    // The event id is taken from the item alone, not from its parts. list() searches before it
    // adds, since a part may already have been selected by itself.
    if (on) {
        insertId(item->eventId);
        list(item);
        for (Views::Item* part : item->parts) {
            if (part)
                list(part);
        }
    } else {
        removeId(item->eventId);
        unlist(item);
        for (Views::Item* part : item->parts)
            unlist(part);
    }
    emit selectionChanged();
}

void SelectionHandler::press(Views::Item* item, Qt::KeyboardModifiers modifiers)
{
    clearGuideQuietly();
    if (!item) {
        clear();
        return;
    }
    // With Ctrl, a selected item waits to be deselected, or to be left alone selected when
    // multi-selection is off. An unselected one is added at once in multi-selection; otherwise it
    // falls through and replaces the selection, as a plain press does.
    if (modifiers & Qt::ControlModifier) {
        if (item->selected) {
            m_pending = Pending{{item}, m_multiSelection ? int(Deselect) : int(ReplaceBy)};
            return;
        }
        if (m_multiSelection) {
            setItemSelected(item, Select);
            return;
        }
    } else if (item->selected) {
        // Keep the whole selection while the item is dragged; the release
        // leaves the item alone selected.
        m_pending = Pending{{item}, ReplaceBy};
        return;
    }
    clear();
    setItemSelected(item, Select);
}

void SelectionHandler::applyPending()
{
    if (!m_pending)
        return;
    // Taken out and reset before use, so that a slot reacting to selectionChanged already finds
    // nothing pending and cannot apply it twice.
    const Pending pending = std::move(*m_pending);
    m_pending.reset();
    for (Views::Item* item : pending.items)
        setItemSelected(item, pending.mode);
}

void SelectionHandler::selectGuide(MouseAreaGuide* guide)
{
    clearItemsQuietly();
    if (guide == m_selectedGuide)
        return;
    if (m_selectedGuide)
        m_selectedGuide->setSelected(false);
    m_selectedGuide = guide;
    if (guide)
        guide->setSelected(true);
    emit selectionChanged();
}

void SelectionHandler::clearGuideSelection()
{
    if (!m_selectedGuide)
        return;
    clearGuideQuietly();
    emit selectionChanged();
}

} // namespace Scheduling
