#pragma once

// What every sort-and-filter proxy a theme puts over an object list shares:
// dynamic sorting and filtering, `count` of the top-level rows, and
// `modelChanged` after every structural change of the proxy itself.

#include <QSortFilterProxyModel>

namespace Touch::V1 {

class QmlObjectFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY modelChanged)

public:
    int count() const { return rowCount(); }

signals:
    void modelChanged();

protected:
    // Sorted by column 0 ascending from the start unless told otherwise.
    explicit QmlObjectFilterModel(bool sorted, QObject* parent);
    // Reads a role of a source row at column 0.
    QVariant sourceRole(int sourceRow, const QModelIndex& sourceParent, int role) const;
};

} // namespace Touch::V1
