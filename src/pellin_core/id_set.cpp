/*
 * Edits id sets with a bounds check first, and reads them back as single ids, packed bytes or runs
 * of neighbours. The iterator, the byte writer and the run walk all step from one set bit to the
 * next with find_first and find_next until npos.
 */
#include "pellin_core/id_set.h"

namespace Pellin {

Bitvector makeBitvector(std::uint64_t size, std::uint32_t id)
{
    Bitvector set(size);
    if (id != NoId && id < size)
        set.set(id);
    return set;
}

bool safeBitvectorTest(const Bitvector& set, std::uint32_t id)
{
    return id < set.size() && set.test(id);
}

bool safeBitvectorSet(Bitvector& set, std::uint32_t id, bool grow)
{
    if (id >= set.size()) {
        if (!grow)
            return false;
        // Widened before the addition, as 0xFFFFFFFF + 1 in 32 bits would wrap to 0.
        set.resize(std::size_t(id) + 1);
    }
    set.set(id);
    return true;
}

bool safeBitvectorFlip(Bitvector& set, std::uint32_t id, bool grow)
{
    if (id >= set.size()) {
        if (!grow)
            return false;
        set.resize(std::size_t(id) + 1);
    }
    set.flip(id);
    return true;
}

bool safeBitvectorReset(Bitvector& set, std::uint32_t id)
{
    if (id >= set.size())
        return false;
    set.reset(id);
    return true;
}

} // namespace Pellin

namespace {

std::uint64_t nextSet(const Pellin::Bitvector& set, std::uint64_t position)
{
    const std::size_t next = set.find_next(static_cast<std::size_t>(position));
    return next == Pellin::Bitvector::npos ? bitvector_iterator::End : next;
}

std::uint64_t firstSet(const Pellin::Bitvector& set)
{
    const std::size_t first = set.find_first();
    return first == Pellin::Bitvector::npos ? bitvector_iterator::End : first;
}

} // namespace

// Keeps only a pointer, so the set must outlive the iterator.
bitvector_iterator::bitvector_iterator(const Pellin::Bitvector& set)
    : m_set(&set)
    , m_position(firstSet(set))
{
}

bitvector_iterator& bitvector_iterator::operator++()
{
    // A default-constructed iterator has no set; it stands at End, so m_set is not touched.
    if (m_position != End)
        m_position = nextSet(*m_set, m_position);
    return *this;
}

bitvector_iterator bitvector_iterator::operator++(int)
{
    bitvector_iterator before = *this;
    ++*this;
    return before;
}

void bitvectorToBytes(const Pellin::Bitvector& set, std::uint8_t* bytes)
{
    const std::size_t count = (set.size() + 7) / 8;
    // The loop below only adds bits, so the bytes are cleared first; a size of 10 takes two bytes,
    // and id 9 becomes bit 1 of the second.
    std::fill(bytes, bytes + count, std::uint8_t(0));
    for (std::size_t id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
        bytes[id / 8] |= std::uint8_t(1u << (id % 8));
}

std::size_t bitvectorFromBytes(Pellin::Bitvector& set, const std::uint8_t* bytes)
{
    const std::size_t size = set.size();
    for (std::size_t id = 0; id < size; ++id)
        set[id] = (bytes[id / 8] >> (id % 8)) & 1u;
    return size;
}

void forEachBitvectorRun(const Pellin::Bitvector& set,
                         const std::function<void(std::uint32_t, std::uint32_t)>& fn)
{
    std::size_t id = set.find_first();
    if (id == Pellin::Bitvector::npos)
        return;
    std::size_t first = id;
    std::size_t last = id;
    for (id = set.find_next(id); id != Pellin::Bitvector::npos; id = set.find_next(id)) {
        // A gap closes the run: with 1, 2 and 5 set, 5 is not 3, so (1, 2) is reported and a new
        // run starts.
        if (id != last + 1) {
            fn(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
            first = id;
        }
        last = id;
    }
    // No gap follows the last run, so it is reported here.
    fn(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
}
