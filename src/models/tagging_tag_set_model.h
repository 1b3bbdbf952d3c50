#pragma once

// The tag sets and tags the tagging editor offers: the application's tag
// tree sorted, without the hidden default tags, with only the enabled tag
// sets, and with the tagging roles on top; kept repainting as the selection,
// the hovered tag and the objects' tags change.

#include "models/tagging_data.h"

#include <QModelIndex>
#include <QObject>

#include <cstdint>
#include <memory>

class EnabledTagSetFilterModel;
class QAbstractItemModel;
class TagSortFilterModel;
class TaggingProxyModel;

namespace Tagging {

class DisplayDataCache;

class TagSetModel : public QObject
{
    Q_OBJECT

public:
    TagSetModel(DisplayDataCache* cache, QAbstractItemModel* tagModel, QObject* parent = nullptr);
    ~TagSetModel() override;

    TaggingProxyModel* model() const { return m_proxy.get(); }
    QModelIndex indexOfTag(std::int32_t tagId) const;
    QModelIndex indexOfTagSet(std::int32_t tagSetId) const;
    bool isEmpty() const;

private:
    void onHoveredTagChanged(std::int32_t oldTag, std::int32_t newTag);
    void onObjectSelectionChanged(std::int32_t objectId, const Pellin::Bitvector& taggedTags);
    void onTagsChanged(const TagInstance& instance);

    DisplayDataCache* m_cache;
    std::unique_ptr<TagSortFilterModel> m_sortModel;
    std::unique_ptr<EnabledTagSetFilterModel> m_enabledFilter;
    std::unique_ptr<TaggingProxyModel> m_proxy;
};

} // namespace Tagging
