#pragma once

// How a rubber band on the plan picks one kind of object from the items
// under it, and how it hands the picked ids to the shared selection. One
// implementation per kind the band can select.

#include "pellin_core/id_set.h"

#include <cstdint>

class QGraphicsItem;
class QRectF;
class VeskoSelectionManager;

class RubberBandSelectionInterface
{
public:
    virtual ~RubberBandSelectionInterface() = default;

    // The archive array of the picked ids.
    virtual std::uint32_t arrayId() const = 0;
    // Adds the ids the item contributes to a band over `band` (plan
    // coordinates); items of other kinds add nothing.
    virtual void collect(const QGraphicsItem* item, const QRectF& band, Pellin::Bitvector& ids) const = 0;
    virtual void apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids, int flags) const = 0;

protected:
    // Adds an item's id; an item not stored yet (id -1) adds nothing.
    static void addId(Pellin::Bitvector& ids, int id);
};
