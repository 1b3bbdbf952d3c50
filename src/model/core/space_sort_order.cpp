/*
 * Numbers spaces in tree order in two passes: first the set's spaces are grouped by parent, then a
 * stack walks down from the top-level space.
 */
#include "model/core/space_sort_order.h"

#include "archive/typed_access.h"
#include "model/core/space.h"

#include <set>
#include <utility>
#include <vector>

namespace LxEngine {

std::map<std::uint32_t, std::uint32_t> getSpaceSortOrder(const Pellin::Bitvector& spaces)
{
    // Children of each parent, ordered by (user number, id).
    std::map<std::uint32_t, std::set<std::pair<std::uint32_t, std::uint32_t>>> children;
    for (auto bit = spaces.find_first(); bit != Pellin::Bitvector::npos; bit = spaces.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        const auto space = Archive::findObject<Space>(id);
        // The parent need not be in the set; a group whose parent is never reached stays
        // unnumbered.
        if (space)
            children[space->getLocation().spaceId].emplace(space->getUserNumber(), id);
    }
    std::map<std::uint32_t, std::uint32_t> order;
    std::vector<std::uint32_t> pending{Space::TopLevelSpaceId};
    std::uint32_t counter = 0;
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        // A stored cycle of parents cannot number a space twice.
        if (!order.emplace(id, counter).second)
            continue;
        ++counter;
        const auto found = children.find(id);
        if (found == children.end())
            continue;
        // Pushed in reverse because the stack pops the last entry first: for children 4 and 7, 7
        // goes in before 4, so 4 and its whole subtree are numbered before 7.
        for (auto child = found->second.rbegin(); child != found->second.rend(); ++child)
            pending.push_back(child->second);
    }
    return order;
}

} // namespace LxEngine
