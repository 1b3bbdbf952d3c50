#pragma once

// One link of a chain of proxies over the tag model. It maps tag and tag-set
// ids to its own rows through its source's mapper, bound whenever the source
// changes (none when the source is not a tag model or proxy). A filter whose
// verdict on a tag depends on the tag's set also re-filters everything when
// a tag-set row of its source changes (see TagSetRefilter).

#include "models/tag_set_and_tag_mapper_interface.h"
#include "models/tag_set_refilter.h"

#include <QSortFilterProxyModel>

class TagProxyModel : public QSortFilterProxyModel, public TagSetAndTagMapperInterface
{
    Q_OBJECT

public:
    ~TagProxyModel() override;

    QModelIndex indexForTag(std::int32_t tagId) const override;
    QModelIndex indexForTagSet(std::int32_t tagSetId) const override;

protected:
    enum class TagSetChanges { Ignored, Refilter };
    explicit TagProxyModel(TagSetChanges tagSetChanges, QObject* parent = nullptr);

private:
    void bindSource();

    const TagSetChanges m_tagSetChanges;
    const TagSetAndTagMapperInterface* m_sourceMapper = nullptr;
    TagSetRefilter m_refilter;
};
