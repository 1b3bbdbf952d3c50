/*
 * Changes the id sets at once and gathers what changed until it may be announced. The select and
 * clear methods turn their arguments into calls of the mark methods, which change a set and note
 * the ids as pending, and then call announce(), which sends nothing while a lock is held. The last
 * unlock() announces the whole batch. A subclass that calls the mark methods itself must see to it
 * that announce() follows.
 */
#include "pellin_widgets/selection/selection_manager.h"

#include <QtGlobal>

namespace {

void setGrowing(Pellin::Bitvector& set, std::uint32_t id)
{
    // Widening before adding 1 keeps the highest 32-bit id from wrapping to size 0.
    if (set.size() <= id)
        set.resize(std::size_t(id) + 1);
    set.set(id);
}

} // namespace

SelectionManager::SelectionManager(const std::vector<std::pair<std::uint32_t, std::size_t>>& arrays, QObject* parent)
    : QObject(parent)
{
    for (const auto& [arrayId, capacity] : arrays)
        m_selections[arrayId] = Pellin::Bitvector(capacity);
}

SelectionManager::~SelectionManager() = default;

const Pellin::Bitvector& SelectionManager::selection(std::uint32_t arrayId) const
{
    static const Pellin::Bitvector empty;
    const auto found = m_selections.find(arrayId);
    return found == m_selections.end() ? empty : found->second;
}

bool SelectionManager::isSelected(std::uint32_t arrayId, std::uint32_t objectId) const
{
    const Pellin::Bitvector& set = selection(arrayId);
    if (set.size() == 0)
        return false;
    if (objectId == Pellin::NoId)
        return set.any();
    return Pellin::safeBitvectorTest(set, objectId);
}

// Call it only for an id not yet selected: the old bit is not looked at, so an id already selected
// would be announced as new. Unknown arrays and ids at or past the capacity are ignored.
void SelectionManager::markSelected(std::uint32_t arrayId, std::uint32_t objectId)
{
    auto found = m_selections.find(arrayId);
    if (found == m_selections.end() || objectId >= found->second.size())
        return;
    found->second.set(objectId);
    setGrowing(m_pendingSelected.entry(arrayId), objectId);
}

void SelectionManager::markDeselected(std::uint32_t arrayId, std::uint32_t objectId)
{
    auto found = m_selections.find(arrayId);
    if (found == m_selections.end() || objectId >= found->second.size())
        return;
    found->second.reset(objectId);
    setGrowing(m_pendingDeselected.entry(arrayId), objectId);
}

void SelectionManager::markAllDeselected(std::uint32_t arrayId)
{
    auto found = m_selections.find(arrayId);
    if (found == m_selections.end() || found->second.none())
        return;
    Pellin::Bitvector& pending = m_pendingDeselected.entry(arrayId);
    if (pending.size() < found->second.size())
        pending.resize(found->second.size());
    // Both sets get one size for the merge: a pending set grown for id 4 has size 5 and was
    // widened above. The merge must come before reset(), which erases the bits it notes.
    Pellin::Bitvector widened = found->second;
    widened.resize(pending.size());
    pending |= widened;
    found->second.reset();
}

void SelectionManager::select(std::uint32_t arrayId, std::uint32_t objectId, int flags)
{
    if (arrayId == Pellin::NoId || objectId == Pellin::NoId)
        return;
    const Pellin::Bitvector& current = selection(arrayId);
    if (flags == ClearAndSelect && objectId < current.size() && current.count() == 1 && current.test(objectId))
        return;
    // With 3 and 5 selected, ClearAndSelect of 5 leaves 3 and 5 pending as deselected and 5 as
    // selected; announce() cancels 5 and reports only 3.
    if (flags & Clear)
        markAllDeselected(arrayId);
    if (flags & Select) {
        if (!isSelected(arrayId, objectId))
            markSelected(arrayId, objectId);
    } else if ((flags & Deselect) && isSelected(arrayId, objectId)) {
        markDeselected(arrayId, objectId);
    }
    announce();
}

void SelectionManager::selectObjects(std::uint32_t arrayId, const Pellin::Bitvector& ids, int flags)
{
    selectIds(arrayId, ids, flags);
}

void SelectionManager::selectIds(std::uint32_t arrayId, const Pellin::Bitvector& ids, int flags)
{
    // A set of size 0 returns before the clear, while a sized set with no bit set still clears.
    // With Clear, ids must not be the reference selection() returns for this array, which would be
    // emptied before the loop.
    if (arrayId == Pellin::NoId || ids.size() == 0)
        return;
    if (flags & Clear)
        markAllDeselected(arrayId);
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
        const auto objectId = std::uint32_t(id);
        const bool selected = isSelected(arrayId, objectId);
        if ((flags & Select) && !selected)
            markSelected(arrayId, objectId);
        else if ((flags & Deselect) && selected)
            markDeselected(arrayId, objectId);
    }
    announce();
}

void SelectionManager::clearSelection(std::uint32_t arrayId)
{
    if (arrayId == Pellin::NoId) {
        for (const auto& entry : m_selections)
            markAllDeselected(entry.first);
    } else {
        markAllDeselected(arrayId);
    }
    announce();
}

void SelectionManager::lock()
{
    if (m_lockCount++ == 0)
        lockAcquired();
}

void SelectionManager::unlock()
{
    if (m_lockCount == 0) {
        qWarning("Unbalanced locking of selection manager");
        return;
    }
    if (--m_lockCount == 0) {
        // The count is already 0, but ids marked in this hook still join the batch announced next.
        lockReleased();
        announce();
    }
}

void SelectionManager::announce()
{
    if (m_lockCount > 0 || (m_pendingSelected.isEmpty() && m_pendingDeselected.isEmpty()))
        return;
    // Moved out before the hook and the signal run, so a slot that changes the selection starts a
    // batch of its own.
    IdChangeSet selected = std::move(m_pendingSelected);
    IdChangeSet deselected = std::move(m_pendingDeselected);
    m_pendingSelected = {};
    m_pendingDeselected = {};
    // An id that went both ways within the batch did not change.
    for (const auto& [arrayId, ids] : selected.sets()) {
        if (!deselected.containsArray(arrayId))
            continue;
        Pellin::Bitvector& in = selected.entry(arrayId);
        Pellin::Bitvector& out = deselected.entry(arrayId);
        const std::size_t size = std::max(in.size(), out.size());
        in.resize(size);
        out.resize(size);
        // Taken before either set changes, since both subtractions need the same common ids.
        const Pellin::Bitvector both = in & out;
        in -= both;
        out -= both;
    }
    for (IdChangeSet* set : {&selected, &deselected}) {
        // Collected first, so that nothing is erased from the sets while they are iterated.
        std::vector<std::uint32_t> empty;
        for (const auto& [arrayId, ids] : set->sets())
            if (ids.none())
                empty.push_back(arrayId);
        for (std::uint32_t arrayId : empty)
            set->erase(arrayId);
    }
    // The hook hears of every batch that marked something, even one that
    // cancelled out, so that state kept for the batch is always settled.
    aboutToEmitChanges(deselected, selected);
    if (!selected.isEmpty() || !deselected.isEmpty())
        emit selectionChanged(deselected, selected);
}
