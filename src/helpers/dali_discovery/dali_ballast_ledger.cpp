/*
 * Keeps a list of known ballasts, looked up by random address, and uses it to pair the ballasts
 * found on the bus with project fixtures. remember rebuilds the list and recall then corrects it
 * from the project, so they run in that order; follow, readdressedAll and addressedHere keep it
 * current as the bus changes. match reads the list without altering it, and its result goes to
 * missing, which names the patched fixtures left over. Short addresses are zero-based, and -1
 * stands for no fixture or no address.
 */
#include "helpers/dali_discovery/dali_ballast_ledger.h"

#include <algorithm>

DaliBallastLedger::Randoms DaliBallastLedger::noRandoms()
{
    Randoms randoms;
    randoms.fill(UnknownRandom);
    return randoms;
}

DaliBallastLedger::Patched DaliBallastLedger::nothingPatched()
{
    Patched patched;
    // Zero would not do as the empty mark, because the code takes every fixture number from 0 up
    // as real.
    patched.fill(-1);
    return patched;
}

// List is deduced as const or not, so match gets a read-only iterator while recall, follow and
// addressedHere can write through theirs.
template <class List>
auto DaliBallastLedger::knownBy(List& known, std::uint32_t random)
{
    return std::find_if(known.begin(), known.end(), [&](const Known& each) { return each.random == random; });
}

void DaliBallastLedger::remember(const Randoms& randoms, const Patched& patched)
{
    // This drops the fresh marks as well, so ballasts addressed before this call no longer count
    // as new.
    m_known.clear();
    for (int address = 0; address < AddressCount; ++address) {
        const std::uint32_t random = randoms[std::size_t(address)];
        // A ballast at an unpatched address is listed too, with fixture -1, so that its random
        // address is known.
        if (random != UnknownRandom)
            m_known.push_back({random, patched[std::size_t(address)], address});
    }
}

void DaliBallastLedger::recall(const std::vector<Commissioned>& commissioned, const Patched& patched)
{
    for (const Commissioned& each : commissioned) {
        // The address must pass its bounds test before it indexes patched. The random test refuses
        // the unknown mark and anything above 24 bits. The last test drops outdated records:
        // fixture 7 recorded at address 3 is ignored if patched[3] now holds 8.
        if (each.address < 0 || each.address >= AddressCount || each.fixture < 0 || each.random >= UnknownRandom
            || patched[std::size_t(each.address)] != each.fixture)
            continue;
        // The bus as last read only guessed the ballast at the address was
        // the fixture's; the project knows which one it was given.
        for (Known& known : m_known)
            if (known.fixture == each.fixture && known.random != each.random)
                known.fixture = -1;
        // Say the bus gave random A at address 3 fixture 7, while the project records B for
        // fixture 7. A has just lost the fixture and B receives it here, so match will not hand 7
        // to A by its short address.
        const auto known = knownBy(m_known, each.random);
        if (known != m_known.end())
            known->fixture = each.fixture;
        else
            m_known.push_back({each.random, each.fixture, each.address});
    }
}

void DaliBallastLedger::follow(const Found& found, const Randoms& randoms)
{
    for (int address = 0; address < AddressCount; ++address) {
        const std::uint32_t random = randoms[std::size_t(address)];
        if (!found.test(std::size_t(address)) || random == UnknownRandom)
            continue;
        const auto known = knownBy(m_known, random);
        // Only the place changes and the fixture stays, which is how a moved ballast remains the
        // same fixture. A ballast not yet listed starts without one, and match may still pair it
        // by short address.
        if (known != m_known.end())
            known->seenAt = address;
        else
            m_known.push_back({random, -1, address});
    }
}

// For example, {A, fixture 7, seen at 3} and a report {B, address 0, previous 3} give {B, fixture
// 7, seen at 0}; A is dropped because address 3 was replaced.
void DaliBallastLedger::readdressedAll(const std::vector<Readdressed>& given)
{
    const auto isGiven = [&](std::uint32_t random) {
        return std::any_of(given.begin(), given.end(), [&](const Readdressed& each) { return each.random == random; });
    };
    // Built apart from m_known because the lookups need the addresses held before the run. Writing
    // new ones in between could make one ballast's new address pass for another's old one.
    std::vector<Known> renewed;
    for (const Readdressed& each : given) {
        Known known{each.random, -1, each.address};
        // A ballast that drew the random address it had stays known by it;
        // the others by the short address they held before the run (not by
        // one a ballast seen during the run holds now).
        auto before = std::find_if(m_known.begin(), m_known.end(),
                                   [&](const Known& old) { return old.random == each.random && old.fixture >= 0; });
        if (before == m_known.end())
            before = std::find_if(m_known.begin(), m_known.end(), [&](const Known& old) {
                return each.previous >= 0 && old.seenAt == each.previous && !isGiven(old.random);
            });
        // With no earlier entry, or one without a fixture, the ballast stays at -1.
        if (before != m_known.end())
            known.fixture = before->fixture;
        renewed.push_back(known);
    }
    // Those the run did not reach keep what was known of them.
    for (const Known& old : m_known) {
        const bool reached =
            isGiven(old.random) || std::any_of(given.begin(), given.end(), [&](const Readdressed& each) {
                return each.previous >= 0 && each.previous == old.seenAt;
            });
        if (!reached)
            renewed.push_back(old);
    }
    m_known = std::move(renewed);
}

void DaliBallastLedger::addressedHere(const std::vector<std::uint32_t>& randoms)
{
    for (const std::uint32_t random : randoms) {
        const auto known = knownBy(m_known, random);
        // A ballast that already has a fixture is not marked fresh, so it keeps that fixture even
        // though it was addressed again. One added here has no place (-1) until follow sees it.
        if (known == m_known.end())
            m_known.push_back({random, -1, -1, true});
        else if (known->fixture < 0)
            known->fresh = true;
    }
}

bool DaliBallastLedger::isAddressedHere(std::uint32_t random) const
{
    // UnknownRandom names no particular ballast, so an address where no random was read never
    // counts as new.
    return random != UnknownRandom && std::any_of(m_known.begin(), m_known.end(), [&](const Known& each) {
               return each.random == random && each.fresh;
           });
}

std::vector<DaliBallastLedger::Missing> DaliBallastLedger::missing(const Matches& matches, const Patched& patched)
{
    std::vector<Missing> result;
    for (int address = 0; address < AddressCount; ++address) {
        const std::int32_t fixture = patched[std::size_t(address)];
        if (fixture < 0)
            continue;
        // All addresses are searched, since the ballast may have moved: fixture 7 patched at 3 but
        // matched at 9 is not missing.
        const bool found = std::any_of(matches.begin(), matches.end(),
                                       [&](const Match& match) { return match.fixture == fixture; });
        if (!found)
            result.push_back({address, fixture});
    }
    return result;
}

// The pass by random address goes first, so the weaker guess by short address can take only what
// is left. If fixture 7 is patched at 3 and its ballast is found at 9, matches[9] becomes {7, 3},
// which counts as moved, and the ballast now at 3 cannot get fixture 7.
DaliBallastLedger::Matches DaliBallastLedger::match(const Found& found, const Randoms& randoms,
                                                    const Patched& patched) const
{
    Matches matches{};
    std::vector<std::int32_t> claimed;
    claimed.reserve(AddressCount);
    const auto isClaimed = [&](std::int32_t fixture) {
        return std::find(claimed.begin(), claimed.end(), fixture) != claimed.end();
    };
    const auto whereIs = [&](std::int32_t fixture) {
        for (int address = 0; address < AddressCount; ++address)
            if (patched[std::size_t(address)] == fixture)
                return address;
        return -1;
    };
    // First the ballasts known by their random address.
    for (int address = 0; address < AddressCount; ++address) {
        const std::uint32_t random = randoms[std::size_t(address)];
        if (!found.test(std::size_t(address)) || random == UnknownRandom)
            continue;
        const auto known = knownBy(m_known, random);
        // Should two listed ballasts carry the same fixture, the one found at the lower short
        // address gets it.
        if (known == m_known.end() || known->fixture < 0 || isClaimed(known->fixture))
            continue;
        const int at = whereIs(known->fixture);
        if (at < 0)
            continue; // its fixture is no longer patched on this bus
        matches[std::size_t(address)] = {known->fixture, at};
        claimed.push_back(known->fixture);
    }
    const auto isNew = [&](std::uint32_t random) { return isAddressedHere(random); };
    // Its own ballast is known by random address, and is not this one.
    const auto hasOwnBallast = [&](std::int32_t fixture) {
        // This holds even if that ballast was not found. Its fixture then stays unmatched and
        // appears in missing, instead of going to whichever ballast answers at its address.
        return std::any_of(m_known.begin(), m_known.end(), [&](const Known& each) {
            return each.fixture == fixture && each.random != UnknownRandom;
        });
    };
    // Then by the short address a fixture is patched at, unless its own
    // ballast was found elsewhere, is known by another random address, or
    // the ballast there is a new one.
    for (int address = 0; address < AddressCount; ++address) {
        if (!found.test(std::size_t(address)) || matches[std::size_t(address)].fixture >= 0)
            continue;
        const std::int32_t fixture = patched[std::size_t(address)];
        if (fixture < 0 || isClaimed(fixture) || isNew(randoms[std::size_t(address)]) || hasOwnBallast(fixture))
            continue;
        matches[std::size_t(address)] = {fixture, address};
        claimed.push_back(fixture);
    }
    return matches;
}
