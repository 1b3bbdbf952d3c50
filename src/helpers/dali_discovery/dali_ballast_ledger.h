#pragma once

// Which project fixture each ballast found on one DALI bus is, so that a
// ballast stays one fixture for its whole life. The ledger knows ballasts by
// their 24-bit random address: the fixture patched at the short address a
// ballast held when the helper opened, and the short address the ballast has
// been seen at since (a readdress of one ballast keeps its random address; a
// readdressing of all gives new ones, and the run's report says which old
// short address each new one replaced). A rediscovery finds each ballast's
// fixture by its random address where it is known, else by the short address
// the fixture is patched at; one fixture never goes to two ballasts, and a
// ballast found away from the address its fixture is patched at has moved.
// The short address alone never hands a fixture whose own ballast is known
// by its random address to another, nor gives one to a ballast addressed
// during this run (a new one): a removed ballast's fixture is not driven by
// the new ballast that took its address unless the user says so. What the
// project holds of the ballast each fixture was commissioned to outlasts the
// session: recalled when the helper opens, it tells a ballast swapped at the
// same short address after a restart or on another computer.

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

class DaliBallastLedger
{
public:
    static constexpr int AddressCount = 64;
    static constexpr std::uint32_t UnknownRandom = 0xFFFFFF;

    // The short addresses one ballast answers at.
    using Found = std::bitset<AddressCount>;
    // Per short address: the random address of the ballast read there,
    // UnknownRandom where none was read (or it never had one).
    using Randoms = std::array<std::uint32_t, AddressCount>;
    // Per short address: the fixture patched there, -1 for none.
    using Patched = std::array<std::int32_t, AddressCount>;

    struct Match
    {
        std::int32_t fixture = -1;
        // Where that fixture is patched now; another address than the
        // ballast's means the ballast moved.
        int patchedAt = -1;
        bool moved(int address) const { return fixture >= 0 && patchedAt != address; }
        bool operator==(const Match&) const = default;
    };
    using Matches = std::array<Match, AddressCount>;

    // A readdressing of all gave the ballast that held `previous` (-1 none)
    // the random address `random` at `address`.
    struct Readdressed
    {
        std::uint32_t random = UnknownRandom;
        int address = -1;
        int previous = -1;
    };

    // A fixture patched on the bus whose ballast was not found.
    struct Missing
    {
        int address = -1;
        std::int32_t fixture = -1;
        bool operator==(const Missing&) const = default;
    };

    // A ballast the project holds as commissioned to a fixture patched at
    // that short address.
    struct Commissioned
    {
        std::uint32_t random = UnknownRandom;
        std::int32_t fixture = -1;
        int address = -1;
    };

    static Randoms noRandoms();
    static Patched nothingPatched();

    // Starts over from the bus as last read and the project's patch.
    void remember(const Randoms& randoms, const Patched& patched);
    // After remember: the ballasts the project holds as commissioned, each
    // as its fixture's own (in place of the one the bus last read at its
    // address), where the fixture is still patched at that address and the
    // random address is one a ballast holds.
    void recall(const std::vector<Commissioned>& commissioned, const Patched& patched);
    // The ballasts known by random address seen where they are now.
    void follow(const Found& found, const Randoms& randoms);
    // A readdressing of all: every ballast got a new random address.
    void readdressedAll(const std::vector<Readdressed>& given);
    // Addressing gave these ballasts their short address during this run:
    // they are new, not ballasts the project holds.
    void addressedHere(const std::vector<std::uint32_t>& randoms);
    // Whether addressing gave this ballast its short address during this run.
    bool isAddressedHere(std::uint32_t random) const;
    Matches match(const Found& found, const Randoms& randoms, const Patched& patched) const;
    // The fixtures patched on the bus that no ballast found is, in address
    // order.
    static std::vector<Missing> missing(const Matches& matches, const Patched& patched);
    std::size_t knownCount() const { return m_known.size(); }

private:
    struct Known
    {
        std::uint32_t random = UnknownRandom;
        std::int32_t fixture = -1;
        // Where the ballast was last seen on the bus.
        int seenAt = -1;
        bool fresh = false;
    };
    // The ballast known by that random address, or the list's end.
    template <class List>
    static auto knownBy(List& known, std::uint32_t random);
    std::vector<Known> m_known;
};
