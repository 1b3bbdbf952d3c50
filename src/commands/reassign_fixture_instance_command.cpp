/*
 * Moves one instance from its fixture to another, which either exists already or is created from a
 * model during the edit. The validity check decides the fate of the old fixture and the new effect
 * order, and leaves both in mutable members that the edit relies on. The edit creates the target
 * if needed, reassigns the instance, tidies the old fixture and refreshes the space. NoFixture
 * serves throughout as the mark for no fixture, no space, no order and no group.
 */
#include "commands/reassign_fixture_instance_command.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/fixture_creation_operations.h"
#include "model/core/group.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/capacity_guard.h"
#include "operations/default_group_edit.h"
#include "operations/fixture_cleaner.h"
#include "operations/fixture_creation.h"
#include "operations/fixture_remover.h"
#include "operations/space_operations.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "text_utils/object_sets.h"

#include <QObject>

namespace {

// A set with just this fixture's bit, sized to the whole fixture array, as the remover and cleaner
// take sets rather than single ids.
Pellin::Bitvector reassignFixtureBits(std::uint32_t fixtureId)
{
    Pellin::Bitvector bits(static_cast<std::size_t>(Archive::getArrayCapacity(Fixture::_getArrayId())));
    Pellin::safeBitvectorSet(bits, fixtureId, false);
    return bits;
}

} // namespace

ReassignFixtureInstanceCommand::ReassignFixtureInstanceCommand(const CommandServices& services,
                                                               std::uint32_t instanceId, std::uint32_t fixtureId,
                                                               QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Reassign Fixture Instance"), services, parent)
    , m_instanceId(instanceId)
    , m_targetFixtureId(fixtureId)
{
    // The space is read once at construction. An absent instance leaves it at NoFixture, and the
    // validity check then refuses the command.
    if (const auto instance = Archive::findObject<FixtureInstance>(static_cast<Archive::ObjectId>(instanceId)))
        m_instanceSpace = instance->getLocation().spaceId;
}

// Starts with no target; the edit fills it in once the fixture has been created. The presence of
// the template is what marks this form from then on.
ReassignFixtureInstanceCommand::ReassignFixtureInstanceCommand(const CommandServices& services,
                                                               std::uint32_t instanceId,
                                                               const FixtureModelKey& modelKey, QUndoCommand* parent)
    : ReassignFixtureInstanceCommand(services, instanceId, NoFixture, parent)
{
    m_template.emplace();
    // A failure is only remembered here, since a constructor cannot refuse; the validity check
    // turns it into a refusal.
    m_hasModel = VeskoOperations::prepareFixtureCreation(modelKey, *m_template);
}

bool ReassignFixtureInstanceCommand::isValid() const
{
    const auto instance = Archive::findObject<FixtureInstance>(static_cast<Archive::ObjectId>(m_instanceId));
    if (!instance)
        return false;
    const auto previous = static_cast<std::uint32_t>(instance->getFixtureId());
    // Applies to the existing-fixture form only. A model always leads to a new fixture, even when
    // it equals the current fixture's model.
    if (!m_template && previous == m_targetFixtureId)
        return false;
    // Cleared first so that a repeated check does not keep an earlier answer. At most one of the
    // two is set afterwards.
    m_toDelete = NoFixture;
    m_toStrip = NoFixture;
    // A count of one means this instance is the last, so the old fixture is about to be left
    // unplaced. With two or more, neither mark is set and it is not tidied.
    if (UsageTracker::getInstanceCountOfFixture(previous) == 1) {
        if (services().patchCache().isFixturePatched(static_cast<std::int32_t>(previous)))
            m_toStrip = previous;
        else
            m_toDelete = previous;
    }
    // The next free place in the space's effect order, kept for a new fixture or one not yet
    // placed.
    m_order = ObjectSets::nextFixtureOrderInSpace(m_instanceSpace);
    if (m_template)
        return isValidForModel();
    if (!Archive::findObject<Fixture>(static_cast<Archive::ObjectId>(m_targetFixtureId)))
        return false;
    // A fixture's instances stay in one space.
    const std::uint32_t targetSpace = UsageTracker::getSpaceOfFixture(m_targetFixtureId);
    // NoFixture here means that the target has no space yet, so it may go into any.
    if (targetSpace != NoFixture && targetSpace != m_instanceSpace)
        return false;
    // A fixture that already has instances keeps the effect order it has; NoFixture tells the edit
    // to leave it.
    if (UsageTracker::hasFixtureInstances(m_targetFixtureId))
        m_order = NoFixture;
    return true;
}

bool ReassignFixtureInstanceCommand::isValidForModel() const
{
    // The template's model id is looked up only when its preparation succeeded; otherwise a null
    // pointer leads to the same refusal as a missing model.
    const auto model = m_hasModel
                           ? Archive::findObject<FixtureModel>(static_cast<Archive::ObjectId>(m_template->modelId))
                           : Archive::ConstObjectPtr<FixtureModel>();
    if (!model)
        return false;
    TarnelOperations::OperationMessages& messages = services().messages();
    // The new fixture is made before the old one goes, and an id removed in
    // an edit is free only once the edit has committed: the fixture the
    // painting deletes leaves no room for the new one or its elements.
    if (!TarnelOperations::checkFixtureCapacity(messages, 1)
        || !TarnelOperations::checkFixtureElementCapacity(messages, model->getElements().size()))
        return false;
    // Room for a group is needed only when the model has no default group yet, as the edit would
    // then create one.
    if (UsageTracker::getDefaultGroupOfFixtureModel(m_template->modelKey.getWord()) == NoFixture
        && !TarnelOperations::checkGroupCapacity(messages, 1, true))
        return false;
    return VeskoOperations::checkFixtureNumbers(messages, 1);
}

void ReassignFixtureInstanceCommand::edit(TimelineBuilder::Operations& operations)
{
    if (m_template)
        createTargetFixture(operations);
    // Still unset when creating the fixture failed; leaving here keeps the instance with its old
    // fixture and skips the tidying.
    if (m_targetFixtureId == NoFixture)
        return;
    // Comes before the tidying, so the instance already belongs to the target when its old fixture
    // is deleted or stripped. In the other order, removing the fixture could take the instance
    // with it.
    VeskoOperations::reassignFixtureInstance(m_targetFixtureId, m_instanceId);
    if (m_order != NoFixture) {
        if (const auto fixture = Archive::editObject<Fixture>(static_cast<Archive::ObjectId>(m_targetFixtureId)))
            fixture->setFixtureOrder(m_order);
    }
    tidyOldFixture(operations);
    // Last, so that samplers and timeline are built from the final assignment and effect order.
    if (m_instanceSpace != NoFixture) {
        FixtureSamplers::refreshForSpace(m_instanceSpace, operations);
        TarnelOperations::collectSpaceTimelineOperations(m_instanceSpace, operations);
    }
}

void ReassignFixtureInstanceCommand::createTargetFixture(TimelineBuilder::Operations& operations)
{
    // A copy, so the number and name chosen here do not alter the stored template.
    TarnelOperations::FixtureSettings settings = *m_template;
    settings.userNumber = UsageTracker::findFreeUserNumber(Fixture::_getArrayId(), 0, true);
    // Checked before the edit: without a number no fixture is made.
    if (settings.userNumber == 0)
        return;
    // When the model is not found, the name stays as the template has it.
    if (const auto model = Archive::findCommittedObject<FixtureModel>(static_cast<Archive::ObjectId>(settings.modelId)))
        settings.userName = model->getSpec().displayName();
    const std::uint32_t id = TarnelOperations::createFixture(settings);
    const auto fixture = Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(id));
    if (!fixture)
        return;
    TarnelOperations::addFixtureToDefaultGroup(*fixture, operations);
    // Set only after the fixture is known to exist, because the edit and the later announcement
    // take any other value than NoFixture as success.
    m_targetFixtureId = id;
}

void ReassignFixtureInstanceCommand::tidyOldFixture(TimelineBuilder::Operations& operations) const
{
    // What they take comes back through the undo data.
    if (m_toDelete != NoFixture) {
        TarnelOperations::FixtureRemover remover;
        // The second set is empty: no instance is named for removal, since the only one has moved
        // to the target.
        remover.remove(
            reassignFixtureBits(m_toDelete),
            Pellin::Bitvector(static_cast<std::size_t>(Archive::getArrayCapacity(FixtureInstance::_getArrayId()))),
            nullptr, operations);
    } else if (m_toStrip != NoFixture) {
        const Pellin::Bitvector stripped = reassignFixtureBits(m_toStrip);
        TarnelOperations::FixtureCleaner cleaner;
        // The fixture itself stays for the sake of its patch; only its memberships and its order
        // are taken away.
        cleaner.removeFromScenes(stripped, operations);
        cleaner.removeFromSpaceGroups(stripped, operations);
        // An unplaced fixture has no place in the effect order.
        TarnelOperations::clearFixtureOrder(stripped);
    }
}

void ReassignFixtureInstanceCommand::replayed(TimelineBuilder::Operations&)
{
    // Replays skip the refresh made in the edit, so all sampler defaults are dropped instead of
    // those of one space.
    FixtureSamplers::forgetAllDefaults();
}

void ReassignFixtureInstanceCommand::beforeEdit()
{
    SelectionManager& selection = services().selection();
    // Must be read before the deselection below, which would make it false. The last step of the
    // run uses it to restore the selection.
    m_wasSelected = selection.isSelected(FixtureInstance::_getArrayId(), m_instanceId);
    selection.lock();
    selection.selectObject(FixtureInstance::_getArrayId(), m_instanceId, SelectionManager::Deselect);
    // On undo the deleted fixture is not there yet, so only a forward run takes it out of the
    // selection.
    if (!runningUndo() && m_toDelete != NoFixture)
        selection.selectObject(Fixture::_getArrayId(), m_toDelete, SelectionManager::Deselect);
    selection.unlock();
}

void ReassignFixtureInstanceCommand::afterEdit()
{
    // Kept from before the base call, which may move the state on.
    const bool first = state() == New;
    UndoDataCommand::afterEdit();
    // Only the form that created a fixture announces one, and only on the run that created it.
    if (first && m_template && m_targetFixtureId != NoFixture)
        announceCreated(Fixture::_getArrayId(), m_targetFixtureId);
    // The first run selects this instance alone. Later runs add it back to whatever else is
    // selected, and only if it was selected before.
    if (first)
        services().selection().selectObject(FixtureInstance::_getArrayId(), m_instanceId,
                                            SelectionManager::ClearAndSelect);
    else if (m_wasSelected)
        services().selection().selectObject(FixtureInstance::_getArrayId(), m_instanceId, SelectionManager::Select);
}
