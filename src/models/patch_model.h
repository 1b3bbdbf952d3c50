#pragma once

// What is patched to the universe shown in the patch panel: the fixtures
// whose output starts on one of its channels, each with its channel span,
// its channel levels, its label and the colour of its space, in ascending
// start address. The universe is the one selected when exactly one universe
// is selected. The entries are read from the patch cache it is handed, under
// its read lock (the timeline-build workers read it too).

#include "appengine/usage_tracker/patch_record_container.h"
#include "archive/object_base.h"
#include "pellin_core/id_set.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <cstdint>
#include <set>
#include <vector>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Fixture;
class PatchCache;
class Space;
class IdChangeSet;
class Universe;
class VeskoSelectionManager;

class PatchModel : public QObject
{
    Q_OBJECT

public:
    // One patched fixture on the shown universe.
    struct Patch
    {
        // An entry of no fixture with `channels` zero levels (the patch
        // grid's previews).
        static Patch empty(std::uint32_t channels);

        // The fixture's name with its number; for a model of several modes
        // the mode in parentheses behind. Empty for no fixture.
        QString label() const;

        int index = -1;
        int fixtureId = -1;
        int fixtureModelId = -1;
        std::uint16_t startAddress = 0;
        std::uint32_t channelCount = 0;
        // One level per channel, as the model writes them for the patch point.
        std::vector<std::uint8_t> channelLevels;
        std::uint64_t patchPoint = 256;
        bool severalPatchPoints = false;
        // Invalid when the fixture is in no space.
        QColor spaceColour;
    };

    PatchModel(const VeskoSelectionManager& selection, const PatchCache& patchCache, QObject* parent = nullptr);
    // The fixture's highlight level of each channel of the footprint the
    // record patches (its model's highlight values for the patch point).
    static std::vector<std::uint8_t> highlightLevels(const Fixture& fixture, const PatchRecordContainer::Entry& record);
    ~PatchModel() override;

    // The universe whose patch is shown; -1 while none is.
    std::int32_t universeId() const { return m_universeId; }
    // The address kind of the shown universe; 0 when none is shown.
    std::uint16_t universeKind() const;
    // Channels of the shown universe by its kind of output; 0 when none is shown.
    std::uint32_t channelCount() const;
    const std::vector<Patch>& entries() const { return m_entries; }
    // The first entry whose span holds the channel; null when none does.
    const Patch* entryAtChannel(std::uint32_t channel) const;
    // The entry with that index; null when there is none.
    const Patch* entryWithIndex(int index) const;
    // The lowest start among the entries whose index is set; 0xFFFFFFFF when none is.
    std::uint32_t lowestStart(const Pellin::Bitvector& indexes) const;
    // The channels of the fixtures of the entries whose index is set, on the
    // shown universe from each entry's start.
    PatchRecordContainer patchTableOfEntries(const Pellin::Bitvector& indexes) const;
    // The same for the entries whose span holds a set channel.
    PatchRecordContainer patchTableOfChannels(const Pellin::Bitvector& channels) const;

    // Shows another universe (-1 none), announced before and after.
    void showUniverse(std::int32_t universeId);
    // Shows no universe: the project closing, or a selection of none or several.
    void clearUniverse();

    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // Follow the open project's edits.
    void onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes);
    // Every entry's space colour again, from the usage tracker.
    void refreshColours();
    void onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes);

signals:
    void patchChanged();
    void universeAboutToChange();
    void universeChanged(std::int32_t universeId);

private:
    void addFixtureChannels(PatchRecordContainer& table, const Patch& entry) const;
    void onPatchCacheChanged(const std::set<Archive::ObjectId>& universes, const std::set<Archive::ObjectId>& controllers);
    void rebuild();
    Patch makeEntry(const Fixture& fixture, const PatchRecordContainer::Entry& record) const;
    static QColor colourOfFixture(int fixtureId);

    const VeskoSelectionManager& m_selection;
    const PatchCache& m_patchCache;
    std::int32_t m_universeId = -1;
    Archive::ConstObjectPtr<Universe> m_universe;
    std::vector<Patch> m_entries;
};
