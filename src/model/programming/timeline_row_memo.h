#pragma once

// The row of each single-row element of a timeline, remembered by element id
// for the length of one group move, which changes times but never rows. The
// blocker searches of a large move ask, for every element that starts or
// ends on their way, whether it shares a row with the moving one; answered
// from the fragments, each question reads two fragments and the nodes of
// their row sets, scattered over the heap, which at thousands of elements
// misses the processor's caches on nearly every read. Answered from here, a
// pair of single-row elements costs two reads of one compact table; any
// other pair is answered by the fragments as before.

#include "model/programming/timeline_fragment.h"

#include <cstdint>
#include <vector>

class TimelineRowMemo
{
public:
    // Room for the element ids below `idLimit`.
    explicit TimelineRowMemo(std::uint32_t idLimit) : m_rows(idLimit), m_kinds(idLimit, NotRead) {}

    bool sharesRow(std::uint32_t id, const TimelineFragment& fragment, std::uint32_t otherId,
                   const TimelineFragment& other)
    {
        if (kind(id, fragment) == OneRow && kind(otherId, other) == OneRow)
            return m_rows[id] == m_rows[otherId];
        return fragment.sharesRow(other);
    }

    // Whether both elements are single-row elements already read, on
    // different rows: answered from the table alone, without reading either
    // element's slot, which a search that meets the same elements again and
    // again would otherwise read every time.
    bool knownApart(std::uint32_t id, std::uint32_t otherId) const
    {
        return id < m_kinds.size() && otherId < m_kinds.size() && m_kinds[id] == OneRow &&
               m_kinds[otherId] == OneRow && m_rows[id] != m_rows[otherId];
    }

private:
    enum Kind : std::uint8_t { NotRead, OneRow, OtherRows };

    Kind kind(std::uint32_t id, const TimelineFragment& fragment)
    {
        if (id >= m_kinds.size())
            return OtherRows;
        if (m_kinds[id] == NotRead) {
            const auto& rows = fragment.getTimelineEl().linkedRows;
            m_kinds[id] = rows.size() == 1 ? OneRow : OtherRows;
            if (rows.size() == 1)
                m_rows[id] = rows.begin()->toUInt64();
        }
        return static_cast<Kind>(m_kinds[id]);
    }

    std::vector<std::uint64_t> m_rows;
    std::vector<std::uint8_t> m_kinds;
};
