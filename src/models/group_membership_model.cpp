/*
 * Derives a check list of space groups from the current fixture selection and turns ticks into
 * undoable commands. A selection change recomputes the common space and the rows at once. Edits
 * arrive in two steps: the note methods only collect bits in m_pending while a commit is reported,
 * and applyPendingChanges() later does the least work that covers them. Ticking a row does not
 * touch the rows either; they change when the resulting commit comes back through those notes.
 */
#include "models/group_membership_model.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/insert_keys_into_group_command.h"
#include "commands/remove_keys_from_group_command.h"
#include "model/core/group.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "pellin_core/id_change_set.h"
#include "plan/geometry/space_group_cache.h"
#include "text_utils/text_utils.h"

#include <memory>

namespace {

// Returns the manager's own set by reference, so callers see the selection as it is at the time of
// the call.
const Pellin::Bitvector& selectedFixtures(const VeskoSelectionManager& selection)
{
    return selection.selection(Fixture::_getArrayId());
}

// Visits the set bits in ascending order, which also fixes the order of the group rows.
template <class Visit>
void forEachBit(const Pellin::Bitvector& bits, Visit&& visit)
{
    for (auto bit = bits.find_first(); bit != Pellin::Bitvector::npos; bit = bits.find_next(bit))
        visit(std::uint32_t(bit));
}

} // namespace

GroupMembershipModel::GroupMembershipModel(SpaceGroupCache& cache, VeskoSelectionManager& selection,
                                           UndoFramework& undo, QObject* parent)
    : QAbstractListModel(parent), m_cache(cache), m_selection(selection), m_undo(undo)
{
}

GroupMembershipModel::~GroupMembershipModel() = default;

int GroupMembershipModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GroupMembershipModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& [groupId, state] = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return TextUtils::groupName(groupId, false);
    case Qt::CheckStateRole:
        return state;
    case ColourRole:
        return m_cache.colour(groupId);
    default:
        return {};
    }
}

Qt::ItemFlags GroupMembershipModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    return Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

// Collects the keys of the selected fixtures and pushes one command for the whole selection. The
// result is that of the push, and no dataChanged is emitted here because the check state is not
// stored yet.
bool GroupMembershipModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const std::uint32_t groupId = m_rows[std::size_t(index.row())].first;
    std::vector<FixOrGroupKey> keys;
    if (!Archive::isDatabaseOpen(0))
        return false;
    forEachBit(selectedFixtures(m_selection), [&](std::uint32_t fixtureId) {
        // A fixture deleted since the selection was made has no key to give.
        if (const auto fixture = Archive::findCommittedObject<Fixture>(fixtureId))
            keys.push_back(fixture->getFixOrGroupKey());
    });
    const CommandServices services(m_selection);
    // Only Qt::Checked inserts; any other value, Qt::PartiallyChecked included, takes the removal
    // path.
    if (value.toInt() == Qt::Checked) {
        auto command = std::make_unique<InsertKeysIntoGroupCommand>(services, groupId, std::move(keys));
        return m_undo.push(command);
    }
    auto command = std::make_unique<RemoveKeysFromGroupCommand>(services, groupId, keys);
    return m_undo.push(command);
}

void GroupMembershipModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    const std::uint32_t fixtures = Fixture::_getArrayId();
    // Selection changes of other arrays leave the common space and the rows as they are.
    if (!deselected.containsArray(fixtures) && !selected.containsArray(fixtures))
        return;
    m_commonSpace = findCommonSpace();
    rebuildRows();
}

std::int32_t GroupMembershipModel::findCommonSpace() const
{
    // No project open: the fixtures lie in no space.
    if (!Archive::isDatabaseOpen(0))
        return -1;
    // Spaces 7, 7, 9 go from None to Same with 7, stay there, then turn Mixed, giving -1. Mixed is
    // final, so a later 7 cannot restore the match. An empty selection stays None and gives -1 as
    // well.
    enum { None, Same, Mixed } state = None;
    std::int32_t space = -1;
    forEachBit(selectedFixtures(m_selection), [&](std::uint32_t fixtureId) {
        const auto of = std::int32_t(UsageTracker::getSpaceOfFixture(fixtureId));
        if (state == None) {
            space = of;
            state = Same;
        } else if (state == Same && of != space) {
            state = Mixed;
        }
    });
    return state == Same ? space : -1;
}

void GroupMembershipModel::rebuildRows()
{
    beginResetModel();
    m_rows.clear();
    // The value -1 stands for both "no common space" and the groups of no space in the cache, so
    // without this test an empty or mixed selection would list the spaceless groups twice.
    if (m_commonSpace != -1) {
        const Pellin::Bitvector own = m_cache.groupsOfSpace(m_commonSpace);
        const Pellin::Bitvector spaceless = m_cache.groupsOfSpace(-1);
        m_rows.reserve(own.count() + spaceless.count());
        const Pellin::Bitvector& fixtures = selectedFixtures(m_selection);
        forEachBit(own, [&](std::uint32_t groupId) {
            m_rows.emplace_back(groupId, m_cache.membershipState(groupId, fixtures));
        });
        // Their state waits for the next change of a space group's members.
        forEachBit(spaceless, [&](std::uint32_t groupId) { m_rows.emplace_back(groupId, int(Qt::Unchecked)); });
    }
    endResetModel();
}

// Rereads the state of every row, those of spaceless groups included. It emits nothing; the caller
// has to announce the change.
void GroupMembershipModel::refreshCheckStates()
{
    const Pellin::Bitvector& fixtures = selectedFixtures(m_selection);
    for (auto& [groupId, state] : m_rows)
        state = m_cache.membershipState(groupId, fixtures);
}

void GroupMembershipModel::noteFixtureInstanceChanges(const Archive::ArrayChange<FixtureInstance>& changes)
{
    bool moved = !changes.added.empty() || !changes.removed.empty();
    // Only a different space id counts as a move; other changes of an instance cannot alter the
    // common space.
    for (const auto& [before, after] : changes.modified)
        moved = moved || before->getLocation().spaceId != after->getLocation().spaceId;
    if (moved)
        m_pending |= RecomputeSpace;
    else
        m_pending &= ~unsigned(RecomputeSpace);
}

void GroupMembershipModel::noteGroupChanges(const Archive::ArrayChange<Group>& changes)
{
    // Groups that are not space groups never have a row, so their coming and going needs no
    // rebuild.
    auto spaceGroup = [](const auto& group) { return group->isSpaceGroup(); };
    if (std::any_of(changes.added.begin(), changes.added.end(), spaceGroup)
        || std::any_of(changes.removed.begin(), changes.removed.end(), spaceGroup))
        m_pending |= RebuildRows;
    else
        m_pending &= ~unsigned(RebuildRows);
    for (const auto& [before, after] : changes.modified) {
        if (!before->isSpaceGroup())
            continue;
        // Name and member changes are noted apart because each affects a different role, and
        // neither adds or removes a row.
        if (before->getUserName() != after->getUserName())
            m_pending |= NamesChanged;
        if (before->getMembers() != after->getMembers())
            m_pending |= MembersChanged;
    }
}

void GroupMembershipModel::applyPendingChanges()
{
    const unsigned pending = m_pending;
    // The notes are dropped even when no fixture is selected: there are no rows to update then,
    // and the next fixture selection rebuilds them from scratch.
    m_pending = 0;
    if (pending == 0 || selectedFixtures(m_selection).none())
        return;
    // The widest change wins. Pending 3 (RecomputeSpace and RebuildRows) runs a single rebuild,
    // and since that resets the model with fresh names, the finer notes need no signal of their
    // own.
    if (pending & RecomputeSpace) {
        m_commonSpace = findCommonSpace();
        rebuildRows();
    } else if (pending & RebuildRows) {
        rebuildRows();
    } else {
        const int last = int(m_rows.size()) - 1;
        // The guard on last matters with an empty list, where index(-1) would put invalid indexes
        // into the signal.
        if ((pending & NamesChanged) && last >= 0)
            emit dataChanged(index(0), index(last), {Qt::DisplayRole});
        if (pending & MembersChanged) {
            // The states must be reread before the signal, as views fetch the new values in
            // response to it.
            refreshCheckStates();
            if (last >= 0)
                emit dataChanged(index(0), index(last), {Qt::CheckStateRole});
        }
    }
}
