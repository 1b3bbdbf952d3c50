#pragma once

// The state of a rubber band for one kind of object: the ids under the band
// at its last move and the kind's selection as it was when the band began.
// Only the differences between two moves reach the shared selection.

#include "pellin_core/id_set.h"

#include <QPointF>

#include <cstddef>
#include <optional>

class RubberBandSelectionInterface;
class VeskoPlanItemProvider;
class VeskoSelectionManager;

class RubberBandContextData
{
public:
    RubberBandContextData(VeskoSelectionManager& selection, const RubberBandSelectionInterface& kind,
                          const VeskoPlanItemProvider& items);
    virtual ~RubberBandContextData() = default;

    const RubberBandSelectionInterface& kind() const { return m_kind; }
    // The ids of the kind whose items touch the band from start to end.
    Pellin::Bitvector getObjectIdsInRect(const QPointF& start, const QPointF& end) const;

    // One move of the band (see the selector); additive keeps what was
    // selected before the band began.
    void moved(const QPointF& start, const QPointF& end, bool additive);
    // Puts the kind's selection back as it was at the band's first move.
    void restore();
    void reset();
    void objectRemoved(std::uint32_t id);
    bool started() const { return m_snapshot.has_value(); }

private:
    VeskoSelectionManager& m_selection;
    const RubberBandSelectionInterface& m_kind;
    const VeskoPlanItemProvider& m_items;
    std::size_t m_size;
    Pellin::Bitvector m_inBand;
    std::optional<Pellin::Bitvector> m_snapshot;
};
