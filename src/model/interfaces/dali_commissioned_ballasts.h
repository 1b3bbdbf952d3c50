#pragma once

// Which ballast each DALI fixture of one bus was commissioned to: per fixture
// patched on the bus by the DALI discovery helper, its short address and the
// 24-bit random address of the ballast that answered there. It goes with the
// project, so that a ballast swapped at the same short address is told from
// the one its fixture was commissioned to after a restart or on another
// computer. One object per DALI universe, at the universe's id, in object
// array 59: an array of its own, whose file a program without it never opens,
// so the project's other records keep the form older programs and controllers
// read.
//
// Stream form: a uint32 count, then per entry the short address (uint8), the
// fixture id and the random address (uint32 each). Loading keeps entries as
// stored; what they claim is checked where they are used (`trusted`).

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <cstdint>
#include <vector>

class DaliCommissionedBallasts : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(772)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::DaliCommissionedBallasts; }

    static constexpr int AddressCount = 64;
    // The largest random address a ballast can hold; 0xFFFFFF is the value
    // of a ballast that has none.
    static constexpr std::uint32_t HighestRandom = 0xFFFFFE;

    struct Entry
    {
        std::uint8_t address = 0;
        std::uint32_t fixture = 0;
        std::uint32_t random = 0;
        bool operator==(const Entry&) const = default;
    };

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    ARCHIVE_CLONE(DaliCommissionedBallasts)

    const std::vector<Entry>& entries() const { return m_entries; }
    void setEntries(std::vector<Entry> entries) { m_entries = std::move(entries); }

    // The entries that can be believed: a short address of the bus and a
    // random address a ballast can hold, each address, fixture and random
    // address named once (an entry sharing any of them with another is
    // dropped together with it); none of a list longer than the bus.
    std::vector<Entry> trusted() const;
    // How many stored entries `trusted` drops.
    std::size_t untrustedCount() const { return m_entries.size() - trusted().size(); }

private:
    std::vector<Entry> m_entries;
};
