/*
 * Turns the rows linked to a timeline element into fixture elements, handed-on references and one
 * target id. The constructor walks the rows in order: the first row that yields a target fixes the
 * id, while the build category decides how spaces and space groups are expanded. The add methods
 * all end in addElement, whose shared mask keeps an element from being listed twice, even across
 * the plain list and the ordered map. The target id functions read the archive on each call, so an
 * id follows the current nesting of spaces and the current order of group members.
 */
#include "programming/element_targets.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/core/space.h"
#include "model/programming/database_group_context.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/timeline_el.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Group ids with a fixed role: the member order of group 0 ranks the user groups, that of group 2
// ranks the pixel matrices, and group 1 has a target id of its own.
constexpr std::uint32_t AllGroups = 0;
constexpr std::uint32_t AllFixtures = 1;
constexpr std::uint32_t AllPixelMatrices = 2;
// Group nesting is acyclic in a sound project; a damaged one must not recurse forever.
constexpr int MaxGroupDepth = 64;
// Like order 0, this marks a fixture without a place in the order; addFixtureByOrder skips both.
constexpr std::uint32_t NoOrder = 0xFFFFFFFFu;

// A DALI fixture is named by the key of an element by index (its colour kind
// in the index byte), as the groups take it: the whole fixture, as its plain
// key names a DMX one.
bool namesFixture(const FixOrGroupKey& key)
{
    return key.getKind() == FixOrGroupKey::Fixture || key.getKind() == FixOrGroupKey::FixtureElementByIndex;
}

} // namespace

// Output rows of both kinds come out as OutputElementRow keys, so consumers meet one form. Byte 3
// survives only if the row already was an output element row: bytes 10, 5, 0, 7 become 13, 5, 0,
// 0, while 13, 5, 0, 7 keeps its 7. Other kinds, such as engine rows, pass unchanged.
FixOrGroupKey referenceKey(const FixOrGroupKey& row)
{
    if (row.getKind() != RowKind::OutputRow && row.getKind() != RowKind::OutputElementRow)
        return row;
    FixOrGroupKey::Bytes bytes{};
    bytes[0] = RowKind::OutputElementRow;
    bytes[1] = row.bytes()[1];
    bytes[2] = row.bytes()[2];
    bytes[3] = row.getKind() == RowKind::OutputElementRow ? row.bytes()[3] : 0;
    return FixOrGroupKey(bytes);
}

bool spaceDepth(std::uint32_t spaceId, std::uint32_t& depth)
{
    depth = 0;
    auto space = Archive::findObject<Space>(spaceId);
    if (!space)
        return false;
    // A cycle of parent links cannot be deeper than the space array.
    const std::uint32_t limit = Archive::getArrayCapacity(Space::_getArrayId());
    // Counts the parent links up to a space without one (0xFFFFFFFF). A link to a parent that no
    // longer exists ends the climb without being counted, and the depth reached so far still
    // stands.
    while (space->getLocation().spaceId != 0xFFFFFFFFu && depth < limit) {
        space = Archive::findObject<Space>(space->getLocation().spaceId);
        if (!space)
            break;
        ++depth;
    }
    return true;
}

std::int32_t spaceTargetId(std::uint32_t spaceId)
{
    std::uint32_t depth = 0;
    if (!spaceDepth(spaceId, depth))
        return -1;
    // Top-level spaces share 1025 whatever their id; deeper ones gain 61 per level plus their own
    // id. Space 5 at depth 1 gets 5 + 61 + 964 = 1030, and at depth 2 it gets 1091.
    if (depth == 0)
        return 1025;
    return static_cast<std::int32_t>(spaceId + 61 * depth + 964);
}

std::int32_t groupTargetId(std::uint32_t groupId)
{
    const auto group = Archive::findObject<Group>(groupId);
    if (group && group->isUserGroup()) {
        const auto all = Archive::findObject<Group>(AllGroups);
        if (!all)
            return 0;
        // Earlier members of group 0 get higher ids: position 0 gives 3499, position 4 gives 3495.
        // A user group that is not listed there falls to 0, the weakest id.
        const int position = all->indexOf(FixOrGroupKey::makeGroup(static_cast<std::uint16_t>(groupId)));
        return position < 0 ? 0 : 3499 - position;
    }
    if (group && group->isSpaceGroup()) {
        std::uint32_t depth = 0;
        // The result can be ignored because spaceDepth zeroes the depth before looking the space
        // up, so a group whose space is gone ranks as one of a top-level space.
        spaceDepth(static_cast<std::uint32_t>(group->getSpaceId()), depth);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranks;
        for (auto it = Archive::getIterator(Group::_getArrayId()); it.next();) {
            const auto other = it.getAs<Group>();
            if (other && other->isSpaceGroup() && other->getSpaceId() == group->getSpaceId())
                ranks.emplace_back(other->getUserNumber(), it.getObjectId());
        }
        // Sorting pairs orders the groups of the space by user number and breaks ties by object
        // id, so the ranks do not depend on the archive's iteration order. At depth 1 the first
        // group gets 1026 + 61 + 0 = 1087 and the second 1088.
        std::sort(ranks.begin(), ranks.end());
        std::int32_t rank = 0;
        for (std::size_t i = 0; i < ranks.size(); ++i) {
            if (ranks[i].second == groupId) {
                rank = static_cast<std::int32_t>(i);
                break;
            }
        }
        return 1026 + 61 * static_cast<std::int32_t>(depth) + rank;
    }
    // Reached by groups that are neither user nor space groups, and by ids without a group.
    return groupId == AllFixtures ? 3501 : 3500;
}

std::int32_t pixelMatrixTargetId(std::uint32_t pixelMatrixId)
{
    const auto all = Archive::findObject<Group>(AllPixelMatrices);
    if (!all)
        return -1;
    std::int32_t id = 1634;
    for (const FixOrGroupKey& member : all->getMembers()) {
        if (member.getKind() == FixOrGroupKey::PixelMatrix && member.getObjectId() == pixelMatrixId)
            return id;
        // Every member passed takes a number, whatever its kind, so a matrix at position 3 gets
        // 1631.
        --id;
    }
    return -1;
}

std::int32_t spacePixelMatrix(std::uint32_t spaceId)
{
    // A space made in the program keeps its own matrix (shared with its
    // sampler); without one, an older project's space group may hold it.
    const std::int32_t own = DatabaseGroupContext().getSpacePixelMatrixId(spaceId);
    // A stored id counts only if its matrix still exists; otherwise the search goes on to the
    // space groups, where the first one holding a matrix id wins.
    if (own >= 0 && Archive::findObject<PixelMatrix>(static_cast<std::uint32_t>(own)))
        return own;
    for (auto it = Archive::getIterator(Group::_getArrayId()); it.next();) {
        const auto group = it.getAs<Group>();
        if (group && group->isSpaceGroup() && group->getSpaceId() == static_cast<std::int32_t>(spaceId)
            && group->getPixelMatrixId() >= 0)
            return group->getPixelMatrixId();
    }
    return -1;
}

ElementTargets::ElementTargets(const TimelineEl& element)
    : m_category(timelineElCategory(element.getType()))
{
    for (const FixOrGroupKey& row : element.linkedRows) {
        switch (row.getKind()) {
        case FixOrGroupKey::Fixture:
        case FixOrGroupKey::FixtureElementByIndex: // a DALI fixture's own key
            // Set before the fixture is looked up, so the row claims the target even if it adds no
            // elements.
            setTarget(4094);
            addFixture(row.getObjectId());
            break;
        case FixOrGroupKey::FixtureElement:
            setTarget(4095);
            if (Archive::findObject<FixtureElement>(row.getElementId()))
                addElement(row.getElementId(), elements);
            break;
        case FixOrGroupKey::Group: {
            const std::uint32_t groupId = row.getObjectId();
            setTarget(groupTargetId(groupId));
            const auto group = Archive::findObject<Group>(groupId);
            if (!group)
                break;
            // A space group follows the category, as a space row does: ordered fixtures for 0, its
            // pixel matrix for 1 and 3, all its members for DALI. In any other category it gives
            // only the target. Other groups are expanded in full whatever the category.
            if (group->isSpaceGroup()) {
                if (m_category == 0) {
                    for (const FixOrGroupKey& member : group->getMembers()) {
                        if (namesFixture(member))
                            addFixtureByOrder(member.getObjectId());
                    }
                } else if (m_category == 1 || m_category == 3) {
                    addPixelMatrix(group->getPixelMatrixId());
                } else if (m_category == DaliCategory) {
                    addGroupMembers(*group, 0);
                }
            } else {
                addGroupMembers(*group, 0);
            }
            break;
        }
        case FixOrGroupKey::PixelMatrix:
            setTarget(pixelMatrixTargetId(row.getObjectId()));
            addPixelMatrix(row.getObjectId());
            break;
        case RowKind::OutputRow:
        case RowKind::OutputElementRow:
        case RowKind::EngineRow:
            // No target is set here, so a fixture or space row further on can still decide it.
            references.push_back(referenceKey(row));
            break;
        case RowKind::SpaceRow: {
            const std::uint32_t spaceId = row.getObjectId();
            const std::int32_t target = spaceTargetId(spaceId);
            // A row whose space is gone contributes nothing, not even a target:
            // -1 would read as 4095, the strongest target of all.
            if (target < 0)
                break;
            setTarget(target);
            if (m_category == 0) {
                const Pellin::Bitvector fixtures =
                    UsageTracker::getFixturesInSpace(spaceId, UsageTracker::SubSpaceMode::Descendants);
                for (std::size_t f = fixtures.find_first(); f != Pellin::Bitvector::npos; f = fixtures.find_next(f))
                    addFixtureByOrder(static_cast<std::uint32_t>(f));
            } else if (m_category == 1 || m_category == 3) {
                addPixelMatrix(spacePixelMatrix(spaceId));
            } else if (m_category == DaliCategory) {
                // A DALI element reaches every fixture of the space, ordered or not.
                const Pellin::Bitvector fixtures =
                    UsageTracker::getFixturesInSpace(spaceId, UsageTracker::SubSpaceMode::Descendants);
                for (std::size_t f = fixtures.find_first(); f != Pellin::Bitvector::npos; f = fixtures.find_next(f))
                    addFixture(static_cast<std::uint32_t>(f));
            }
            break;
        }
        default:
            break;
        }
    }
}

std::uint32_t ElementTargets::positionCount() const
{
    // Ordered keys may have gaps, and a gap still takes up a position: keys 0 and 4 give 5. Plain
    // elements are not counted once an ordered one exists.
    if (!orderedElements.empty())
        return orderedElements.rbegin()->first + 1;
    return static_cast<std::uint32_t>(elements.size());
}

// First call wins: with a space row before a fixture row, the space's id stays although 4094 is
// higher.
void ElementTargets::setTarget(std::int32_t id)
{
    if (targetSet)
        return;
    target = id;
    targetSet = true;
}

void ElementTargets::addElement(std::uint32_t elementId, std::vector<std::uint32_t>& list)
{
    // The bound test must come first, since the mask has no bit for ids from ElementCapacity up;
    // such ids are dropped. An element stays in the list that claimed it first.
    if (elementId >= elementMask.size() || elementMask.test(elementId))
        return;
    elementMask.set(elementId);
    list.push_back(elementId);
}

void ElementTargets::addFixture(std::uint32_t fixtureId)
{
    const auto fixture = Archive::findObject<Fixture>(fixtureId);
    if (!fixture)
        return;
    for (std::uint32_t elementId : fixture->getElementIds())
        addElement(elementId, elements);
}

void ElementTargets::addFixtureByOrder(std::uint32_t fixtureId)
{
    const auto fixture = Archive::findObject<Fixture>(fixtureId);
    if (!fixture)
        return;
    const std::uint32_t order = fixture->getFixtureOrder();
    if (order == 0 || order == NoOrder)
        return;
    // Orders start at 1 and keys at 0, so order 3 goes to key 2. Fixtures of equal order share one
    // list and thus one position.
    std::vector<std::uint32_t>& list = orderedElements[order - 1];
    for (std::uint32_t elementId : fixture->getElementIds())
        addElement(elementId, list);
    // Indexing the map created the entry. If the elements were all taken already, the empty list
    // must go again, or isEmpty and positionCount would count a position with nothing in it.
    if (list.empty())
        orderedElements.erase(order - 1);
}

void ElementTargets::addGroupMembers(const Group& group, int depth)
{
    if (depth > MaxGroupDepth)
        return;
    for (const FixOrGroupKey& member : group.getMembers()) {
        switch (member.getKind()) {
        case FixOrGroupKey::Fixture:
        case FixOrGroupKey::FixtureElementByIndex:
            addFixture(member.getObjectId());
            break;
        case FixOrGroupKey::Group:
            // A group reached along two paths is walked twice, but addElement drops the repeats.
            if (const auto nested = Archive::findObject<Group>(member.getObjectId()))
                addGroupMembers(*nested, depth + 1);
            break;
        case FixOrGroupKey::FixtureElement:
            addElement(member.getElementId(), elements);
            break;
        default:
            break;
        }
    }
}

void ElementTargets::addPixelMatrix(std::int32_t pixelMatrixId)
{
    if (pixelMatrixId < 0)
        return;
    const auto stored = Archive::findObject<PixelMatrix>(static_cast<std::uint32_t>(pixelMatrixId));
    if (!stored)
        return;
    // The cell cache is not stored: fill it on a copy of our own.
    auto matrix = std::unique_ptr<PixelMatrix>(static_cast<PixelMatrix*>(stored->clone().release()));
    matrix->buildCache(DatabasePixelMatrixContext());
    // Elements enter the plain list in the cache's cell order; one that lies in several cells is
    // kept at its first.
    for (const auto& [cell, pairs] : matrix->getInsideCells()) {
        for (const auto& [fixture, elementId] : pairs)
            addElement(elementId, elements);
    }
}
