/*
 * Deletes fixture instances and sorts their fixtures into those that go too and those that stay
 * because they are patched. The constructor does the sorting and notes the affected spaces while
 * the instances still exist; edit then works from these stored sets. Later runs do not repeat
 * edit, so replayed drops the cached sampler defaults instead.
 */
#include "commands/delete_fixture_instance_command.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "archive/access.h"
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

// The size of m_patched is read from m_fixtures, which works because m_fixtures is declared first
// in the class and so is built first.
DeleteFixtureInstanceCommand::DeleteFixtureInstanceCommand(const CommandServices& services,
                                                           const Pellin::Bitvector& instances, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Delete Fixture"), services, parent)
    , m_instances(instances)
    , m_fixtures(static_cast<std::size_t>(Archive::getArrayCapacity(Fixture::_getArrayId())))
    , m_patched(m_fixtures.size())
{
    // An empty set leaves the other sets empty, and isValid then refuses the command.
    if (m_instances.none())
        return;
    VeskoOperations::splitFixturesByPatch(m_instances, services.patchCache(), m_patched, m_fixtures);
    m_spaces = ObjectSets::spacesOfFixtureInstances(m_instances);
    // The step names what it does: a fixture that stays (patched, or still
    // placed elsewhere) only leaves the plan, which "Delete Fixture" hid.
    if (m_fixtures.none())
        setText(QObject::tr("Remove from Plan"));
    else if (!deletesEveryFixture(m_instances, m_fixtures))
        setText(QObject::tr("Delete and Remove from Plan"));
}

// With instances of fixtures 8 and 9 and only 8 in the deleted set, the answer is false at the
// first instance of 9. Instances that no longer exist are passed over.
bool DeleteFixtureInstanceCommand::deletesEveryFixture(const Pellin::Bitvector& instances,
                                                       const Pellin::Bitvector& deleted)
{
    for (auto id = instances.find_first(); id != Pellin::Bitvector::npos; id = instances.find_next(id)) {
        const auto placed = Archive::findObject<FixtureInstance>(Archive::ObjectId(id));
        if (!placed)
            continue;
        const std::size_t fixture = placed->getFixtureId();
        // The size is tested first, since a fixture id beyond the end of the set has no bit to
        // read.
        if (fixture >= deleted.size() || !deleted.test(fixture))
            return false;
    }
    return true;
}

void DeleteFixtureInstanceCommand::edit(TimelineBuilder::Operations& operations)
{
    // What they take comes back through the undo data.
    TarnelOperations::FixtureRemover remover;
    remover.remove(m_fixtures, m_instances, nullptr, operations);
    TarnelOperations::FixtureCleaner cleaner;
    // Only the fixtures that stay need this cleaning; those in m_fixtures were handed to the
    // remover above.
    cleaner.removeFromScenes(m_patched, operations);
    cleaner.removeFromSpaceGroups(m_patched, operations);
    // An unplaced fixture has no place in the effect order.
    TarnelOperations::clearFixtureOrder(m_patched);
    // The samplers are refreshed after the removal, so they are built from what is left in the
    // spaces.
    FixtureSamplers::refreshForSpaces(m_spaces, operations);
    TarnelOperations::collectSpaceTimelineOperations(m_spaces, operations);
}

void DeleteFixtureInstanceCommand::replayed(TimelineBuilder::Operations&)
{
    FixtureSamplers::forgetAllDefaults();
}

// On the first run and on redo, the fixtures and instances leave the selection before they are
// deleted. Undo returns at once, as it brings objects back and has nothing to deselect.
void DeleteFixtureInstanceCommand::beforeEdit()
{
    if (runningUndo())
        return;
    SelectionManager& selection = services().selection();
    selection.lock();
    selection.selectObjects(Fixture::_getArrayId(), m_fixtures, SelectionManager::Deselect);
    selection.selectObjects(FixtureInstance::_getArrayId(), m_instances, SelectionManager::Deselect);
    selection.unlock();
}
