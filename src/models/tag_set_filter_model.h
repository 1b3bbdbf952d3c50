#pragma once

// Keeps the tag sets a subclass accepts, with their tags, and maps tag and
// tag-set ids to its own rows through its source's mapper (bound whenever
// the source changes; none when the source is not a tag model or proxy).

#include "models/tag_set_and_tag_mapper_interface.h"
#include "models/tag_set_refilter.h"

#include <QSortFilterProxyModel>

class TagSet;

class TagSetFilterModel : public QSortFilterProxyModel, public TagSetAndTagMapperInterface
{
    Q_OBJECT

public:
    explicit TagSetFilterModel(QObject* parent = nullptr);
    ~TagSetFilterModel() override;

    QModelIndex indexForTag(std::int32_t tagId) const override;
    QModelIndex indexForTagSet(std::int32_t tagSetId) const override;

    // The committed tag set of a tag-set row.
    virtual bool acceptsTagSet(const TagSet& tagSet) const = 0;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const TagSetAndTagMapperInterface* m_sourceMapper = nullptr;
    TagSetRefilter m_refilter;
};
