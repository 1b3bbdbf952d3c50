/*
 * Builds the tree of one space as standard items and answers the template roles straight from the
 * shared ActiveFixturePageTemplates. build() descends recursively and records each item under its
 * key in m_items, which is how a change reported for a key finds its row. Template types and names
 * are not stored in the items, so views learn of a change only through dataChanged.
 */
#include "helpers/configure_touch_station/fixture_page_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/create_group_command.h"
#include "helpers/configure_touch_station/active_fixture_page_templates.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "text_utils/text_utils.h"
#include "touch/touch_page_types.h"

#include <QStringList>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using NumberedIds = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Pairs sort by user number and then by id, which keeps equal numbers in a fixed order. Ids 3 and
// 9 with numbers 2 and 1 give (1, 9), (2, 3). Ids without an object of type T are dropped.
template <class T>
NumberedIds numbered(const Pellin::Bitvector& ids)
{
    NumberedIds pairs;
    for (std::size_t id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
        const auto object = Archive::findObject<T>(Archive::ObjectId(static_cast<std::uint32_t>(id)));
        if (object)
            pairs.emplace_back(object->getUserNumber(), static_cast<std::uint32_t>(id));
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// An invalid index or a row without a key yields a default key.
Touch::FixturePageKey keyOf(const QModelIndex& index)
{
    const QVariant value = index.data(FixturePageModel::KeyRole);
    return value.canConvert<Touch::FixturePageKey>() ? value.value<Touch::FixturePageKey>() : Touch::FixturePageKey{};
}

} // namespace

FixturePageModel::FixturePageModel(ActiveFixturePageTemplates& templates, QObject* parent)
    : QStandardItemModel(parent)
    , m_templates(templates)
{
    connect(&templates, &ActiveFixturePageTemplates::pageTemplatesChanged, this,
            &FixturePageModel::onPageTemplatesChanged);
}

FixturePageModel::~FixturePageModel() = default;

void FixturePageModel::build(std::uint32_t spaceId)
{
    clear();
    // clear() has deleted the items, so the pointers kept here must go too.
    m_items.clear();
    if (spaceId != 0xFFFFFFFFu && Archive::findObject<Space>(Archive::ObjectId(spaceId)))
        addSpace(spaceId, *invisibleRootItem());
}

QStandardItem* FixturePageModel::addItem(const QString& text, const Touch::FixturePageKey& key, QStandardItem& parent)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    // The key is set before the row is appended, so views told of the new row can already read it.
    item->setData(QVariant::fromValue(key), KeyRole);
    m_items.emplace(key, item);
    parent.appendRow(item);
    return item;
}

void FixturePageModel::addSpace(std::uint32_t spaceId, QStandardItem& parent)
{
    // The first field of the key is 0 for a space and 1 for a group, so space 5 and group 5 do not
    // collide in the map.
    QStandardItem* space = addItem(TextUtils::spaceName(spaceId), Touch::FixturePageKey{0, spaceId}, parent);
    for (const auto& [number, groupId] : numbered<Group>(CreateGroupCommand::groupsOfSpace(spaceId)))
        addItem(TextUtils::groupName(groupId), Touch::FixturePageKey{1, groupId}, *space);
    Pellin::Bitvector children = UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceMode::Children);
    // The space must not be among its own children, or the recursion would never end. The size
    // check is needed because the set may be too short to have that bit.
    if (spaceId < children.size())
        children.reset(spaceId);
    for (const auto& [number, childId] : numbered<Space>(children))
        addSpace(childId, *space);
}

QVariant FixturePageModel::data(const QModelIndex& index, int role) const
{
    if (role == TypesRole)
        return QVariant::fromValue(m_templates.activePageTemplates(keyOf(index)));
    if (role == NamesRole) {
        QStringList names;
        for (const Touch::PageTemplateType type : m_templates.activePageTemplates(keyOf(index)))
            names.append(Touch::pageTemplateOptionName(type));
        return names.join(QStringLiteral(", "));
    }
    return QStandardItemModel::data(index, role);
}

QModelIndex FixturePageModel::indexOfKey(const Touch::FixturePageKey& key) const
{
    const auto found = m_items.find(key);
    return found == m_items.end() ? QModelIndex() : found->second->index();
}

void FixturePageModel::onPageTemplatesChanged(const QList<Touch::FixturePageKey>& keys)
{
    for (const Touch::FixturePageKey& key : keys) {
        // Keys outside the tree being shown have no row and are skipped.
        const QModelIndex index = indexOfKey(key);
        if (index.isValid())
            emit dataChanged(index, index, {NamesRole});
    }
}
