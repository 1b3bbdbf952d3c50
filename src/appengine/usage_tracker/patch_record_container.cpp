/*
 * Stores patch entries in one multi-index container, so the same entry can be found by object,
 * element, universe and address, or in insertion order. Records from the archive are turned into
 * entries by makeEntry or makeHmzEntry, and the remove methods find them again by comparing the
 * fields those two fill in. Fixture entries have container id -1, video entries have element id
 * -1. Lookups return iterator ranges into the live container, not copies, so a range must not be
 * used after its entries are erased.
 */
#include "appengine/usage_tracker/patch_record_container.h"

#include "archive/access.h"
#include "model/output/hmz_patch_record.h"
#include "model/output/patch_record.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"

#include <algorithm>

// The copy is a container of its own: entries can be added or erased there without touching the
// source.
PatchRecordContainer PatchRecordContainer::copyOfFixture(const PatchRecordContainer& source, std::int32_t fixtureId)
{
    PatchRecordContainer copy;
    for (const Entry& entry : source.entriesOfFixture(fixtureId))
        copy.append(entry);
    return copy;
}

// Entries come fixture by fixture in ascending id, which becomes the insertion order of the copy.
PatchRecordContainer PatchRecordContainer::copyOfFixtures(const PatchRecordContainer& source,
                                                          const Pellin::Bitvector& fixtureIds)
{
    PatchRecordContainer copy;
    for (std::size_t id = fixtureIds.find_first(); id != Pellin::Bitvector::npos; id = fixtureIds.find_next(id)) {
        for (const Entry& entry : source.entriesOfFixture(std::int32_t(id)))
            copy.append(entry);
    }
    return copy;
}

PatchRecordContainer PatchRecordContainer::copyOfUniverses(const PatchRecordContainer& source,
                                                           const Pellin::Bitvector& universeIds)
{
    PatchRecordContainer copy;
    for (std::size_t id = universeIds.find_first(); id != Pellin::Bitvector::npos; id = universeIds.find_next(id)) {
        for (const Entry& entry : source.entriesOfUniverse(std::int32_t(id)))
            copy.append(entry);
    }
    return copy;
}

// Returns false when one of the indexes refuses the entry; the container is then unchanged.
bool PatchRecordContainer::append(const Entry& entry)
{
    return m_entries.get<BySequence>().push_back(entry).second;
}

bool PatchRecordContainer::contains(const Entry& entry) const
{
    return m_entries.get<ByEntry>().count(entry) != 0;
}

PatchRecordContainer::ObjectRange PatchRecordContainer::entriesOfObject(std::int32_t objectId,
                                                                        std::int32_t containerId) const
{
    const auto [first, last] = m_entries.get<ByObject>().equal_range(std::make_tuple(objectId, containerId));
    return {first, last};
}

PatchRecordContainer::ElementRange PatchRecordContainer::entriesOfElement(std::int32_t elementId) const
{
    const auto [first, last] = m_entries.get<ByElement>().equal_range(elementId);
    return {first, last};
}

// Passing just the first part of the composite key matches the universe at any address.
PatchRecordContainer::UniverseRange PatchRecordContainer::entriesOfUniverse(std::int32_t universeId) const
{
    const auto [first, last] = m_entries.get<ByUniverse>().equal_range(std::make_tuple(universeId));
    return {first, last};
}

// Finds entries that start at the address. One that starts at 10 with width 4 is not found at 12.
PatchRecordContainer::UniverseRange PatchRecordContainer::entriesAt(std::int32_t universeId,
                                                                    std::uint16_t address) const
{
    const auto [first, last] = m_entries.get<ByUniverse>().equal_range(std::make_tuple(universeId, address));
    return {first, last};
}

// The result can lie beyond the universe. If universe 2 has entries at 1 and 10, address 5 gives
// the one at 10, but address 11 gives the next universe's first entry or the end, so check
// universeId before use.
PatchRecordContainer::UniverseIndex::const_iterator PatchRecordContainer::lowerBound(std::int32_t universeId,
                                                                                   std::uint16_t address) const
{
    return m_entries.get<ByUniverse>().lower_bound(std::make_tuple(universeId, address));
}

// Returns the entry after the erased one, which lets a caller erase while walking the index.
PatchRecordContainer::UniverseIndex::const_iterator PatchRecordContainer::erase(UniverseIndex::const_iterator position)
{
    return m_entries.get<ByUniverse>().erase(position);
}

void PatchRecordContainer::removeUniverse(std::int32_t universeId)
{
    auto& index = m_entries.get<ByUniverse>();
    const auto [first, last] = index.equal_range(std::make_tuple(universeId));
    index.erase(first, last);
}

// Undoes addPatchRecords for the given records. Several entries may start at one channel, so each
// is compared in full and the others stay.
void PatchRecordContainer::removePatchRecords(std::int32_t universeId, const std::set<PatchRecord>& records)
{
    auto& index = m_entries.get<ByUniverse>();
    for (const PatchRecord& record : records) {
        auto [it, last] = index.equal_range(std::make_tuple(universeId, record.startChannel));
        while (it != last) {
            // Width is compared with the record's channel count because makeEntry stores it there;
            // the entry's own channelCount comes from the model. Container id -1 spares video
            // entries at the same address.
            if (it->elementId == std::int32_t(record.objectId) && it->patchPoint == record.value &&
                it->width == record.channelCount && it->containerId == -1)
                it = index.erase(it);
            else
                ++it;
        }
    }
}

// The container id must be the one the records were added with, otherwise nothing matches and the
// entries stay.
void PatchRecordContainer::removeHmzPatchRecords(std::int32_t containerId, std::int32_t universeId,
                                                 const std::set<HmzPatchRecord>& records)
{
    auto& index = m_entries.get<ByUniverse>();
    for (const HmzPatchRecord& record : records) {
        auto [it, last] = index.equal_range(std::make_tuple(universeId, record.startChannel));
        while (it != last) {
            if (it->elementId == -1 && it->objectId == record.objectId && it->containerId == containerId &&
                it->patchPoint == record.value)
                it = index.erase(it);
            else
                ++it;
        }
    }
}

// Copies what the record holds, then adds what the fixture and model know. If a lookup fails, the
// entry is returned with the remaining fields at their initial values, so the record's channels
// still show in the universe.
PatchRecordContainer::Entry PatchRecordContainer::makeEntry(std::int32_t universeId, const PatchRecord& record)
{
    Entry entry;
    entry.elementId = std::int32_t(record.objectId);
    entry.containerId = -1;
    entry.universeId = universeId;
    entry.patchPoint = record.value;
    entry.address = record.startChannel;
    entry.width = record.channelCount;
    const Archive::ConstObjectPtr<FixtureElement> element(
        Archive::getFromContext(FixtureElement::_getArrayId(), record.objectId));
    if (!element)
        return entry;
    entry.objectId = std::int32_t(element->getFixtureId());
    const Archive::ConstObjectPtr<Fixture> fixture(Archive::getFromContext(Fixture::_getArrayId(), element->getFixtureId()));
    if (!fixture)
        return entry;
    const Archive::ConstObjectPtr<FixtureModel> model(
        Archive::getFromContext(FixtureModel::_getArrayId(), fixture->getModelId()));
    const std::vector<std::uint32_t>& elements = fixture->getElementIds();
    // The element's position in the fixture is also its index in the model's element list.
    const auto position = std::find(elements.begin(), elements.end(), record.objectId);
    if (model && position != elements.end()) {
        const std::size_t index = std::size_t(position - elements.begin());
        // The model may have fewer elements than the fixture; channelCount then keeps its initial
        // value.
        if (index < model->getElements().size())
            entry.channelCount = std::uint16_t(model->getElements()[index].getChannelCount(record.value, false));
    }
    // An element not in its fixture gives -1, kept as 65535.
    entry.elementOffset = position == elements.end()
                              ? 0xFFFF
                              : std::uint16_t(fixture->getChannelOffset(record.objectId, record.value));
    return entry;
}

// Needs no lookup: a video record names its object directly, so width and channel count are both
// the record's count and the offset is 0.
PatchRecordContainer::Entry PatchRecordContainer::makeHmzEntry(std::int32_t containerId, std::int32_t universeId,
                                                               const HmzPatchRecord& record)
{
    Entry entry;
    entry.objectId = record.objectId;
    entry.elementId = -1;
    entry.containerId = containerId;
    entry.universeId = universeId;
    entry.patchPoint = record.value;
    entry.address = record.startChannel;
    entry.width = record.channelCount;
    entry.channelCount = record.channelCount;
    entry.elementOffset = 0;
    return entry;
}

// Fixture and model are read at the moment of adding, so an entry keeps the offset and channel
// count of that time.
void PatchRecordContainer::addPatchRecords(std::int32_t universeId, const std::set<PatchRecord>& records)
{
    for (const PatchRecord& record : records)
        append(makeEntry(universeId, record));
}

void PatchRecordContainer::addHmzPatchRecords(std::int32_t containerId, std::int32_t universeId,
                                              const std::set<HmzPatchRecord>& records)
{
    for (const HmzPatchRecord& record : records)
        append(makeHmzEntry(containerId, universeId, record));
}
