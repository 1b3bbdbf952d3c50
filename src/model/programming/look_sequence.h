#pragma once

// The value lists that sequence and colour-sequence elements of a look step
// through: per key, the values in playing order.

#include "archive/record_code.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class LookSequence
{
public:
    ARCHIVE_RECORD_CODE(LookSequence, 172)

    using Values = std::vector<std::uint32_t>;

    // The values kept for the key, or null.
    const Values* find(std::uint32_t key) const;
    void append(std::uint32_t key, std::uint32_t value);
    // Repeats every list's first value at its end, so stepping wraps smoothly.
    // Lists are expected to hold a value each; empty ones stay empty.
    void closeLoops();

    const std::map<std::uint32_t, Values>& getEntries() const { return m_entries; }

    // Tag 8, count, per entry the key and the value vector (tag 6); a key read
    // twice keeps the later vector.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const LookSequence&) const = default;

private:
    std::map<std::uint32_t, Values> m_entries;
};
