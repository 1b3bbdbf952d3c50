/*
 * Converts fixture groups through three independent entry points, each of which returns at once
 * for projects newer than its last version. The main conversion first maps every placed fixture to
 * its space, then uses that map to decide whether a user group becomes a space group or is
 * removed. The other two repair member lists: one drops a reference to a group that is gone, the
 * other replaces fixture-element keys in place. Groups are read first and opened for editing only
 * once a change is known to be needed, except where keys are replaced under an editing iterator.
 */
#include "upgrade/group_upgrade.h"

#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_sampler.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace LegacyUpgrade {

bool StaleFixtureMember::operator()(const FixOrGroupKey& key) const
{
    // Keys of other kinds are never stale, whatever their object id refers to.
    if (key.getKind() != FixOrGroupKey::Fixture)
        return false;
    const auto fixture = Archive::findObject<Fixture>(static_cast<Archive::ObjectId>(key.getObjectId()), m_databaseId);
    // The missing fixture is tested first, so the element byte is read only from a fixture that
    // was found.
    return !fixture || fixture->getDaliColourKind() != Fixture::NotDali;
}

void createSpaceGroupSampler(Archive::DatabaseId databaseId, Group& group)
{
    // The archive assigns the matrix id and writes it back, so the matrix has to be added before
    // the sampler can ask for the same number.
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(PixelMatrix::_getArrayId(), id, Archive::PointerBase(std::make_shared<PixelMatrix>()),
                       databaseId);
    Archive::ObjectId samplerId = id;
    Archive::addObject(FixtureSampler::_getArrayId(), samplerId,
                       Archive::PointerBase(std::make_shared<FixtureSampler>()), databaseId);
    group.setPixelMatrixId(id);
}

namespace {

constexpr std::int32_t NoSpace = -1;
constexpr Archive::ObjectId GroupZeroId = 0;
constexpr std::uint16_t MissingGroupThree = 3;

// The space of every fixture that has instances; NoSpace for a fixture whose
// instances stand in several spaces.
std::map<std::uint32_t, std::int32_t> spacesOfFixtures(Archive::DatabaseId databaseId)
{
    std::map<std::uint32_t, std::int32_t> spaces;
    for (auto it = Archive::ObjectIterator<FixtureInstance>::begin(databaseId, true); it.next();) {
        const auto fixtureId = static_cast<std::uint32_t>(it->getFixtureId());
        const auto spaceId = static_cast<std::int32_t>(it->getLocation().spaceId);
        // `emplace` keeps the first space seen. Instances in spaces 2 and 2 leave 2; instances in
        // 2, 5 and 2 leave NoSpace, because the third no longer matches the stored -1 either.
        const auto [entry, inserted] = spaces.emplace(fixtureId, spaceId);
        if (!inserted && entry->second != spaceId)
            entry->second = NoSpace;
    }
    return spaces;
}

// The one space all members stand in; none for an empty group, members in
// several spaces or a member without a space.
std::optional<std::int32_t> spaceOfMembers(const Group& group, const std::map<std::uint32_t, std::int32_t>& spaces)
{
    // Members in spaces 4 and 4 give 4; members in 4 and 6 give none. An empty group never enters
    // the loop and also gives none.
    std::optional<std::int32_t> space;
    for (const FixOrGroupKey& key : group.getMembers()) {
        // A member of another kind, such as a nested group, keeps NoSpace and so rules out a
        // common space for the whole group. So does a fixture without instances.
        std::int32_t memberSpace = NoSpace;
        if (key.getKind() == FixOrGroupKey::Fixture || key.getKind() == FixOrGroupKey::FixtureElementByIndex) {
            const auto found = spaces.find(key.getObjectId());
            if (found != spaces.end())
                memberSpace = found->second;
        }
        if (memberSpace == NoSpace || (space && *space != memberSpace))
            return std::nullopt;
        space = memberSpace;
    }
    return space;
}

} // namespace

void fixupGroups(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastGroupBySpaceSurveyVersion)
        return;
    const auto spaces = spacesOfFixtures(databaseId);
    // The ids are collected up front because the loop below removes groups, which should not
    // happen under a running iterator.
    std::vector<Archive::ObjectId> ids;
    for (auto it = Archive::ObjectIterator<Group>::begin(databaseId, true); it.next();)
        ids.push_back(it.getObjectId());

    for (const Archive::ObjectId id : ids) {
        const auto group = Archive::findCommittedObject<Group>(id, databaseId);
        if (!group)
            continue;
        // The cases are tried in order and a group takes only the first that applies, since each
        // handled case ends in `continue`.
        if (version <= LastUserGroupOfOneSpaceVersion && group->isUserGroup()) {
            const auto space = spaceOfMembers(*group, spaces);
            if (!space) {
                qCInfo(upgradeLog) << "user group" << id << "removed: its members do not stand in one space";
                Archive::removeObject(Group::_getArrayId(), Archive::getFromContext(Group::_getArrayId(), id, databaseId),
                                      databaseId);
                continue;
            }
            const auto edited = Archive::editObject<Group>(id, databaseId);
            // The space is set before the sampler is created because the link to the pixel matrix
            // is accepted only by a space group.
            edited->setSpaceGroup(*space);
            createSpaceGroupSampler(databaseId, *edited);
            continue;
        }
        // A negative id means that the space group has no pixel matrix yet.
        if (group->isSpaceGroup() && group->getPixelMatrixId() < 0) {
            createSpaceGroupSampler(databaseId, *Archive::editObject<Group>(id, databaseId));
            continue;
        }
        if (version <= LastLegacyModelGroupKeyVersion && group->isDefaultGroup()) {
            // The key is converted on a copy, and the group is edited only when the conversion
            // reports a change. The dereference relies on a default group having a model key.
            FixtureModelKey key = *group->getFixtureModelKey();
            if (key.upgradeLegacyKey())
                Archive::editObject<Group>(id, databaseId)->setDefaultGroup(key);
            continue;
        }
        if (version <= LastStaleGroupMemberVersion && group->isUserGroup()) {
            const StaleFixtureMember stale(databaseId);
            bool any = false;
            for (const FixOrGroupKey& key : group->getMembers())
                any = any || stale(key);
            if (any)
                Archive::editObject<Group>(id, databaseId)->removeKeys(stale);
        }
    }
}

void removeMissingGroupThree(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastGroupThreeMemberVersion)
        return;
    // While group 3 exists the reference is valid and has to stay.
    if (Archive::findCommittedObject<Group>(MissingGroupThree, databaseId))
        return;
    const FixOrGroupKey member = FixOrGroupKey::makeGroup(MissingGroupThree);
    const auto all = Archive::findCommittedObject<Group>(GroupZeroId, databaseId);
    if (all && all->contains(member))
        Archive::editObject<Group>(GroupZeroId, databaseId)->removeKey(member);
}

void rekeyElementMembers(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastUnkeyedElementMemberVersion)
        return;
    for (auto it = Archive::ObjectIterator<Group>::beginEdit(databaseId); it.next();) {
        // Replacements are gathered first because removing and inserting keys would disturb the
        // member list being walked.
        std::vector<std::pair<FixOrGroupKey, FixOrGroupKey>> changes;
        for (const FixOrGroupKey& key : it->getMembers()) {
            if (key.getKind() != FixOrGroupKey::FixtureElementByIndex)
                continue;
            const auto fixture = Archive::findCommittedObject<Fixture>(key.getObjectId(), databaseId);
            // A fixture that is gone yields NotDali, so its key is still rewritten to a defined
            // element byte.
            const std::uint8_t elementByte = fixture ? fixture->getDaliColourKind() : Fixture::NotDali;
            const FixOrGroupKey rekeyed = FixOrGroupKey::makeElementByIndex(key.getObjectId(), elementByte);
            if (rekeyed != key)
                changes.emplace_back(key, rekeyed);
        }
        if (changes.empty())
            continue;
        const auto group = it.current();
        for (const auto& [old, rekeyed] : changes) {
            // The removed key's position is reused, so a member at position 1 is replaced at
            // position 1 and the order holds. If the new key is already in the group, the old one
            // just disappears and no duplicate arises.
            const int position = group->removeKey(old);
            if (position >= 0 && !group->contains(rekeyed))
                group->insertKey(rekeyed, position);
        }
    }
}

} // namespace LegacyUpgrade
