/*
 * Flattens filtered spaces and their groups into rows that hold a kind and a row number in another
 * model. rebuild walks the space filter in order and appends an optional space row, then the rows
 * the index lists for that space. data follows the stored number back to the space or group model,
 * so values are read when asked for and not copied. Setters that outdate the index drop it before
 * they rebuild. While the space filter refilters, its structural signals set a flag, and one
 * rebuild follows at the end.
 */
#include "touch/v1/qml_space_group_model.h"

#include "touch/group_object_model.h"
#include "touch/touch_group.h"
#include "touch/touch_ids.h"
#include "touch/v1/qml_group.h"
#include "touch/v1/qml_group_object_model.h"
#include "touch/v1/qml_group_sort_filter_model.h"
#include "touch/v1/qml_space.h"
#include "touch/v1/qml_space_object_model.h"
#include "touch/v1/qml_space_sort_filter_model.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace Touch::V1 {

// Built in one pass over the group model, so that listing the groups of
// every space costs one pass, not one filter over all groups per space.
// Each space's rows are those a group filter for the space accepts, in its
// order: ascending user number, ties in group-model order.
class QmlSpaceGroupModel::GroupIndex
{
public:
    GroupIndex(const QmlGroupObjectModel& groups, bool templatelessPagesVisible)
    {
        build(groups, templatelessPagesVisible);
    }

    // The reference points into the index, so it lasts until the index is dropped. addGroups
    // copies the row numbers out at once and keeps no reference.
    const std::vector<int>& rowsOf(std::uint32_t spaceId) const
    {
        // A space without accepted groups is normal, and a shared empty list lets the method
        // return a reference without adding an entry for it.
        static const std::vector<int> none;
        const auto found = m_rows.find(spaceId);
        return found == m_rows.end() ? none : found->second;
    }

private:
    void build(const QmlGroupObjectModel& groups, bool templatelessPagesVisible)
    {
        // Per space, pairs of user number and group-model row, collected in row order; that order
        // is what later settles ties.
        std::unordered_map<std::uint32_t, std::vector<std::pair<uint, int>>> numbered;
        // The group model's rows are the runtime model's (an identity proxy),
        // walked in order rather than each found by its row.
        const auto* source = qobject_cast<const GroupObjectModel*>(groups.sourceModel());
        // Over another kind of source the index stays empty, and each space then lists no groups.
        if (!source)
            return;
        source->forEachGroup([&](int row, const Group& record) {
            const QmlGroup* group = groups.groupObject(record.getGroupId());
            // The group's own parent space is passed as the space to filter for, so one call gives
            // the answer that the filter for that space would give.
            if (!group || !QmlGroupSortFilterModel::accepts(*group, group->parentSpace(), templatelessPagesVisible))
                return;
            numbered[group->parentSpace()].emplace_back(record.getUserNumber(), row);
        });
        for (auto& [space, members] : numbered) {
            // Compares the number alone and relies on the stable sort for ties: rows 0, 1, 2 with
            // user numbers 5, 2, 5 come out as 1, 0, 2.
            std::stable_sort(members.begin(), members.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<int>& rows = m_rows[space];
            rows.reserve(members.size());
            for (const auto& [number, row] : members)
                rows.push_back(row);
        }
    }

    std::unordered_map<std::uint32_t, std::vector<int>> m_rows;
};

namespace {

// A space row's roles are the space model's own; a group row answers the
// group model's role of the same meaning, or nothing.
int groupRole(int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return Qt::DisplayRole;
    case QmlSpaceGroupModel::IdRole:
        return QmlGroupObjectModel::GroupIdRole;
    case QmlSpaceGroupModel::UserNumberRole:
        return QmlGroupObjectModel::UserNumberRole;
    case QmlSpaceGroupModel::NameRole:
        return QmlGroupObjectModel::NameRole;
    case QmlSpaceGroupModel::ColourRole:
        return QmlGroupObjectModel::ColourRole;
    case QmlSpaceGroupModel::IntensityOverrideAvailableRole:
        return QmlGroupObjectModel::IntensityOverrideAvailableRole;
    case QmlSpaceGroupModel::ColourTemperatureOverrideAvailableRole:
        return QmlGroupObjectModel::ColourTemperatureOverrideAvailableRole;
    case QmlSpaceGroupModel::ColourOverrideAvailableRole:
        return QmlGroupObjectModel::ColourOverrideAvailableRole;
    // Sort number, child spaces, scene ids, scene recall and intensity master end here too; data
    // turns the -1 into an empty value for a group row.
    default:
        return -1;
    }
}

} // namespace

QmlSpaceGroupModel::QmlSpaceGroupModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // count notifies through modelChanged, so tying it to the reset lets each rebuild update
    // bindings on count without an emit of its own.
    connect(this, &QAbstractItemModel::modelReset, this, &QmlSpaceGroupModel::modelChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &QmlSpaceGroupModel::modelChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &QmlSpaceGroupModel::modelChanged);
}

// Defined here because the unique_ptr member needs the complete GroupIndex to destroy it, and the
// header only declares that class.
QmlSpaceGroupModel::~QmlSpaceGroupModel() = default;

void QmlSpaceGroupModel::setSpaceSortFilterModel(QSortFilterProxyModel* model)
{
    if (model == m_spaces)
        return;
    // The stored handles cover the lambda connections as well, and disconnecting one whose model
    // is already destroyed does no harm.
    for (const QMetaObject::Connection& connection : m_spaceConnections)
        disconnect(connection);
    m_spaceConnections.clear();
    m_spaces = model;
    if (model) {
        auto& c = m_spaceConnections;
        c.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, &QmlSpaceGroupModel::spacesChanged));
        c.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, &QmlSpaceGroupModel::spacesChanged));
        c.push_back(connect(model, &QAbstractItemModel::modelReset, this, &QmlSpaceGroupModel::spacesChanged));
        c.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, &QmlSpaceGroupModel::spacesChanged));
        // Other proxies do not announce a refilter, so with them each structural signal rebuilds
        // at once.
        if (auto* filter = qobject_cast<QmlSpaceSortFilterModel*>(model)) {
            // Until the matching finish the old rows stay in place; they point into the filter's
            // source, not into the filter, so its row shuffling does not shift them.
            c.push_back(connect(filter, &QmlSpaceSortFilterModel::refilterStarted, this, [this] {
                m_refiltering = true;
                m_spacesChanged = false;
            }));
            c.push_back(connect(filter, &QmlSpaceSortFilterModel::refilterFinished, this, [this] {
                m_refiltering = false;
                // Reads and clears the flag in one step. A refilter that moved no rows leaves it
                // false and costs no rebuild.
                if (std::exchange(m_spacesChanged, false))
                    rebuild();
            }));
        }
    }
    // The previous filter may have been exchanged in the middle of a refilter, and its finish
    // signal no longer arrives; a flag left set would hold back later rebuilds.
    m_refiltering = false;
    m_spacesChanged = false;
    // Emitted here because rebuild returns without a reset while either model is missing, and the
    // property change would then go unannounced.
    emit modelChanged();
    rebuild();
}

void QmlSpaceGroupModel::setGroupProxyModel(QIdentityProxyModel* model)
{
    if (model == m_groups)
        return;
    for (const QMetaObject::Connection& connection : m_groupConnections)
        disconnect(connection);
    m_groupConnections.clear();
    // The index holds row numbers of the old model, which mean nothing in the new one.
    dropGroupIndex();
    m_groups = model;
    if (model) {
        // Not followed with a rebuild, only noted for the next one.
        auto& c = m_groupConnections;
        const auto drop = [this] { dropGroupIndex(); };
        c.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, drop));
        c.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, drop));
        c.push_back(connect(model, &QAbstractItemModel::rowsMoved, this, drop));
        c.push_back(connect(model, &QAbstractItemModel::modelReset, this, drop));
        c.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, drop));
        // A data change can alter a user number or whether a group is accepted, and both are baked
        // into the index.
        c.push_back(connect(model, &QAbstractItemModel::dataChanged, this, drop));
        c.push_back(connect(model, &QObject::destroyed, this, drop));
    }
    emit modelChanged();
    rebuild();
}

void QmlSpaceGroupModel::setRootSpaceId(uint id)
{
    if (id == m_rootSpaceId)
        return;
    // The index covers the spaces of all accepted groups, whichever space is the root, so it stays
    // valid here.
    m_rootSpaceId = id;
    rebuild();
}

void QmlSpaceGroupModel::setTemplatelessPagesVisible(bool visible)
{
    if (visible == m_templatelessPagesVisible)
        return;
    m_templatelessPagesVisible = visible;
    // The setting went into the acceptance test when the index was built, so rebuild would
    // otherwise reuse rows chosen under the old value.
    dropGroupIndex();
    rebuild();
}

void QmlSpaceGroupModel::setIncludeParent(bool include)
{
    if (include == m_includeParent)
        return;
    m_includeParent = include;
    rebuild();
}

void QmlSpaceGroupModel::setGroupsVisible(bool visible)
{
    if (visible == m_groupsVisible)
        return;
    m_groupsVisible = visible;
    rebuild();
}

void QmlSpaceGroupModel::spacesChanged()
{
    if (m_refiltering)
        m_spacesChanged = true;
    else
        rebuild();
}

// Replaces all rows within one model reset. If the filter yields the space at source row 3 and the
// index lists group rows 4 and 1 for it, the result is {Space, 3}, {Group, 4}, {Group, 1}.
void QmlSpaceGroupModel::rebuild()
{
    // Without both models the rows built before stay.
    if (!m_spaces || !m_groups)
        return;
    // Null over any other source model; space rows are then left out while group rows are still
    // added.
    const auto* spaces = qobject_cast<const QmlSpaceObjectModel*>(m_spaces->sourceModel());
    GroupIndex* index = groupIndex();

    beginResetModel();
    m_rows.clear();
    const int spaceRows = m_spaces->rowCount();
    // With no space listed, the root's groups can still be shown, for instance when the root has
    // no child spaces and the filter leaves the root itself out.
    if (spaceRows == 0) {
        if (m_rootSpaceId != NoSpace)
            addGroups(m_rootSpaceId, index);
    }
    for (int row = 0; row < spaceRows; ++row) {
        const QModelIndex proxyIndex = m_spaces->index(row, 0);
        const uint id = proxyIndex.data(QmlSpaceObjectModel::SpaceIdRole).toUInt();
        // Leaving out the parent drops just its own row; its groups are still added below. The
        // same holds for a space hidden for having no page template.
        if (spaces && (m_includeParent || id != m_rootSpaceId)) {
            const QmlSpace* space = spaces->spaceObject(id);
            if (space && (m_templatelessPagesVisible || space->hasAnyPageTemplate()))
                m_rows.push_back({Kind::Space, m_spaces->mapToSource(proxyIndex).row()});
        }
        addGroups(id, index);
    }
    endResetModel();
}

// Builds the index on first need and keeps it for later rebuilds. The result is null if the group
// model is not a QmlGroupObjectModel, and the pointer is valid until dropGroupIndex.
QmlSpaceGroupModel::GroupIndex* QmlSpaceGroupModel::groupIndex()
{
    if (!m_groupIndex) {
        if (const auto* groups = qobject_cast<const QmlGroupObjectModel*>(m_groups.data()))
            m_groupIndex = std::make_unique<GroupIndex>(*groups, m_templatelessPagesVisible);
    }
    return m_groupIndex.get();
}

void QmlSpaceGroupModel::dropGroupIndex()
{
    m_groupIndex.reset();
}

void QmlSpaceGroupModel::addGroups(std::uint32_t spaceId, GroupIndex* index)
{
    // The index holds only groups the group model has objects for, by their
    // parent space: a space none of them names (no id from the group model's
    // groupIdsOfSpace) has no rows there, without a walk over all groups for
    // every space.
    if (!index || !m_groupsVisible)
        return;
    for (int row : index->rowsOf(spaceId))
        m_rows.push_back({Kind::Group, row});
}

int QmlSpaceGroupModel::rowCount(const QModelIndex&) const
{
    return static_cast<int>(m_rows.size());
}

QVariant QmlSpaceGroupModel::data(const QModelIndex& index, int role) const
{
    // The first test turns an invalid index away quietly, while checkIndex logs a warning on
    // failure; it also bounds the row before m_rows is read.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = m_rows[static_cast<std::size_t>(index.row())];
    if (role == IsSpaceRole)
        return entry.kind == Kind::Space;
    // The role is forwarded unchanged, so the Role values in the header must keep the numbering of
    // the space model's roles.
    if (entry.kind == Kind::Space) {
        const QAbstractItemModel* spaces = m_spaces ? m_spaces->sourceModel() : nullptr;
        return spaces ? spaces->index(entry.row, 0).data(role) : QVariant();
    }
    const int translated = groupRole(role);
    // The group model is held by a QPointer and can vanish while its rows are still listed; they
    // then answer empty values.
    if (translated < 0 || !m_groups)
        return {};
    return m_groups->index(entry.row, 0).data(translated);
}

QHash<int, QByteArray> QmlSpaceGroupModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    // Group rows share these names with space rows, so a delegate can use isSpace to tell which of
    // them carry a value.
    names.insert({{IdRole, "id"},
                  {UserNumberRole, "userNumber"},
                  {SortNumberRole, "sortNumber"},
                  {NameRole, "name"},
                  {ChildSpacesRole, "childSpaces"},
                  {SceneIdsRole, "sceneIds"},
                  {ColourRole, "colour"},
                  {SceneRecallAvailableRole, "sceneRecallAvailable"},
                  {IntensityMasterAvailableRole, "intensityMasterAvailable"},
                  {IntensityOverrideAvailableRole, "intensityOverrideAvailable"},
                  {ColourTemperatureOverrideAvailableRole, "colourTemperatureOverrideAvailable"},
                  {ColourOverrideAvailableRole, "colourOverrideAvailable"},
                  {IsSpaceRole, "isSpace"}});
    return names;
}

} // namespace Touch::V1
