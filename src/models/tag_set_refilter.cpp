/*
 * Ties the refiltering of a proxy to the dataChanged signal of its source, over one connection at
 * a time. The connection belongs to the source found at the call, so follow has to be called again
 * whenever the filter gets another one.
 */
#include "models/tag_set_refilter.h"

#include <QSortFilterProxyModel>

namespace {

// QSortFilterProxyModel::invalidateFilter is protected; the filters are
// ours, so they are asked through this opening.
class OpenFilter : public QSortFilterProxyModel
{
public:
    // Naming the member through OpenFilter grants access to it, yet the pointer's type belongs to
    // QSortFilterProxyModel, so it can be called on a plain filter without a cast.
    static void refilter(QSortFilterProxyModel& filter) { (filter.*(&OpenFilter::invalidateFilter))(); }
};

} // namespace

TagSetRefilter::~TagSetRefilter()
{
    QObject::disconnect(m_connection);
}

void TagSetRefilter::follow(QSortFilterProxyModel& filter)
{
    // Done before the null check, so a filter left without a source keeps no old connection.
    QObject::disconnect(m_connection);
    QAbstractItemModel* source = filter.sourceModel();
    if (!source)
        return;
    m_connection = QObject::connect(source, &QAbstractItemModel::dataChanged, &filter,
                                    [&filter](const QModelIndex& topLeft) {
                                        // The rows of one dataChanged share a parent, so the first
                                        // index is enough to tell a tag-set change from a tag
                                        // change.
                                        if (topLeft.isValid() && !topLeft.parent().isValid())
                                            OpenFilter::refilter(filter);
                                    });
}
