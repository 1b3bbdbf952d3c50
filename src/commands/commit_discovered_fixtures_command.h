#pragma once

// "Commit Discovered Fixtures": the devices a discovery found on one
// universe replace the universe's whole patch in one step. The universe's
// present entries come off; fixtures that this leaves with neither patch
// nor a place on the plan, and that no device was matched to, are deleted.
// Models the project lacks are copied from the fixture library once each
// (with a default group); every unmatched device becomes a new fixture of
// its model numbered after the project's highest (a number this commit
// frees only when no other is left), with the model's name and the device's
// RDM UIDs (taken from any fixture that carried them); a matched device
// keeps its fixture as it is. Every device is then patched at its start
// channel and mode. Undo restores the old patch, the deleted fixtures under
// their ids, and takes the new fixtures and models out again. A DALI
// discovery's commit also keeps, in the same step, which ballast (random
// address) each patched fixture of the universe now has.
//
// Refused before anything changes: no universe, neither devices nor patch
// to take out, clashing footprints, two devices matched to one fixture (all
// without a message);
// too few fixture numbers, fixtures, elements, functions, models or groups
// (told to the user). A UID reported by several devices stays with the
// first of them.

#include "appengine/usage_tracker/patch_record_container.h"
#include "archive/object_base.h"
#include "commands/discovered_fixtures.h"
#include "commands/undo_data_command.h"
#include "model/core/fixture_model_key.h"
#include "model/interfaces/dali_commissioned_ballasts.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <vector>

class FixtureLibrary;
class FixtureModel;
class PatchCache;

class CommitDiscoveredFixturesCommand : public UndoDataCommand
{
public:
    // `existing` is the universe's patch as the caller read it; entries of
    // other universes in it are ignored.
    CommitDiscoveredFixturesCommand(std::uint32_t universeId, const DiscoveryResult& discovery,
                                    const PatchRecordContainer& existing, const FixtureLibrary& library,
                                    const PatchCache& patchCache, const CommandServices& services,
                                    QUndoCommand* parent = nullptr);

    bool isValid() const override;

    const DiscoveryResult& discovery() const { return m_discovery; }
    // Filled by isValid.
    const Pellin::Bitvector& fixturesToRemove() const { return m_remove; }
    // Filled by the first redo.
    const Pellin::Bitvector& committedFixtures() const { return m_committed; }
    const Pellin::Bitvector& createdFixtures() const { return m_created; }
    const PatchRecordContainer& newPatch() const { return m_new; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    // The project's model (id) or the library's definition (id -1) of a key.
    struct ModelSource
    {
        const FixtureModel* model = nullptr;
        std::int32_t projectId = -1;
        // Holds a project model while the command points at it.
        Archive::PointerBase kept;
    };

    void dropRepeatedUids();
    void buildModelMap() const;
    bool checkCapacities() const;
    // The numbers the new fixtures take, in turn.
    struct NewNumbers
    {
        std::vector<std::uint32_t> numbers;
        std::size_t next = 0;
    };
    // One for each unmatched device while numbers last: first those above
    // the project's highest, then the lower free ones, and only then those
    // of the fixtures this commit deletes. Read before the deletes.
    std::vector<std::uint32_t> numbersForNewFixtures() const;
    // The fixture the device is patched as; none (0xFFFFFFFF) when left out.
    std::uint32_t commitDevice(const DiscoveredFixture& device, NewNumbers& numbers,
                               TimelineBuilder::Operations& operations);
    // The universe's record of which ballast each patched fixture now has
    // becomes these (none: no record), untouched when it holds them already.
    void keepSilentBallasts(std::vector<DaliCommissionedBallasts::Entry>& ballasts) const;
    void keepBallasts(std::vector<DaliCommissionedBallasts::Entry> ballasts) const;
    static void moveUidToFixture(std::uint64_t uid, std::uint32_t fixtureId);

    std::uint32_t m_universeId;
    DiscoveryResult m_discovery;
    PatchRecordContainer m_existing;
    const FixtureLibrary& m_library;
    const PatchCache& m_cache;
    mutable std::map<std::uint32_t, ModelSource> m_models;
    mutable Pellin::Bitvector m_remove;
    Pellin::Bitvector m_committed;
    Pellin::Bitvector m_created;
    PatchRecordContainer m_new;
};
