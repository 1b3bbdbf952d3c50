#pragma once

// Id sets: growable bit sets indexed by archive object id, the currency of
// selections, group masks and change sets. The safe operations never index
// past the set's size.

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <functional>
#include <iterator>

namespace Pellin {

using Bitvector = boost::dynamic_bitset<std::uint64_t>;

constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// A set of `size` clear bits, with `id` set unless it is NoId.
Bitvector makeBitvector(std::uint64_t size, std::uint32_t id = NoId);
bool safeBitvectorTest(const Bitvector& set, std::uint32_t id);
bool safeBitvectorSet(Bitvector& set, std::uint32_t id, bool grow);
bool safeBitvectorFlip(Bitvector& set, std::uint32_t id, bool grow);
bool safeBitvectorReset(Bitvector& set, std::uint32_t id);

} // namespace Pellin

// Walks the set ids of an id set in ascending order.
class bitvector_iterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::uint64_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::uint64_t*;
    using reference = const std::uint64_t&;

    static constexpr std::uint64_t End = ~std::uint64_t(0);

    bitvector_iterator() = default; // the end position
    explicit bitvector_iterator(const Pellin::Bitvector& set);

    reference operator*() const { return m_position; }
    pointer operator->() const { return &m_position; }
    bitvector_iterator& operator++();
    bitvector_iterator operator++(int);

    bool operator==(const bitvector_iterator& other) const { return m_position == other.m_position; }
    bool operator!=(const bitvector_iterator& other) const { return m_position != other.m_position; }

private:
    const Pellin::Bitvector* m_set = nullptr;
    std::uint64_t m_position = End;
};

// Packed form: id i in bit i mod 8 of byte i / 8. `bytes` must hold (size + 7) / 8 bytes.
void bitvectorToBytes(const Pellin::Bitvector& set, std::uint8_t* bytes);
// Sets or clears every id below the set's size from the packed form; the size stays.
std::size_t bitvectorFromBytes(Pellin::Bitvector& set, const std::uint8_t* bytes);

// Calls fn(first, last) once for every maximal run of consecutive ids, ascending.
void forEachBitvectorRun(const Pellin::Bitvector& set,
                         const std::function<void(std::uint32_t first, std::uint32_t last)>& fn);
