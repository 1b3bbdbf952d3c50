/*
 * Passes the source model's rows through and keeps one QmlGroup wrapper per group id beside them.
 * The wrappers are built once, in the constructor, and the lookups and space queries work on them
 * rather than on the rows.
 */
#include "touch/v1/qml_group_object_model.h"

#include "touch/group_object_model.h"
#include "touch/touch_group.h"
#include "touch/v1/qml_conversions.h"
#include "touch/v1/qml_group.h"

#include <set>

namespace Touch::V1 {

QmlGroupObjectModel::QmlGroupObjectModel(Touch::GroupObjectModel* source, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_source(source)
{
    // The base version is named because this class's own setSourceModel ignores its argument. A
    // null source gives 0 rows and no wrappers.
    QIdentityProxyModel::setSourceModel(m_source);
    const int rows = m_source ? m_source->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        std::shared_ptr<Touch::Group> group = m_source->groupAt(row);
        // Empty rows are skipped and the first row with an id wins: ids 5, 7, 5 give two wrappers.
        if (!group || m_groups.count(group->getGroupId()) != 0)
            continue;
        // The id and override pointers are read before the call below, which moves group away;
        // argument evaluation order is not fixed, so reading them inside it could hit an empty
        // pointer.
        const GroupId groupId = group->getGroupId();
        auto* intensity = &group->getIntensityOverride();
        auto* colour = &group->getColourOverride();
        auto* colourTemperature = &group->getColourTemperatureOverride();
        const auto made = m_groups.emplace(groupId, std::unique_ptr<QmlGroup>(keepProgramOwnership(new QmlGroup(
                                                         std::move(group), intensity, colour, colourTemperature, nullptr))));
        // A plain pointer to the wrapper that m_groups owns, valid as long as that entry stays.
        m_byId.emplace(groupId, made.first->second.get());
    }
}

QmlGroupObjectModel::~QmlGroupObjectModel() = default;

QHash<int, QByteArray> QmlGroupObjectModel::roleNames() const
{
    // Starts from the inherited names so that those roles stay usable beside the added ones.
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(GroupIdRole, "groupId");
    names.insert(UserNumberRole, "userNumber");
    names.insert(NameRole, "name");
    names.insert(ColourRole, "colour");
    names.insert(IntensityOverrideAvailableRole, "intensityOverrideAvailable");
    names.insert(ColourTemperatureOverrideAvailableRole, "colourTemperatureOverrideAvailable");
    names.insert(ColourOverrideAvailableRole, "colourOverrideAvailable");
    return names;
}

// Ignored, because another source would leave the wrappers describing groups of the old one.
void QmlGroupObjectModel::setSourceModel(QAbstractItemModel*)
{
}

QVariant QmlGroupObjectModel::getGroup(uint groupId) const
{
    QmlGroup* group = groupObject(groupId);
    // An unknown id gives an invalid QVariant, which QML sees as undefined.
    return group ? QVariant::fromValue(group) : QVariant();
}

QList<int> QmlGroupObjectModel::getSpaceIdsWithGroupTemplatePage() const
{
    // The set drops duplicates and sorts: groups with templates in spaces 4, 2 and 4 give [2, 4].
    std::set<SpaceId> spaces;
    for (const auto& [groupId, group] : m_groups) {
        if (group->hasAnyPageTemplate())
            spaces.insert(group->parentSpace());
    }
    QList<int> ids;
    ids.reserve(static_cast<qsizetype>(spaces.size()));
    for (SpaceId spaceId : spaces)
        ids.append(static_cast<int>(spaceId));
    return ids;
}

QList<int> QmlGroupObjectModel::groupIdsOfSpace(SpaceId spaceId) const
{
    QList<int> ids;
    // Scans every wrapper; a space without groups gives an empty list.
    for (const auto& [groupId, group] : m_groups) {
        if (group->parentSpace() == spaceId)
            ids.append(static_cast<int>(groupId));
    }
    return ids;
}

QmlGroup* QmlGroupObjectModel::groupObject(GroupId groupId) const
{
    const auto found = m_byId.find(groupId);
    return found == m_byId.end() ? nullptr : found->second;
}

} // namespace Touch::V1
