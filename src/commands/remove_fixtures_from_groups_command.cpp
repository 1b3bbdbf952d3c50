#include "commands/remove_fixtures_from_groups_command.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "model/core/group.h"
#include "model/programming/fixture.h"
#include "operations/group_membership.h"

#include <QCoreApplication>

RemoveFixturesFromGroupsCommand::RemoveFixturesFromGroupsCommand(const CommandServices& services,
                                                                 const Pellin::Bitvector& fixtures,
                                                                 QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("RemoveFixturesFromGroupsCommand", "Remove fixtures from groups"),
                      services, parent)
{
    std::vector<FixOrGroupKey> keys;
    for (auto bit = fixtures.find_first(); bit != Pellin::Bitvector::npos; bit = fixtures.find_next(bit)) {
        if (const auto fixture = Archive::findObject<Fixture>(static_cast<Archive::ObjectId>(bit)))
            keys.push_back(fixture->getFixOrGroupKey());
    }
    if (keys.empty())
        return;
    auto groups = Archive::ObjectIterator<Group>::begin();
    while (groups.next()) {
        if (!groups->isSpaceGroup())
            continue;
        for (const FixOrGroupKey& key : keys) {
            if (groups->contains(key))
                m_removals[static_cast<std::uint32_t>(groups.getObjectId())].push_back(key);
        }
    }
}

void RemoveFixturesFromGroupsCommand::edit(TimelineBuilder::Operations& operations)
{
    Pellin::Bitvector changed(static_cast<std::size_t>(Archive::getArrayCapacity(Group::_getArrayId())));
    for (const auto& [groupId, keys] : m_removals) {
        const auto group = Archive::editObject<Group>(static_cast<Archive::ObjectId>(groupId));
        if (!group)
            continue;
        for (const FixOrGroupKey& key : keys)
            group->removeKey(key);
        Pellin::safeBitvectorSet(changed, groupId, true);
    }
    TarnelOperations::queueGroupRebuilds(TarnelOperations::expandGroupMaskToAncestors(changed), operations);
    FixtureSamplers::refreshGroups(changed, operations);
}

void RemoveFixturesFromGroupsCommand::replayed(TimelineBuilder::Operations&)
{
    FixtureSamplers::forgetAllDefaults();
}
