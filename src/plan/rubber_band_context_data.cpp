/*
 * Selects what a dragged band covers by applying differences: `moved` compares the ids now in the
 * band with those of the last move and passes on only the ones that entered or left. The first
 * move also keeps the selection as it was, for `restore` to go back to. `reset` has to come
 * between two drags, or the next would work from the old snapshot.
 */
#include "plan/rubber_band_context_data.h"

#include "appengine/services/vesko_selection_manager.h"
#include "plan/rubber_band_selection_interface.h"
#include "plan/vesko_plan_item_provider.h"

#include <QRectF>

// `m_inBand` is built from `m_size`, which must therefore be declared before it in the class.
RubberBandContextData::RubberBandContextData(VeskoSelectionManager& selection, const RubberBandSelectionInterface& kind,
                                             const VeskoPlanItemProvider& items)
    : m_selection(selection), m_kind(kind), m_items(items), m_size(selection.capacity(kind.arrayId())), m_inBand(m_size)
{
}

Pellin::Bitvector RubberBandContextData::getObjectIdsInRect(const QPointF& start, const QPointF& end) const
{
    Pellin::Bitvector ids(m_size);
    // The end may lie left of or above the start, which would give a negative size.
    const QRectF band = QRectF(start, end - start).normalized();
    m_items.visitItemsInRect(start, end, [&](QGraphicsItem* item) { m_kind.collect(item, band, ids); });
    return ids;
}

void RubberBandContextData::moved(const QPointF& start, const QPointF& end, bool additive)
{
    if (!m_snapshot) {
        m_snapshot = m_selection.selection(m_kind.arrayId());
        m_snapshot->resize(m_size);
    }
    const Pellin::Bitvector now = getObjectIdsInRect(start, end);
    Pellin::Bitvector left = m_inBand - now;
    const Pellin::Bitvector entered = now - m_inBand;
    m_inBand = now;
    // With 1 selected beforehand and 1 and 2 leaving the band, an additive drag deselects only 2,
    // a plain one both.
    if (additive)
        left -= *m_snapshot;
    m_kind.apply(m_selection, left, SelectionManager::Deselect);
    m_kind.apply(m_selection, entered, SelectionManager::Select);
}

void RubberBandContextData::restore()
{
    if (!m_snapshot)
        return;
    const Pellin::Bitvector now = m_selection.selection(m_kind.arrayId());
    Pellin::Bitvector current = now;
    current.resize(m_size);
    // Only what the band changed goes back, so the rest of the kind's
    // selection (and what links to it) is left alone.
    m_kind.apply(m_selection, current - *m_snapshot, SelectionManager::Deselect);
    m_kind.apply(m_selection, *m_snapshot - current, SelectionManager::Select);
}

void RubberBandContextData::reset()
{
    m_inBand.reset();
    m_snapshot.reset();
}

void RubberBandContextData::objectRemoved(std::uint32_t id)
{
    // Otherwise `restore` would select the removed id again. An id past the sets' size has no bit
    // to clear.
    if (m_snapshot && id < m_snapshot->size())
        m_snapshot->reset(id);
    if (id < m_inBand.size())
        m_inBand.reset(id);
}
