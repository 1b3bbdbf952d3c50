#pragma once

// The removal of fixtures and fixture instances with every trace: their
// elements, custom property values, group places, timeline rows, scene
// values, the records of the DALI ballasts they were commissioned to and,
// when the last fixture of a model goes, the model's emptied default group.
// The remover keeps all it took and puts it back on undo; it lives in
// its command, filled on redo, read on undo, cleared after undo. A second
// removal without clearing adds to what it keeps.

#include "archive/object_base.h"
#include "model/core/custom_properties.h"
#include "model/interfaces/dali_commissioned_ballasts.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/fixture_cleaner.h"
#include "operations/fixture_creation.h"
#include "operations/fixture_model_removal.h"
#include "operations/group_membership.h"
#include "operations/group_undo_data.h"
#include "operations/removed_timeline_element.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace TarnelOperations {

class FixtureRemover : public FixtureCleaner
{
public:
    // The instances of the instance mask, then the fixtures of the fixture mask.
    void remove(const Pellin::Bitvector& fixtures, const Pellin::Bitvector& instances,
                const FixtureRemovalCallback& removed, TimelineBuilder::Operations& operations);
    void removeFixture(std::uint32_t fixtureId, const FixtureRemovalCallback& removed,
                       TimelineBuilder::Operations& operations);
    // The default groups of the removed fixtures' models that are left empty.
    void removeEmptyDefaultGroups(TimelineBuilder::Operations& operations);
    // The removed fixtures' entries of the commissioned-ballast records.
    void dropCommissionedBallasts(const Pellin::Bitvector& fixtures);
    // The removed fixtures' models that nothing uses any more.
    void removeOrphanModels();
    void restore(TimelineBuilder::Operations& operations);
    void clear();

private:
    std::vector<Archive::PointerBase> m_fixtures;
    std::vector<Archive::PointerBase> m_elements;
    std::vector<Archive::PointerBase> m_instances;
    std::map<std::uint32_t, CustomProperties::PropertyMap> m_customValues;
    std::set<std::uint32_t> m_modelKeys;
    Pellin::Bitvector m_modelMask;
    FixtureModelUndo m_models;
    GroupMemberUndo m_groupMembers;
    std::vector<GroupRemoval> m_groups;
    RemovedTimelineElements m_timelines;
    // Commissioned-ballast records taken out whole, and the entries each
    // record touched held before.
    std::vector<Archive::PointerBase> m_ballastRecords;
    std::map<std::uint32_t, std::vector<DaliCommissionedBallasts::Entry>> m_ballastEntries;
};

} // namespace TarnelOperations
