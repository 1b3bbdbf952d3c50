#pragma once

// An in-memory set of patch entries, one per patched footprint: a fixture
// element at one patch point on a run of channels of a universe, or one record
// of a video controller's universe patch. Kept in insertion order and indexed
// four ways: by the whole entry (no duplicates), by patched object, by element
// and by universe and address. The application's patch cache mirrors the
// project in one; commands and views build short-lived ones of candidates.

#include "pellin_core/id_set.h"

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/identity.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <set>
#include <tuple>

class HmzPatchRecord;
class PatchRecord;

class PatchRecordContainer
{
public:
    struct Entry
    {
        // Fixture entry: the fixture owning the element. Video record: its object number.
        std::int32_t objectId = -1;
        std::int32_t elementId = -1;
        // -1 for fixture entries; the pixture container of a video controller's record.
        std::int32_t containerId = -1;
        std::int32_t universeId = -1;
        std::uint64_t patchPoint = 0;
        std::uint16_t address = 0;
        std::uint16_t width = 0;
        // Channels counted for usage; not part of the entry's identity.
        std::uint16_t channelCount = 0;
        std::uint16_t elementOffset = 0;

        auto identity() const
        {
            return std::tie(objectId, elementId, containerId, universeId, patchPoint, address, width);
        }
        bool operator<(const Entry& other) const { return identity() < other.identity(); }
        bool sameFootprint(const Entry& other) const { return identity() == other.identity(); }
    };

    struct BySequence {};
    struct ByEntry {};
    struct ByObject {};
    struct ByElement {};
    struct ByUniverse {};

    using Container = boost::multi_index_container<
        Entry,
        boost::multi_index::indexed_by<
            boost::multi_index::sequenced<boost::multi_index::tag<BySequence>>,
            boost::multi_index::ordered_unique<boost::multi_index::tag<ByEntry>, boost::multi_index::identity<Entry>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByObject>,
                boost::multi_index::composite_key<Entry, boost::multi_index::member<Entry, std::int32_t, &Entry::objectId>,
                                                  boost::multi_index::member<Entry, std::int32_t, &Entry::containerId>>>,
            boost::multi_index::ordered_non_unique<boost::multi_index::tag<ByElement>,
                                                   boost::multi_index::member<Entry, std::int32_t, &Entry::elementId>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByUniverse>,
                boost::multi_index::composite_key<Entry, boost::multi_index::member<Entry, std::int32_t, &Entry::universeId>,
                                                  boost::multi_index::member<Entry, std::uint16_t, &Entry::address>>>>>;

    using UniverseIndex = Container::index<ByUniverse>::type;
    using ObjectIndex = Container::index<ByObject>::type;
    using ElementIndex = Container::index<ByElement>::type;
    template <typename Iterator>
    struct Range
    {
        Iterator first;
        Iterator last;
        Iterator begin() const { return first; }
        Iterator end() const { return last; }
        bool empty() const { return first == last; }
        std::size_t size() const { return std::size_t(std::distance(first, last)); }
    };
    using UniverseRange = Range<UniverseIndex::const_iterator>;
    using ObjectRange = Range<ObjectIndex::const_iterator>;
    using ElementRange = Range<ElementIndex::const_iterator>;

    PatchRecordContainer() = default;

    // Filtered copies: one fixture; fixtures in ascending id order; universes
    // in ascending id order, each in address order.
    static PatchRecordContainer copyOfFixture(const PatchRecordContainer& source, std::int32_t fixtureId);
    static PatchRecordContainer copyOfFixtures(const PatchRecordContainer& source, const Pellin::Bitvector& fixtureIds);
    static PatchRecordContainer copyOfUniverses(const PatchRecordContainer& source,
                                                const Pellin::Bitvector& universeIds);

    // False when an entry of the same footprint is present (count and offset aside).
    bool append(const Entry& entry);
    bool contains(const Entry& entry) const;
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // Insertion order.
    Container::index<BySequence>::type::const_iterator begin() const { return m_entries.get<BySequence>().begin(); }
    Container::index<BySequence>::type::const_iterator end() const { return m_entries.get<BySequence>().end(); }

    ObjectRange entriesOfObject(std::int32_t objectId, std::int32_t containerId) const;
    ObjectRange entriesOfFixture(std::int32_t fixtureId) const { return entriesOfObject(fixtureId, -1); }
    ElementRange entriesOfElement(std::int32_t elementId) const;
    // Ascending address.
    UniverseRange entriesOfUniverse(std::int32_t universeId) const;
    UniverseRange entriesAt(std::int32_t universeId, std::uint16_t address) const;
    UniverseIndex::const_iterator lowerBound(std::int32_t universeId, std::uint16_t address) const;
    UniverseIndex::const_iterator universeEnd() const { return m_entries.get<ByUniverse>().end(); }
    bool hasEntriesOnUniverse(std::int32_t universeId) const { return !entriesOfUniverse(universeId).empty(); }

    // The next entry in universe order.
    UniverseIndex::const_iterator erase(UniverseIndex::const_iterator position);
    void removeUniverse(std::int32_t universeId);
    // Removes exactly the entries of these records: another footprint that
    // starts at the same address stays.
    void removePatchRecords(std::int32_t universeId, const std::set<PatchRecord>& records);
    void removeHmzPatchRecords(std::int32_t containerId, std::int32_t universeId,
                               const std::set<HmzPatchRecord>& records);
    void clear() { m_entries.clear(); }

    // Reads the element's fixture and model as the calling thread sees the archive.
    static Entry makeEntry(std::int32_t universeId, const PatchRecord& record);
    static Entry makeHmzEntry(std::int32_t containerId, std::int32_t universeId, const HmzPatchRecord& record);
    void addPatchRecords(std::int32_t universeId, const std::set<PatchRecord>& records);
    void addHmzPatchRecords(std::int32_t containerId, std::int32_t universeId, const std::set<HmzPatchRecord>& records);

private:
    Container m_entries;
};
