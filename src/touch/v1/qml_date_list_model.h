#pragma once

// A list of consecutive days a theme creates ("DateListModel"): one row per
// day from the start up to, not including, the end, with the day as a 00:00
// UTC date-time under "date" and as "d MMMM yyyy" text. Its source is its
// own date list; a theme cannot swap it.

#include <QDateTime>
#include <QIdentityProxyModel>

#include <memory>

namespace Touch {
class DateListModel;
}

namespace Touch::V1 {

class QmlDateListModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    static constexpr int DateRole = Qt::UserRole;

    explicit QmlDateListModel(QObject* parent = nullptr);
    ~QmlDateListModel() override;

    // Both taken as their UTC days; an end not after the start gives no rows.
    Q_INVOKABLE void setDateRange(const QDateTime& start, const QDateTime& end);

    // Ignored: the source is fixed at construction.
    void setSourceModel(QAbstractItemModel* sourceModel) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::unique_ptr<DateListModel> m_dates;
};

} // namespace Touch::V1
