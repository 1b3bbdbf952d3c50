#pragma once

// The project's tag sets with their tags, each tag carrying the skin linked
// to it while the touch-station helper edits the links: role 512 the tag's
// skin (its linked skin, else the default skin as an int, 255 for none),
// role 513 the skin's name (the linked skin's name, else "Default (%1)" with
// the default skin's name, invalid without a default skin). A tag set's row
// is enabled only while the tag set is. The links stay here until the theme
// coordinator writes them.

#include "touch/touch_ids.h"

#include <QIdentityProxyModel>

#include <cstdint>
#include <map>

class TagModel;
class TagSortFilterModel;
class SkinNames;

class TaggedSkinsModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using SkinMap = std::map<std::uint32_t, Touch::SkinId>;

    static constexpr int SkinRole = 512;
    static constexpr int SkinNameRole = 513;

    // The owner (the theme coordinator) outlives the model.
    TaggedSkinsModel(TagModel* tags, const SkinNames& owner, QObject* parent = nullptr);
    ~TaggedSkinsModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setSkinForTag(std::uint32_t tagId, Touch::SkinId skin);
    void clearSkins();
    const SkinMap& skins() const { return m_skins; }
    // Set by every change of the links; the coordinator clears it once loaded.
    bool edited() const { return m_edited; }
    void setEdited(bool edited) { m_edited = edited; }

    // Invalid when absent.
    QModelIndex indexOfTag(std::uint32_t tagId) const;
    QModelIndex indexOfTagSet(std::uint32_t tagSetId) const;
    // 255 when the row's tag has no link.
    Touch::SkinId skinForTag(const QModelIndex& index) const;

private:
    std::uint32_t objectId(const QModelIndex& index) const;

    SkinMap m_skins;
    TagSortFilterModel* m_sorted = nullptr;
    const SkinNames& m_owner;
    bool m_edited = false;
};
