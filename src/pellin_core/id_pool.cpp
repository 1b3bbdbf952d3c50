/*
 * Hands out and takes back identifiers by clearing and setting bits in 64-bit words. Both allocate
 * and release change m_used along with the bit, so the count matches the identifiers in use.
 */
#include "pellin_core/id_pool.h"

#include <bit>

IdPool::IdPool(std::uint32_t capacity)
    : m_capacity(capacity)
    , m_free((capacity + 63) / 64, ~std::uint64_t(0))
{
    // Bits past the capacity and identifier 0 are never free.
    if (capacity % 64 != 0)
        m_free.back() = (std::uint64_t(1) << (capacity % 64)) - 1;
    if (!m_free.empty())
        m_free[0] &= ~std::uint64_t(1);
}

std::uint32_t IdPool::findFree(std::uint32_t from, std::uint32_t to) const
{
    while (from < to) {
        // The shift drops identifiers below from, so the zero count is an offset from it: from 70,
        // with 73 the next free one, the count is 3.
        const std::uint64_t word = m_free[from / 64] >> (from % 64);
        if (word != 0) {
            const std::uint32_t found = from + static_cast<std::uint32_t>(std::countr_zero(word));
            return found < to ? found : to;
        }
        from = (from / 64 + 1) * 64;
    }
    return to;
}

std::uint32_t IdPool::allocate()
{
    std::uint32_t id = findFree(m_hint + 1 < m_capacity ? m_hint + 1 : m_capacity, m_capacity);
    if (id == m_capacity)
        id = findFree(1, m_hint + 1 < m_capacity ? m_hint + 1 : m_capacity);
    // A failed second search returns its end, which can be a used identifier below the capacity,
    // so the bit decides.
    if (id >= m_capacity || !(m_free[id / 64] >> (id % 64) & 1u))
        return 0;
    m_free[id / 64] &= ~(std::uint64_t(1) << (id % 64));
    ++m_used;
    m_hint = id + 1 < m_capacity ? id : 0;
    return id;
}

void IdPool::release(std::uint32_t id)
{
    if (id == 0 || id >= m_capacity || !isUsed(id))
        return;
    m_free[id / 64] |= std::uint64_t(1) << (id % 64);
    --m_used;
}

bool IdPool::isUsed(std::uint32_t id) const
{
    return id > 0 && id < m_capacity && !(m_free[id / 64] >> (id % 64) & 1u);
}
