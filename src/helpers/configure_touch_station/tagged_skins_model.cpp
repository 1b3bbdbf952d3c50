/*
 * Lays skin links over the sorted tag model without touching the tags themselves. Rows pass
 * through unchanged; data looks the row's object id up in the link map and falls back to the
 * owner's default skin. Every change of the map sets the edited flag and announces the affected
 * rows.
 */
#include "helpers/configure_touch_station/tagged_skins_model.h"

#include "archive/typed_access.h"
#include "helpers/configure_touch_station/skin_names.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"
#include "models/tag_sort_filter_model.h"

TaggedSkinsModel::TaggedSkinsModel(TagModel* tags, const SkinNames& owner, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_owner(owner)
{
    m_sorted = new TagSortFilterModel(this);
    // With null tags the sort model gets no source.
    if (tags)
        m_sorted->setSourceModel(tags);
    setSourceModel(m_sorted);
}

TaggedSkinsModel::~TaggedSkinsModel() = default;

std::uint32_t TaggedSkinsModel::objectId(const QModelIndex& index) const
{
    bool ok = false;
    const std::uint32_t id = index.data(TagModel::ObjectIdRole).toUInt(&ok);
    return ok ? id : Touch::NoId;
}

QVariant TaggedSkinsModel::data(const QModelIndex& index, int role) const
{
    if (role != SkinRole && role != SkinNameRole)
        return QIdentityProxyModel::data(index, role);
    if (!index.isValid())
        return {};
    // With a default skin of 3 and no link, SkinRole gives 3 and SkinNameRole gives the "Default"
    // text with that skin's name.
    const auto linked = m_skins.find(objectId(index));
    const Touch::SkinId fallback = m_owner.defaultSkin();
    if (role == SkinRole)
        return linked != m_skins.end() ? QVariant::fromValue(int(linked->second)) : QVariant(int(fallback));
    if (linked != m_skins.end())
        return m_owner.skinName(linked->second);
    if (fallback == Touch::NoSkin)
        return {};
    return tr("Default (%1)").arg(m_owner.skinName(fallback));
}

Qt::ItemFlags TaggedSkinsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    if (index.isValid() && index.data(TagModel::ArrayRole).toInt() == 46) {
        // A tag set that cannot be found disables its row too.
        const auto tagSet = Archive::findObject<TagSet>(Archive::ObjectId(objectId(index)));
        flags.setFlag(Qt::ItemIsEnabled, tagSet && tagSet->isEnabled());
    }
    return flags;
}

// The link is stored even when the tag has no row. The empty role list tells views that any role
// may have changed.
void TaggedSkinsModel::setSkinForTag(std::uint32_t tagId, Touch::SkinId skin)
{
    m_skins[tagId] = skin;
    m_edited = true;
    const QModelIndex index = indexOfTag(tagId);
    if (index.isValid())
        emit dataChanged(index, index, {});
}

// The map is emptied before the first signal, so views reading back already see the fallback.
// Walking the swapped-out copy keeps the loop valid if a listener adds links meanwhile.
void TaggedSkinsModel::clearSkins()
{
    SkinMap cleared;
    cleared.swap(m_skins);
    m_edited = true;
    for (const auto& [tagId, skin] : cleared) {
        const QModelIndex index = indexOfTag(tagId);
        if (index.isValid())
            emit dataChanged(index, index, {});
    }
}

QModelIndex TaggedSkinsModel::indexOfTag(std::uint32_t tagId) const
{
    return mapFromSource(m_sorted->indexForTag(std::int32_t(tagId)));
}

QModelIndex TaggedSkinsModel::indexOfTagSet(std::uint32_t tagSetId) const
{
    return mapFromSource(m_sorted->indexForTagSet(std::int32_t(tagSetId)));
}

// Unlike SkinRole, this does not fall back to the default skin.
Touch::SkinId TaggedSkinsModel::skinForTag(const QModelIndex& index) const
{
    const auto linked = m_skins.find(objectId(index));
    return linked == m_skins.end() ? Touch::NoSkin : linked->second;
}
