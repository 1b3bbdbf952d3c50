#pragma once

// The effect orders the fixture-order editor works on, in two views: by
// fixture id (one order each) and by order, ascending, fixtures of equal
// order in the order they were given it. Both compare their keys as
// unsigned 32-bit numbers, so order -1 (none) sorts after every real order.

#include <cstdint>
#include <map>

class FixtureOrderMap
{
public:
    static constexpr std::int32_t NoOrder = -1;

    using ByFixture = std::map<std::uint32_t, std::int32_t>;
    // Order (as unsigned) to fixture id.
    using ByOrder = std::multimap<std::uint32_t, std::uint32_t>;

    void clear();
    bool empty() const { return m_byFixture.empty(); }
    std::size_t size() const { return m_byFixture.size(); }
    bool contains(std::uint32_t fixtureId) const { return m_byFixture.count(fixtureId) != 0; }
    // NoOrder for a fixture the map does not hold.
    std::int32_t orderOf(std::uint32_t fixtureId) const;
    // Adds the fixture or gives it a new order; a new order places it after
    // the fixtures that already have that order.
    void set(std::uint32_t fixtureId, std::int32_t order);

    const ByFixture& byFixture() const { return m_byFixture; }
    const ByOrder& byOrder() const { return m_byOrder; }

    bool operator==(const FixtureOrderMap& other) const { return m_byFixture == other.m_byFixture; }

private:
    ByFixture m_byFixture;
    ByOrder m_byOrder;
};
