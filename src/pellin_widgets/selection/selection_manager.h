#pragma once

// The one shared selection of project objects: one id set per selectable
// archive array. Changes made while the manager is locked are collected and
// announced once per batch, as the ids deselected and the ids selected, after
// cancelling ids that went both ways within the batch.

#include "pellin_core/id_change_set.h"
#include "pellin_core/id_set.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class SelectionManager : public QObject
{
    Q_OBJECT

public:
    // Flags of the selection operations.
    enum : int { Select = 1, Deselect = 2, Clear = 4, ClearAndSelect = Select | Clear };

    // One all-clear set per (array id, capacity); a later pair replaces an earlier one.
    SelectionManager(const std::vector<std::pair<std::uint32_t, std::size_t>>& arrays, QObject* parent = nullptr);
    ~SelectionManager() override;

    // The shared empty set for an array without entry.
    const Pellin::Bitvector& selection(std::uint32_t arrayId) const;
    // Object id NoId: whether anything of the array is selected.
    bool isSelected(std::uint32_t arrayId, std::uint32_t objectId) const;
    void select(std::uint32_t arrayId, std::uint32_t objectId, int flags);
    void selectIds(std::uint32_t arrayId, const Pellin::Bitvector& ids, int flags);
    // One object through the rules a subclass keeps for its kind (objects
    // linked to it, kinds that cannot be selected with it); select() where it
    // keeps none. For callers that reach only this base, such as the undo
    // commands selecting what they made.
    virtual void selectObject(std::uint32_t arrayId, std::uint32_t objectId, int flags)
    {
        select(arrayId, objectId, flags);
    }
    // A set of one array the same way; selectIds() where the subclass keeps
    // no rules for the kind.
    virtual void selectObjects(std::uint32_t arrayId, const Pellin::Bitvector& ids, int flags);
    // Every array for NoId.
    void clearSelection(std::uint32_t arrayId);

    // Counted batching: the changes are announced when the count returns to 0.
    void lock();
    void unlock();

signals:
    void selectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

protected:
    virtual void lockAcquired() {}
    virtual void lockReleased() {}
    virtual void aboutToEmitChanges(const IdChangeSet& deselected, const IdChangeSet& selected) {}

    void markSelected(std::uint32_t arrayId, std::uint32_t objectId);
    void markDeselected(std::uint32_t arrayId, std::uint32_t objectId);
    void markAllDeselected(std::uint32_t arrayId);
    // Emits the pending changes unless a lock is held.
    void announce();

private:
    std::map<std::uint32_t, Pellin::Bitvector> m_selections;
    IdChangeSet m_pendingSelected;
    IdChangeSet m_pendingDeselected;
    int m_lockCount = 0;
};
