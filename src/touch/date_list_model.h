#pragma once

// The consecutive dates of a range, for a theme's date list: one row per day
// from the start date up to (not including) the end date, shown as
// "d MMMM yyyy". A reversed or null range has no rows.

#include <QAbstractListModel>
#include <QDate>

namespace Touch {

class DateListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int DateRole = Qt::UserRole;
    // A range of centuries would only make a list no one can scroll.
    static constexpr int MaxRows = 100000;

    explicit DateListModel(QObject* parent = nullptr);
    ~DateListModel() override;

    void setDateRange(const QDate& start, const QDate& end);
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QDate m_start;
    QDate m_end;
};

} // namespace Touch
