/*
 * Switches a fixture to another model of the project and brings along what depends on the model:
 * patch, default group, usage records, plan instances and playback. isValid does more than check:
 * it stores the ids, keys and channel counts that edit and its helpers read, so it must succeed
 * before the first edit. The fixture changes its model first, and the helpers then work from the
 * stored old values and the new model.
 */
#include "commands/change_fixture_type_command.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_record_container.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/fixture_creation_operations.h"
#include "commands/operations/patch_command_operations.h"
#include "model/core/group.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/patch_point_data.h"
#include "operations/capacity_guard.h"
#include "operations/default_group_edit.h"
#include "operations/fixture_settings.h"
#include "operations/group_membership.h"
#include "operations/group_operations.h"
#include "operations/logged_operation_messages.h"
#include "operations/removed_timeline_element.h"
#include "operations/row_keys.h"
#include "operations/space_operations.h"
#include "operations/static_scene_operations.h"

#include <QCoreApplication>
#include <QObject>

#include <set>
#include <vector>

namespace {

// This value is also compared with the results of the group and space lookups, where it means that
// there is none.
constexpr std::uint32_t NoModelId = 0xFFFFFFFFu;
constexpr Archive::ArrayId ModelArrayId = 34;

Archive::ConstObjectPtr<FixtureModel> modelById(std::uint32_t id)
{
    return Archive::findCommittedObject<FixtureModel>(static_cast<Archive::ObjectId>(id));
}

bool isDaliModel(const FixtureModel& model)
{
    return model.getSpec().modelClass == FixtureModelSpec::ClassDali;
}

} // namespace

ChangeFixtureTypeCommand::ChangeFixtureTypeCommand(const CommandServices& services, std::uint32_t fixtureId,
                                                   const FixtureModelKey& newModel,
                                                   TarnelOperations::OperationMessages* messages, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Change Fixture Type"), services, parent)
    , m_fixtureId(fixtureId)
    , m_newKey(newModel)
    , m_messages(messages)
{
}

bool ChangeFixtureTypeCommand::isValid() const
{
    m_newModelId = UsageTracker::getFixtureModelId(m_newKey.getWord());
    if (m_newModelId == NoModelId)
        return false;
    const auto fixture = Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(m_fixtureId));
    if (!fixture)
        return false;
    m_oldModelId = static_cast<std::uint32_t>(fixture->getModelId());
    if (m_oldModelId == m_newModelId)
        return false;
    const auto oldModel = modelById(m_oldModelId);
    const auto newModel = modelById(m_newModelId);
    // The element counts must be equal, and either both models are DALI or neither is. Channel
    // counts may differ; changePatch deals with that.
    if (!oldModel || !newModel || oldModel->getElements().size() != newModel->getElements().size()
        || isDaliModel(*oldModel) != isDaliModel(*newModel))
        return false;
    const std::uint32_t oldChannels = oldModel->getChannelCount(AllPatchPoints, true);
    const std::uint32_t newChannels = newModel->getChannelCount(AllPatchPoints, true);
    // A fixture on no plan that would lose its whole patch would be left
    // neither placed nor patched: nothing would show it to the user again.
    if (newChannels > oldChannels && !UsageTracker::hasFixtureInstances(m_fixtureId)
        && services().patchCache().isFixturePatched(static_cast<std::int32_t>(m_fixtureId)))
        return false;
    // A free group slot is needed when the new model has no default group and the old model has
    // other users. If this fixture is the old model's one user, its group can empty and be handed
    // over by leaveOldDefaultGroup, so a full group array does not stand in the way.
    if (UsageTracker::getDefaultGroupOfFixtureModel(m_newKey.getWord()) == NoModelId
        && UsageTracker::getUsers(ModelArrayId, m_oldModelId, Fixture::_getArrayId()).size() != 1) {
        // The check needs an object to report to, so this local one steps in when the caller gave
        // none.
        TarnelOperations::LoggedOperationMessages logged;
        if (!TarnelOperations::checkGroupCapacity(m_messages ? *m_messages : logged, 1, true))
            return false;
    }
    m_oldKey = oldModel->getSpec().key;
    m_oldChannels = oldChannels;
    m_newChannels = newChannels;
    // Read before the model changes: leaveOldDefaultGroup later looks for the fixture in the old
    // group under this key.
    m_oldMemberKey = fixture->getFixOrGroupKey();
    return true;
}

void ChangeFixtureTypeCommand::edit(TimelineBuilder::Operations& operations)
{
    const auto fixture = Archive::editObject<Fixture>(static_cast<Archive::ObjectId>(m_fixtureId));
    if (!fixture)
        return;
    fixture->changeModel(static_cast<Archive::ObjectId>(m_newModelId));
    changePatch(*fixture, operations);
    // The old group is left before the new one is joined, because an emptied group may become the
    // new model's default group. It has to be registered as such before addFixtureToDefaultGroup
    // runs.
    leaveOldDefaultGroup(operations);
    TarnelOperations::addFixtureToDefaultGroup(*fixture, operations);
    // The usage record moves from the old model to the new one; isValid counts a model's users
    // from these records, so a stale one would distort the group check of a later change.
    UsageTracker::removeUsage(ModelArrayId, m_oldModelId, Fixture::_getArrayId(), m_fixtureId);
    UsageTracker::addUsage(ModelArrayId, m_newModelId, Fixture::_getArrayId(), m_fixtureId);
    fitInstances();
    TarnelOperations::refreshStaticSceneLooks(operations);
    // What plays the fixture renders the new model's channels.
    TarnelOperations::RowKeySet keys;
    // The keys are gathered in a set first, so a row that is found more than once gets its
    // operations added once.
    TarnelOperations::calculateUsedRowKeys(m_fixtureId, -1, keys);
    for (const FixOrGroupKey& key : keys)
        TarnelOperations::addRowKeyOperations(key, operations, true);
    const std::uint32_t space = UsageTracker::getSpaceOfFixture(m_fixtureId);
    if (space != NoModelId) {
        FixtureSamplers::refreshForSpace(space, operations);
        TarnelOperations::collectSpaceTimelineOperations(space, operations);
    }
}

void ChangeFixtureTypeCommand::replayed(TimelineBuilder::Operations&)
{
    FixtureSamplers::forgetAllDefaults();
}

// Equal channel counts leave the patch alone, more channels take it off, and fewer channels patch
// the fixture again. So a change from 4 to 4 does nothing here, 4 to 6 ends unpatched, and 6 to 4
// is unpatched and then patched with records fitted to the new model.
void ChangeFixtureTypeCommand::changePatch(const Fixture& fixture, TimelineBuilder::Operations& operations) const
{
    if (m_oldChannels == m_newChannels)
        return;
    // Copied before anything is unpatched, as these records are needed again below as the source
    // of the fitted ones.
    const PatchRecordContainer old =
        PatchRecordContainer::copyOfFixture(services().patchCache().entries(), static_cast<std::int32_t>(m_fixtureId));
    VeskoOperations::unpatchEntries(old, operations);
    if (m_newChannels > m_oldChannels)
        return;
    const auto model = modelById(m_newModelId);
    if (!model)
        return;
    PatchRecordContainer fitted;
    VeskoOperations::patchRecordsForFixture(fitted, old, fixture, *model);
    VeskoOperations::patchEntries(fitted, operations);
}

void ChangeFixtureTypeCommand::leaveOldDefaultGroup(TimelineBuilder::Operations& operations) const
{
    const std::uint32_t groupId = UsageTracker::getDefaultGroupOfFixtureModel(m_oldKey.getWord());
    if (groupId == NoModelId)
        return;
    const auto group = Archive::editObject<Group>(static_cast<Archive::ObjectId>(groupId));
    // A negative result means the group did not hold the fixture. The group then stays as it is,
    // even when it has no members.
    if (!group || group->removeKey(m_oldMemberKey) < 0)
        return;
    TarnelOperations::addGroupOperations(groupId, operations);
    if (!group->getMembers().empty())
        return;
    // Both conditions must hold for the group to be handed over. If the new model already has a
    // default group, or a slot is free, the emptied group is removed further down instead.
    if (UsageTracker::getDefaultGroupOfFixtureModel(m_newKey.getWord()) == NoModelId
        && TarnelOperations::freeCapacity(Group::_getArrayId()) == 0) {
        // No slot for the new model's group: an id removed in this edit is
        // not free before it commits. The emptied group becomes the new
        // model's, so what played it plays the same fixture.
        group->setDefaultGroup(m_newKey);
        // The index moves along with the group: a lookup by the old key no longer finds it, and
        // one by the new key gives groupId.
        UsageTracker::removeDefaultGroupOfFixtureModel(m_oldKey.getWord());
        UsageTracker::setDefaultGroupOfFixtureModel(m_newKey.getWord(), groupId);
        if (const auto model = modelById(m_newModelId))
            group->setUserName(QCoreApplication::translate("QObject", "All %1").arg(model->getSpec().displayName()));
        return;
    }
    std::vector<TarnelOperations::GroupRemoval> removals;
    TarnelOperations::prepareGroupRemovals({groupId}, removals);
    TarnelOperations::RemovedTimelineElements timelines;
    TarnelOperations::removeGroups(removals, timelines, operations);
}

void ChangeFixtureTypeCommand::fitInstances() const
{
    const auto model = modelById(m_newModelId);
    if (!model)
        return;
    for (const std::uint32_t id : UsageTracker::getInstancesOfFixture(m_fixtureId)) {
        const auto instance = Archive::findCommittedObject<FixtureInstance>(static_cast<Archive::ObjectId>(id));
        if (!instance)
            continue;
        // The wanted settings start as a copy of the instance's own and then take the model's
        // defaults, so the comparison below shows whether this instance would change at all.
        TarnelOperations::FixtureInstanceSettings wanted(*instance);
        TarnelOperations::applyModelInstanceDefaults(wanted, *model);
        if (wanted.width == instance->getWidth() && wanted.height == instance->getHeight()
            && wanted.shape == static_cast<std::uint32_t>(instance->getPlanShape()))
            continue;
        // Instances that already fit have been skipped by now, so just those with a different
        // width, height or shape are opened for editing.
        const auto edited = Archive::editObject<FixtureInstance>(static_cast<Archive::ObjectId>(id));
        edited->setWidth(static_cast<std::uint16_t>(wanted.width));
        edited->setHeight(static_cast<std::uint16_t>(wanted.height));
        edited->setPlanShape(static_cast<ElementShape>(wanted.shape));
    }
}
