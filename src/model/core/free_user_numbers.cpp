/*
 * Hands out numbers from a bit vector of free ones. allocate() gets its number from peekNext(),
 * which searches onward from the hint with findNext(), and then marks it through claim(). A result
 * of 0 means that nothing was found, which is why the constructor and reset() take 0 out of the
 * pool. Loaded counts may disagree with the bits, so searches are bounded by the vector's size.
 */
#include "model/core/free_user_numbers.h"

#include "archive/stream.h"

#include <algorithm>

namespace {

constexpr std::uint32_t NoNumber = 0xFFFFFFFFu;

// The lowest free number at or above `from`, NoNumber when none.
std::uint32_t firstFreeFrom(const Pellin::Bitvector& bits, std::uint32_t from)
{
    if (from >= bits.size())
        return NoNumber;
    // find_next looks strictly after its argument, so the starting number needs its own test.
    const std::size_t found = bits.test(from) ? from : bits.find_next(from);
    return found == Pellin::Bitvector::npos ? NoNumber : static_cast<std::uint32_t>(found);
}

} // namespace

// Number 0 is counted as used, so a full pool has usedCount equal to capacity: capacity 10 starts
// with nine free numbers and a count of 1.
FreeUserNumbers::FreeUserNumbers(std::uint32_t capacity)
    : freeBits(capacity)
    , usedCount(capacity == 0 ? 0 : 1)
    , capacity(capacity)
{
    freeBits.set();
    if (capacity != 0)
        freeBits.reset(0);
}

bool FreeUserNumbers::isFree(std::uint32_t number) const
{
    return Pellin::safeBitvectorTest(freeBits, number);
}

std::uint32_t FreeUserNumbers::findNext(std::uint32_t start, bool forward) const
{
    const auto size = static_cast<std::uint32_t>(freeBits.size());
    if (usedCount == capacity || size == 0)
        return 0;
    if (!forward) {
        // A start beyond the pool is cut to its size, so the first number tested is the top one.
        // The walk tests each number at most once: with size 10 and start 2 it goes 1, 0, 9, 8 and
        // so on, reaching 2 last.
        std::uint32_t n = std::min(start, size);
        for (std::uint32_t steps = 0; steps < size; ++steps) {
            if (n == 0)
                n = size;
            --n;
            if (freeBits.test(n))
                return n;
        }
        return 0;
    }
    // At the top number or beyond nothing lies above, and start + 1 could overflow; the search
    // goes straight to the wrap.
    if (start < size - 1) {
        const std::uint32_t above = firstFreeFrom(freeBits, start + 1);
        if (above != NoNumber)
            return above;
    }
    // Wrap to the lowest free number; a pool whose count disagrees with its bits has none.
    const std::uint32_t lowest = firstFreeFrom(freeBits, 1);
    return lowest == NoNumber ? 0 : lowest;
}

std::uint32_t FreeUserNumbers::peekNext() const
{
    const std::uint32_t n = findNext(searchHint, true);
    if (n != 0)
        return n;
    // The count may say full while bits are free (a stored pool is taken as stored).
    const std::uint32_t lowest = firstFreeFrom(freeBits, 1);
    return lowest == NoNumber ? 0 : lowest;
}

std::uint32_t FreeUserNumbers::allocate()
{
    const std::uint32_t n = peekNext();
    if (n != 0)
        claim(n, true);
    return n;
}

void FreeUserNumbers::claim(std::uint32_t number, bool moveHint)
{
    if (number == 0 || number >= freeBits.size())
        return;
    if (freeBits.test(number)) {
        freeBits.reset(number);
        ++usedCount;
    }
    // After the top number the hint returns to 0, so the next search begins at 1.
    if (moveHint)
        searchHint = number + 1 == freeBits.size() ? 0 : number;
}

void FreeUserNumbers::release(std::uint32_t number)
{
    if (number >= freeBits.size() || freeBits.test(number))
        return;
    freeBits.set(number);
    // A stored count of 0 would otherwise wrap to 4294967295.
    if (usedCount > 0)
        --usedCount;
}

void FreeUserNumbers::reset()
{
    freeBits.set();
    if (!freeBits.empty())
        freeBits.reset(0);
    usedCount = freeBits.empty() ? 0 : 1;
}

void FreeUserNumbers::load(Archive::InStream& in)
{
    in >> freeBits >> searchHint >> usedCount >> capacity;
}

void FreeUserNumbers::save(Archive::OutStream& out) const
{
    out << freeBits << searchHint << usedCount << capacity;
}
