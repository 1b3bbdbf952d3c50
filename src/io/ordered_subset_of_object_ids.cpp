/*
 * Keeps the candidates and the picked subset as two id lists and emits its signals after the lists
 * are updated, so that a view can read the new state at once.
 */
#include "io/ordered_subset_of_object_ids.h"

#include <algorithm>

void OrderedSubsetOfObjectIds::setIds(const std::vector<std::uint32_t>& candidates,
                                      const std::vector<std::uint32_t>& subset)
{
    m_candidates = candidates;
    m_subset = subset;
    emit reset();
}

void OrderedSubsetOfObjectIds::clear()
{
    m_candidates.clear();
    m_subset.clear();
    emit reset();
}

void OrderedSubsetOfObjectIds::setInSubset(std::uint32_t id, bool inSubset)
{
    if (inSubset) {
        // An id outside the candidates is refused, and the test for presence keeps an id from
        // being added twice.
        if (contains(id) || std::find(m_candidates.begin(), m_candidates.end(), id) == m_candidates.end())
            return;
        m_subset.push_back(id);
    } else {
        const auto removed = std::remove(m_subset.begin(), m_subset.end(), id);
        if (removed == m_subset.end())
            return;
        m_subset.erase(removed, m_subset.end());
    }
    emit subsetChanged();
}

bool OrderedSubsetOfObjectIds::contains(std::uint32_t id) const
{
    return indexOf(id) >= 0;
}

int OrderedSubsetOfObjectIds::indexOf(std::uint32_t id) const
{
    const auto found = std::find(m_subset.begin(), m_subset.end(), id);
    return found == m_subset.end() ? -1 : static_cast<int>(found - m_subset.begin());
}

void OrderedSubsetOfObjectIds::move(std::uint32_t id, int position)
{
    const int from = indexOf(id);
    if (from < 0)
        return;
    const int size = static_cast<int>(m_subset.size());
    const int to = std::clamp(position, 0, size);
    const auto at = m_subset.begin();
    // In 10, 20, 30, 40, moving 10 to position 2 puts it before 30: from is 0, to is 2, and the
    // result is 20, 10, 30, 40. Positions from and from + 1 both mean the id's present place, so
    // neither rotation runs.
    if (to < from)
        std::rotate(at + to, at + from, at + from + 1);
    else if (to > from + 1)
        std::rotate(at + from, at + from + 1, at + to);
    emit subsetOrderChanged();
}
