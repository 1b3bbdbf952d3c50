#pragma once

// The tag sets (and tags) the schedule can act on. A set is kept when the
// calendar may edit it, or, with scheduled sets accepted, when it is
// calendar-editable by its kind or one of its tags other than the first is
// already used by a scheduled event. Sets of the clock-driven kinds without
// a default tag go when those are not accepted. A set's default tag is hidden
// unless the set shows it on the schedule. The owner sets the two options and
// re-filters (invalidateFilter) after a change.

#include "models/tag_proxy_model.h"

class TagSet;

class SchedulableTagSetsFilterModel : public TagProxyModel
{
    Q_OBJECT

public:
    explicit SchedulableTagSetsFilterModel(QObject* parent = nullptr);
    ~SchedulableTagSetsFilterModel() override;

    // Whether a tag of the set other than its first is used by a scheduled event.
    static bool hasScheduledNonDefaultTag(const TagSet& tagSet);

    bool acceptScheduledTagSets = true;
    bool acceptTagSetsWithoutDefaultTag = true;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool acceptsTagSet(const TagSet& tagSet) const;
};
