/*
 * Makes a group together with its pixel matrix and fixture sampler as one undoable step. Both
 * constructors lead to the same checks and edit: without fixtures the given space stands, with
 * fixtures isValid works the space out, so it has to run before the edit. The edit stores the new
 * ids, and the steps around it use them to keep the selection and the sampler defaults in line.
 */
#include "commands/create_group_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_hooks.h"
#include "commands/fixture_samplers.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/fixture.h"
#include "operations/capacity_guard.h"
#include "operations/fixture_sampler_operations.h"
#include "operations/group_operations.h"
#include "operations/operation_messages.h"
#include "operations/space_colour_cycle.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

#include <memory>

namespace {

// Marks both a group id not yet given and the lack of one common space.
constexpr std::uint32_t NoGroupOrSpace = 0xFFFFFFFFu;
// "All Groups", which lists every group of the user.
constexpr std::int32_t CreatedGroupsHome = 0;

QString tr(const char* text)
{
    return QCoreApplication::translate("CreateGroupCommand", text);
}

void refuse(const CommandServices& services, const QString& text, const QString& detail = QString())
{
    TarnelOperations::OperationMessages::Message message;
    message.text = text;
    message.detail = detail;
    services.messages().show(message);
}

// Where the application keeps no position (a caller without hooks).
int& ownColourCursor()
{
    // One position is shared by all commands without hooks, and the returned reference lets a
    // callee move it on from group to group.
    static int cursor = 0;
    return cursor;
}

} // namespace

CreateGroupCommand::CreateGroupCommand(std::uint32_t spaceId, const CommandServices& services, QUndoCommand* parent)
    : UndoDataCommand(tr("Create empty group"), services, parent)
    , m_spaceId(spaceId)
{
}

// The space starts unset. An empty fixture set leaves it so, and isValid then refuses without a
// message.
CreateGroupCommand::CreateGroupCommand(const Pellin::Bitvector& fixtures, const CommandServices& services,
                                       QUndoCommand* parent)
    : UndoDataCommand(tr("Create group from selection"), services, parent)
    , m_fixtures(fixtures)
    , m_spaceId(NoGroupOrSpace)
{
}

Pellin::Bitvector CreateGroupCommand::groupsOfSpace(std::uint32_t spaceId)
{
    Pellin::Bitvector groups(Archive::getArrayCapacity(Group::_getArrayId()));
    auto group = Archive::ObjectIterator<Group>::begin(0, true);
    while (group.next()) {
        // The size test keeps set() inside the bit set: with a capacity of 100, only ids 0 to 99
        // can be marked.
        if (group->isSpaceGroup() && static_cast<std::uint32_t>(group->getSpaceId()) == spaceId
            && static_cast<std::size_t>(group->getObjectId()) < groups.size())
            groups.set(static_cast<std::size_t>(group->getObjectId()));
    }
    return groups;
}

bool CreateGroupCommand::isValid() const
{
    if (m_fixtures.any()) {
        m_spaceId = NoGroupOrSpace;
        bool first = true;
        for (auto id = m_fixtures.find_first(); id != Pellin::Bitvector::npos; id = m_fixtures.find_next(id)) {
            const std::uint32_t space = UsageTracker::getSpaceOfFixture(static_cast<std::uint32_t>(id));
            // Without the flag the first space would be compared with the unset value and lost.
            // Spaces 3, 3, 5 give 3, 3, then none. Once it is none it stays none, since a later
            // space either differs from that value or is none itself.
            if (first)
                m_spaceId = space;
            else if (space != m_spaceId)
                m_spaceId = NoGroupOrSpace;
            first = false;
        }
    }
    if (m_spaceId == NoGroupOrSpace)
        return false;
    // With 59 groups one more fits; with 60 it is refused. This test comes before the one for the
    // whole array, so a full space gets its own message.
    if (groupsOfSpace(m_spaceId).count() >= MaxGroupsPerSpace) {
        refuse(services(), tr("There is insufficient capacity to add any more groups to this space."),
               tr("You can only add %1 groups to a space.").arg(MaxGroupsPerSpace));
        return false;
    }
    if (!TarnelOperations::hasCapacity(Group::_getArrayId(), 1)) {
        refuse(services(), tr("There is insufficient capacity to add any more groups."));
        return false;
    }
    return true;
}

void CreateGroupCommand::edit(TimelineBuilder::Operations& operations)
{
    m_groupId = TarnelOperations::createGroup(TarnelOperations::GroupInfo{CreatedGroupsHome, 0, QString()});
    const auto group = Archive::editObject<Group>(static_cast<Archive::ObjectId>(m_groupId));
    // The walk goes upwards through the ids, which gives the members their ascending order. An id
    // whose fixture is not found is skipped.
    for (auto id = m_fixtures.find_first(); id != Pellin::Bitvector::npos; id = m_fixtures.find_next(id)) {
        if (const auto fixture = Archive::findObject<Fixture>(static_cast<Archive::ObjectId>(id)))
            group->insertKey(fixture->getFixOrGroupKey(), -1);
    }
    group->setSpaceGroup(static_cast<std::int32_t>(m_spaceId));
    CommandHooks* hooks = services().hooks();
    group->setColour(
        TarnelOperations::nextSpaceColour(hooks ? hooks->groupColourCursor() : ownColourCursor(), m_spaceId));

    // The matrix comes first because its new id also names the sampler, links the group to them
    // and identifies the sampler when its owner is recorded.
    Archive::ObjectId matrixId = Archive::INVALID_OBJECT;
    Archive::addObject(PixelMatrix::_getArrayId(), matrixId, Archive::PointerBase(std::make_shared<PixelMatrix>()));
    m_pixelMatrixId = static_cast<std::uint32_t>(matrixId);
    TarnelOperations::createFixtureSampler(m_pixelMatrixId);
    group->setPixelMatrixId(static_cast<std::int32_t>(m_pixelMatrixId));
    UsageTracker::setFixtureSamplerOwner(m_pixelMatrixId, {Group::_getArrayId(), m_groupId});
    FixtureSamplers::refresh(m_pixelMatrixId, operations);
}

void CreateGroupCommand::beforeEdit()
{
    if (runningUndo() && m_groupId != NoGroupOrSpace)
        services().selection().selectObject(Group::_getArrayId(), m_groupId, SelectionManager::Deselect);
}

void CreateGroupCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    // An undo leaves m_groupId set, so this stops a command whose edit never stored an id.
    if (m_groupId == NoGroupOrSpace)
        return;
    // Later redos bring the group back without selecting or announcing it here.
    if (state() == New) {
        services().selection().selectObject(Group::_getArrayId(), m_groupId, SelectionManager::ClearAndSelect);
        announceCreated(Group::_getArrayId(), m_groupId);
    } else if (runningUndo()) {
        // The sampler is gone: what was worked out for it goes too.
        FixtureSamplers::forgetDefault(m_pixelMatrixId);
    }
}
