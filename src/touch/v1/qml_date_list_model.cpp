/*
 * Wraps a private date list in a proxy that turns its days into UTC date-times for QML; ranges go
 * in through the list and rows come out through data().
 */
#include "touch/v1/qml_date_list_model.h"

#include "touch/date_list_model.h"
#include "touch/v1/qml_conversions.h"

namespace Touch::V1 {

QmlDateListModel::QmlDateListModel(QObject* parent)
    : QIdentityProxyModel(parent)
    , m_dates(std::make_unique<DateListModel>())
{
    // The qualified call is needed: this class's own override ignores its argument.
    QIdentityProxyModel::setSourceModel(m_dates.get());
}

QmlDateListModel::~QmlDateListModel()
{
    // Detaches first, because m_dates is destroyed before the proxy base.
    QIdentityProxyModel::setSourceModel(nullptr);
}

void QmlDateListModel::setDateRange(const QDateTime& start, const QDateTime& end)
{
    m_dates->setDateRange(toUtcDate(start), toUtcDate(end));
}

void QmlDateListModel::setSourceModel(QAbstractItemModel*)
{
}

QVariant QmlDateListModel::data(const QModelIndex& index, int role) const
{
    const QVariant value = QIdentityProxyModel::data(index, role);
    if (role == DateRole)
        return value.isValid() ? QVariant(toUtcDateTime(value.toDate())) : QVariant();
    return value;
}

QHash<int, QByteArray> QmlDateListModel::roleNames() const
{
    // Starts from Qt's default names, not the source's.
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(DateRole, "date");
    return names;
}

} // namespace Touch::V1
