#pragma once

// Keeps the tag sets a subclass accepts, with their tags, and maps tag and
// tag-set ids to its own rows through its source's mapper (bound whenever
// the source changes; none when the source is not a tag model or proxy).

#include "models/tag_proxy_model.h"

class TagSet;

class TagSetFilterModel : public TagProxyModel
{
    Q_OBJECT

public:
    explicit TagSetFilterModel(QObject* parent = nullptr);
    ~TagSetFilterModel() override;

    // The committed tag set of a tag-set row.
    virtual bool acceptsTagSet(const TagSet& tagSet) const = 0;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
