#pragma once

// A pool of small identifiers handed out and returned again: a bit set of the
// free ones among 1 .. capacity - 1 (0 is never handed out), a count of those
// in use and a search hint, so identifiers are reused as late as possible.

#include <cstdint>
#include <vector>

class IdPool
{
public:
    explicit IdPool(std::uint32_t capacity);

    // The next free identifier after the last one handed out, wrapping round;
    // 0 when every identifier is in use.
    std::uint32_t allocate();
    // Frees the identifier; one that is free already, 0, or one beyond the
    // capacity changes nothing.
    void release(std::uint32_t id);

    bool isUsed(std::uint32_t id) const;
    std::uint32_t usedCount() const { return m_used; }
    std::uint32_t capacity() const { return m_capacity; }

private:
    // The first free identifier in [from, to), or to when there is none.
    std::uint32_t findFree(std::uint32_t from, std::uint32_t to) const;

    std::uint32_t m_capacity;
    std::vector<std::uint64_t> m_free; // bit set: 1 is free
    std::uint32_t m_used = 0;
    std::uint32_t m_hint = 0;
};
