/*
 * Hands the stored id sets to a visitor one id at a time, or to a function as a whole.
 */
#include "pellin_core/id_change_set.h"

void IdChangeSet::visit(Visitor& visitor) const
{
    for (const auto& [arrayId, ids] : m_sets) {
        // An array whose set is empty is still offered to accept.
        if (!visitor.accept(arrayId))
            continue;
        for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id))
            visitor.visit(arrayId, std::uint32_t(id));
    }
}

void IdChangeSet::forArray(std::uint32_t arrayId, const std::function<void(const Pellin::Bitvector&)>& function) const
{
    const auto found = m_sets.find(arrayId);
    if (found != m_sets.end())
        function(found->second);
}
