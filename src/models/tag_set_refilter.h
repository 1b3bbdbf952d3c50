#pragma once

// Whether a tag row passes a tag filter depends on its tag set (enabled,
// its default tag, its schedule flags), but Qt's proxy re-filters only the
// rows whose own data changed: a tag set shown again would come back with
// the children it had while hidden, none. So a filter re-filters everything
// when a tag-set row of its source changes. Held by the filter it serves.

#include <QMetaObject>

class QSortFilterProxyModel;

class TagSetRefilter
{
public:
    TagSetRefilter() = default;
    ~TagSetRefilter();
    TagSetRefilter(const TagSetRefilter&) = delete;
    TagSetRefilter& operator=(const TagSetRefilter&) = delete;

    // Follows the filter's current source; the previous one is let go.
    void follow(QSortFilterProxyModel& filter);

private:
    QMetaObject::Connection m_connection;
};
