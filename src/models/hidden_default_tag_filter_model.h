#pragma once

// Hides the default tag of the tag sets that do not list it (emergency and
// rotary-dial sets); every tag set and every other tag stays.

#include "models/tag_set_and_tag_mapper_interface.h"
#include "models/tag_set_refilter.h"

#include <QSortFilterProxyModel>

class HiddenDefaultTagFilterModel : public QSortFilterProxyModel, public TagSetAndTagMapperInterface
{
    Q_OBJECT

public:
    explicit HiddenDefaultTagFilterModel(QObject* parent = nullptr);
    ~HiddenDefaultTagFilterModel() override;

    void setSourceModel(QAbstractItemModel* source) override;

    QModelIndex indexForTag(std::int32_t tagId) const override;
    QModelIndex indexForTagSet(std::int32_t tagSetId) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const TagSetAndTagMapperInterface* m_sourceMapper = nullptr;
    TagSetRefilter m_refilter;
};
