/*
 * Keeps a fixture-to-order map and an order-to-fixture multimap in step, so that each fixture held
 * has exactly one entry in both.
 */
#include "editors/fixture_order_map.h"

void FixtureOrderMap::clear()
{
    m_byFixture.clear();
    m_byOrder.clear();
}

std::int32_t FixtureOrderMap::orderOf(std::uint32_t fixtureId) const
{
    const auto found = m_byFixture.find(fixtureId);
    return found == m_byFixture.end() ? NoOrder : found->second;
}

void FixtureOrderMap::set(std::uint32_t fixtureId, std::int32_t order)
{
    const auto [entry, added] = m_byFixture.try_emplace(fixtureId, order);
    if (!added) {
        if (entry->second == order)
            return;
        auto [from, to] = m_byOrder.equal_range(std::uint32_t(entry->second));
        for (; from != to; ++from)
            if (from->second == fixtureId) {
                // Other fixtures may share this order, so only the pair with this id goes; erasing
                // invalidates the iterator, hence the break.
                m_byOrder.erase(from);
                break;
            }
        entry->second = order;
    }
    // A multimap places an equal key after the ones it holds.
    m_byOrder.emplace(std::uint32_t(order), fixtureId);
}
