/*
 * Keeps a list of the fixtures patched to one universe and answers questions about it by channel
 * or by entry index. A selection change picks the universe, and a change of the patch cache that
 * touches it rebuilds the list. Edits of fixtures and spaces arrive separately and leave the
 * list's structure alone: they only refresh colours or tell listeners to read the texts again.
 * Rebuilding replaces the entries, so pointers handed out by the lookups must not be kept across a
 * change.
 */
#include "models/patch_model.h"

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/id_change_set.h"
#include "text_utils/text_utils.h"

#include <algorithm>

PatchModel::Patch PatchModel::Patch::empty(std::uint32_t channels)
{
    Patch entry;
    entry.channelCount = channels;
    entry.channelLevels.assign(channels, 0);
    return entry;
}

// The text is looked up at each call and not stored in the entry, so a renamed fixture needs no
// rebuild.
QString PatchModel::Patch::label() const
{
    if (fixtureId == -1)
        return {};
    const QString text = TextUtils::fixtureName(std::uint32_t(fixtureId), true);
    if (!severalPatchPoints)
        return text;
    return text + QStringLiteral(" (")
           + TextUtils::patchPointName(std::uint32_t(fixtureModelId), patchPoint, false) + QLatin1Char(')');
}

PatchModel::PatchModel(const VeskoSelectionManager& selection, const PatchCache& patchCache, QObject* parent)
    : QObject(parent)
    , m_selection(selection)
    , m_patchCache(patchCache)
{
    connect(&m_patchCache, &PatchCache::patchChanged, this, &PatchModel::onPatchCacheChanged);
}

PatchModel::~PatchModel() = default;

std::uint16_t PatchModel::universeKind() const
{
    return m_universe ? std::uint16_t(m_universe->getProtocol()) : 0;
}

std::uint32_t PatchModel::channelCount() const
{
    if (!m_universe)
        return 0;
    // Protocols without a case of their own count as 512 channels.
    switch (m_universe->getProtocol()) {
    case OutputProtocol::JdzSdi: return 1536;
    case OutputProtocol::Dali: return 64;
    case OutputProtocol::CorvaneBrevlox: return 16;
    default: return 512;
    }
}

// The span is half open: a start of 10 with 4 channels covers 10 to 13. An entry without channels
// is never found.
const PatchModel::Patch* PatchModel::entryAtChannel(std::uint32_t channel) const
{
    for (const Patch& entry : m_entries)
        if (entry.startAddress <= channel && channel < entry.startAddress + entry.channelCount)
            return &entry;
    return nullptr;
}

const PatchModel::Patch* PatchModel::entryWithIndex(int index) const
{
    for (const Patch& entry : m_entries)
        if (entry.index == index)
            return &entry;
    return nullptr;
}

std::uint32_t PatchModel::lowestStart(const Pellin::Bitvector& indexes) const
{
    std::uint32_t lowest = 0xFFFFFFFFu;
    for (const Patch& entry : m_entries) {
        // The sign is tested before the cast, since -1 would become a huge position. Indexes
        // beyond the end of the bit set count as not set.
        if (entry.index >= 0 && std::size_t(entry.index) < indexes.size() && indexes.test(std::size_t(entry.index)))
            lowest = std::min<std::uint32_t>(lowest, entry.startAddress);
    }
    return lowest;
}

void PatchModel::addFixtureChannels(PatchRecordContainer& table, const Patch& entry) const
{
    // An entry does not store its universe, so the shown one is used; the entry must come from the
    // current list.
    PatchHelpers::addFixtureChannels(table, entry.fixtureId, entry.patchPoint, m_universeId, entry.startAddress);
}

PatchRecordContainer PatchModel::patchTableOfEntries(const Pellin::Bitvector& indexes) const
{
    PatchRecordContainer table;
    for (const Patch& entry : m_entries) {
        if (entry.index >= 0 && Pellin::safeBitvectorTest(indexes, std::uint32_t(entry.index)))
            addFixtureChannels(table, entry);
    }
    return table;
}

PatchRecordContainer PatchModel::patchTableOfChannels(const Pellin::Bitvector& channels) const
{
    PatchRecordContainer table;
    for (const Patch& entry : m_entries) {
        const std::size_t start = entry.startAddress;
        // Testing a bit beyond the end of the set is not allowed, and no later bit could be set
        // either.
        if (start >= channels.size() || entry.channelCount == 0)
            continue;
        // The first set channel at or after the start decides.
        const std::size_t first = channels.test(start) ? start : channels.find_next(start);
        // With a start of 10 and 4 channels, set bits 2 and 12 give first = 12, which is below 14,
        // so the fixture is added. If only bit 20 is set, it is left out. One hit adds the whole
        // fixture, not just the set channels.
        if (first != Pellin::Bitvector::npos && first < start + entry.channelCount)
            addFixtureChannels(table, entry);
    }
    return table;
}

void PatchModel::showUniverse(std::int32_t universeId)
{
    if (universeId == m_universeId)
        return;
    if (universeId == -1) {
        clearUniverse();
        return;
    }
    emit universeAboutToChange();
    // Id and object are both replaced before the rebuild, because its signal lets listeners ask
    // for the channel count of the new universe.
    m_universeId = universeId;
    m_universe = Archive::findObject<Universe>(Archive::ObjectId(universeId), 0);
    rebuild();
    emit universeChanged(universeId);
}

void PatchModel::clearUniverse()
{
    if (m_universeId == -1)
        return;
    emit universeAboutToChange();
    m_universeId = -1;
    m_universe = Archive::ConstObjectPtr<Universe>();
    // The universe is already reset here, so listeners find neither entries nor channels. An empty
    // list stays empty and needs no patch signal.
    if (!m_entries.empty()) {
        m_entries.clear();
        emit patchChanged();
    }
    emit universeChanged(-1);
}

void PatchModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    constexpr std::uint32_t Universes = VeskoSelectionManager::Universes;
    if (!deselected.containsArray(Universes) && !selected.containsArray(Universes))
        return;
    // The change sets only tell whether universes are concerned; the decision uses the complete
    // current selection, as one deselected universe may leave exactly one behind.
    const Pellin::Bitvector& universes = m_selection.selection(Universes);
    if (universes.count() == 1)
        showUniverse(std::int32_t(universes.find_first()));
    else
        clearUniverse();
}

// Gives an invalid colour when the tracker reports no space or the space cannot be found.
// `fromRgba` keeps the alpha part of the stored colour.
QColor PatchModel::colourOfFixture(int fixtureId)
{
    const std::uint32_t spaceId = UsageTracker::getSpaceOfFixture(std::uint32_t(fixtureId));
    if (spaceId == 0xFFFFFFFFu)
        return {};
    const auto space = Archive::findObject<Space>(Archive::ObjectId(spaceId), 0);
    return space ? QColor::fromRgba(space->getColour()) : QColor();
}

void PatchModel::rebuild()
{
    m_entries.clear();
    if (m_universeId != -1) {
        const PatchCache& cache = m_patchCache;
        // Held while the records are walked, and released at the end of this block, before the
        // signal below runs the listeners.
        const PatchCache::ReadHolder lock = cache.readLock();
        // End of the last accepted span, exclusive. After a fixture at 0 with 16 channels, a
        // record at 8 is skipped and one at 16 is kept. This relies on records arriving in
        // ascending address order; skipped records do not extend the span.
        std::uint32_t spanEnd = 0;
        for (const PatchRecordContainer::Entry& record : cache.entries().entriesOfUniverse(m_universeId)) {
            // A fixture's further elements, and a fixture patched inside an
            // earlier one's span, get no entry.
            if (record.containerId != -1 || record.address < spanEnd)
                continue;
            const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(record.objectId), 0);
            if (!fixture)
                continue;
            m_entries.push_back(makeEntry(*fixture, record));
            spanEnd = std::uint32_t(record.address) + m_entries.back().channelCount;
        }
    }
    emit patchChanged();
}

PatchModel::Patch PatchModel::makeEntry(const Fixture& fixture, const PatchRecordContainer::Entry& record) const
{
    Patch entry;
    // Taken before the entry is appended, so the index equals the entry's position in the list.
    entry.index = int(m_entries.size());
    entry.fixtureId = record.objectId;
    entry.fixtureModelId = int(fixture.getModelId());
    entry.startAddress = record.address;
    entry.patchPoint = record.patchPoint;
    const auto model = Archive::findObject<FixtureModel>(fixture.getModelId(), 0);
    entry.channelLevels = highlightLevels(fixture, record);
    // Taken from the levels, so that the span and the number of levels cannot differ.
    entry.channelCount = std::uint32_t(entry.channelLevels.size());
    entry.severalPatchPoints = model && model->getPatchMap().size() > 1;
    entry.spaceColour = colourOfFixture(record.objectId);
    return entry;
}

std::vector<std::uint8_t> PatchModel::highlightLevels(const Fixture& fixture, const PatchRecordContainer::Entry& record)
{
    const auto model = Archive::findObject<FixtureModel>(fixture.getModelId(), 0);
    // Without a model, the width of the record sets the size and the levels stay zero.
    std::uint32_t channels = model ? model->getChannelCount(record.patchPoint, true) : record.width;
    // A model counts a channel at most once per channel of the universe.
    channels = std::min<std::uint32_t>(channels, 0x10000);
    std::vector<std::uint8_t> levels(channels, 0);
    if (model && channels > 0)
        model->renderValues(record.patchPoint, levels.data(), 0, channels, 1);
    return levels;
}

void PatchModel::onPatchCacheChanged(const std::set<Archive::ObjectId>& universes, const std::set<Archive::ObjectId>&)
{
    // The test for -1 comes first, so that the marker for no universe is never looked up as an id.
    if (m_universeId != -1 && universes.count(Archive::ObjectId(m_universeId)))
        rebuild();
}

void PatchModel::onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes)
{
    // Labels show names and numbers: the entries stay, their texts change.
    for (const auto& [before, after] : changes.modified) {
        // One signal covers the whole change, so the first difference ends the search. The fixture
        // need not be on the shown universe.
        if (before->getUserName() != after->getUserName() || before->getUserNumber() != after->getUserNumber()) {
            emit patchChanged();
            return;
        }
    }
}

// Addresses and levels stay as they are, so this needs neither the patch cache nor its lock.
void PatchModel::refreshColours()
{
    for (Patch& entry : m_entries)
        entry.spaceColour = colourOfFixture(entry.fixtureId);
    emit patchChanged();
}

void PatchModel::onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes)
{
    for (const auto& [before, after] : changes.modified) {
        if (before->getColour() != after->getColour()) {
            // Refreshes all entries at once, so further changed spaces need no look.
            refreshColours();
            return;
        }
    }
}
