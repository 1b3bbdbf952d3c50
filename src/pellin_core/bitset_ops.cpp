#include "pellin_core/bitset_ops.h"

#include <algorithm>
#include <limits>

namespace BitsetOps {

std::uint64_t setRange(Pellin::Bitvector& set, std::uint64_t first, std::uint64_t count)
{
    if (count == 0 || first > std::numeric_limits<std::uint64_t>::max() - count)
        return first;
    const std::uint64_t end = std::min<std::uint64_t>(first + count, set.size());
    if (first < end) {
        // The range set of dynamic_bitset fills whole blocks at a time.
        set.set(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first), true);
    }
    return first + count;
}

bool findFirstInRange(const Pellin::Bitvector& set, std::uint64_t first, std::uint64_t count)
{
    if (count == 0 || first >= set.size())
        return false;
    const std::uint64_t end =
        first > std::numeric_limits<std::uint64_t>::max() - count ? set.size()
                                                                  : std::min<std::uint64_t>(first + count, set.size());
    // The next set bit at or after first decides; find_next works block-wise.
    const auto next = first == 0 ? set.find_first() : set.find_next(static_cast<std::size_t>(first - 1));
    return next != Pellin::Bitvector::npos && next < end;
}

} // namespace BitsetOps
