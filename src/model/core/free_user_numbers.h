#pragma once

// A pool of the user numbers of one object array (or one scope): bit n set
// means number n is free. Number 0 is never handed out. Stream form: the bit
// vector, uint32 search hint, uint32 used count, uint32 capacity; the owner
// frames it with tag 254. Every operation stays within the bit vector, also
// when stored fields disagree with it.

#include "archive/record_code.h"
#include "pellin_core/id_set.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class FreeUserNumbers
{
public:
    ARCHIVE_RECORD_CODE(FreeUserNumbers, 254)

    // An empty pool with no numbers.
    FreeUserNumbers() = default;
    // Numbers 1 to capacity - 1 free; 0 counts as used.
    explicit FreeUserNumbers(std::uint32_t capacity);

    bool isFree(std::uint32_t number) const;
    // The next free number after the search hint, wrapping past the top; 0 when the pool is full.
    std::uint32_t allocate();
    // The number allocate() would hand out now; changes nothing.
    std::uint32_t peekNext() const;
    // The nearest free number after (forward) or before the start, wrapping; 0 when the pool is full.
    std::uint32_t findNext(std::uint32_t start, bool forward) const;
    // Marks the number used (a used number is counted once); with moveHint the
    // search continues after it. Number 0 and numbers beyond the pool change nothing.
    void claim(std::uint32_t number, bool moveHint);
    // Frees the number when it is in use.
    void release(std::uint32_t number);
    // Every number free again but 0; the search hint stays where it was.
    void reset();

    // Read field for field, as stored.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const FreeUserNumbers&) const = default;

    Pellin::Bitvector freeBits;
    std::uint32_t searchHint = 0;
    std::uint32_t usedCount = 0;
    std::uint32_t capacity = 0;
};
