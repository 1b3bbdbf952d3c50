/*
 * Moves a set of fixture instances to one target fixture and tidies away the fixtures that lose
 * all of theirs. The validity check sorts those fixtures into a set to delete and a set to empty;
 * the edit and the selection handling read both later, so it has to run before the first redo. The
 * edit then reassigns, removes, cleans and refreshes the samplers, in that order. Around each run
 * the combined instances leave the selection and the ones that were selected return.
 */
#include "commands/combine_fixture_instances_command.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/fixture_creation_operations.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "operations/fixture_cleaner.h"
#include "operations/fixture_creation.h"
#include "operations/fixture_remover.h"
#include "operations/space_operations.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "text_utils/object_sets.h"

#include <QObject>

namespace {

constexpr std::uint32_t CombineNoSpace = 0xFFFFFFFFu;

// Sized to the array's capacity, so an object id serves directly as bit index; all bits start
// clear.
Pellin::Bitvector combineArrayBits(std::uint32_t arrayId)
{
    return Pellin::Bitvector(static_cast<std::size_t>(Archive::getArrayCapacity(arrayId)));
}

} // namespace

// m_toEmpty takes its size from m_toDelete, which works because the class declares m_toDelete
// first; keep that order. The target's space is read once, here, and the check and the edit both
// use that value.
CombineFixtureInstancesCommand::CombineFixtureInstancesCommand(const CommandServices& services,
                                                               const Pellin::Bitvector& instances,
                                                               std::uint32_t targetFixtureId, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Combine Fixture Instances"), services, parent)
    , m_instances(instances)
    , m_targetFixtureId(targetFixtureId)
    , m_targetSpace(UsageTracker::getSpaceOfFixture(targetFixtureId))
    , m_selected(combineArrayBits(FixtureInstance::_getArrayId()))
    , m_toDelete(combineArrayBits(Fixture::_getArrayId()))
    , m_toEmpty(m_toDelete.size())
{
}

bool CombineFixtureInstancesCommand::isValid() const
{
    if (m_instances.none() || !Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(m_targetFixtureId)))
        return false;
    Pellin::Bitvector emptied(m_toDelete.size());
    ObjectSets::fixturesFullyInInstanceSet(m_instances, emptied);
    // Rebuilt by every check, so nothing stays from an earlier one. A refusal inside the loop
    // leaves the sets partly filled; only a true result makes them complete.
    m_toDelete.reset();
    m_toEmpty.reset();
    bool any = false;
    for (auto bit = m_instances.find_first(); bit != Pellin::Bitvector::npos; bit = m_instances.find_next(bit)) {
        const auto instance = Archive::findCommittedObject<FixtureInstance>(static_cast<Archive::ObjectId>(bit));
        if (!instance)
            continue;
        // A fixture's instances all lie in one space.
        if (instance->getLocation().spaceId != m_targetSpace)
            return false;
        // Ids without an instance were skipped above, so a set of nothing but such ids is refused.
        any = true;
        const auto fixtureId = static_cast<std::uint32_t>(instance->getFixtureId());
        // With target 7 and fixture 5 owning instances 10 and 11, combining both marks 5, and its
        // patch decides between emptying and deleting. Combining only 10 leaves 5 its instance 11
        // and puts it in neither set. The target is passed over even when all its instances are in
        // the set.
        if (fixtureId == m_targetFixtureId || fixtureId >= emptied.size() || !emptied.test(fixtureId))
            continue;
        if (services().patchCache().isFixturePatched(static_cast<std::int32_t>(fixtureId)))
            m_toEmpty.set(fixtureId);
        else
            m_toDelete.set(fixtureId);
    }
    return any;
}

void CombineFixtureInstancesCommand::edit(TimelineBuilder::Operations& operations)
{
    // Comes before the removal, so the fixtures to delete no longer own these instances, which
    // live on with the target.
    for (auto bit = m_instances.find_first(); bit != Pellin::Bitvector::npos; bit = m_instances.find_next(bit))
        VeskoOperations::reassignFixtureInstance(m_targetFixtureId, static_cast<std::uint32_t>(bit));
    if (m_targetSpace != CombineNoSpace)
        TarnelOperations::collectSpaceTimelineOperations(m_targetSpace, operations);
    // What they take comes back through the undo data.
    if (m_toDelete.any()) {
        TarnelOperations::FixtureRemover remover;
        // The instance set is passed empty because the combined instances are kept.
        remover.remove(m_toDelete, combineArrayBits(FixtureInstance::_getArrayId()), nullptr, operations);
    }
    if (m_toEmpty.any()) {
        TarnelOperations::FixtureCleaner cleaner;
        cleaner.removeFromScenes(m_toEmpty, operations);
        cleaner.removeFromSpaceGroups(m_toEmpty, operations);
        // An unplaced fixture has no place in the effect order.
        TarnelOperations::clearFixtureOrder(m_toEmpty);
    }
    if (m_targetSpace != CombineNoSpace)
        FixtureSamplers::refreshForSpace(m_targetSpace, operations);
}

void CombineFixtureInstancesCommand::replayed(TimelineBuilder::Operations&)
{
    // A replay does not pass through edit() and its refresh for the space, so the sampler defaults
    // are dropped here instead.
    FixtureSamplers::forgetAllDefaults();
}

void CombineFixtureInstancesCommand::beforeEdit()
{
    SelectionManager& selection = services().selection();
    // Taken anew before every run, undo included, so the selection restored afterwards is the one
    // held just before that run. The resize gives both sets the same length for the &=.
    m_selected = selection.selection(FixtureInstance::_getArrayId());
    m_selected.resize(m_instances.size());
    m_selected &= m_instances;
    selection.lock();
    selection.selectObjects(FixtureInstance::_getArrayId(), m_instances, SelectionManager::Deselect);
    // On undo the deleted fixtures are not back yet, so there is nothing of them to deselect.
    if (!runningUndo())
        selection.selectObjects(Fixture::_getArrayId(), m_toDelete, SelectionManager::Deselect);
    selection.unlock();
}

void CombineFixtureInstancesCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    services().selection().selectObjects(FixtureInstance::_getArrayId(), m_selected, SelectionManager::ClearAndSelect);
}
