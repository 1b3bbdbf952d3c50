/*
 * Computes a list of consecutive days from two stored dates instead of storing the rows: the row
 * number added to the start gives the date, and the range is replaced as a whole under a model
 * reset.
 */
#include "touch/date_list_model.h"

#include <QLocale>

#include <algorithm>

namespace Touch {

DateListModel::DateListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

DateListModel::~DateListModel() = default;

void DateListModel::setDateRange(const QDate& start, const QDate& end)
{
    beginResetModel();
    m_start = start;
    m_end = end;
    endResetModel();
}

void DateListModel::clear()
{
    setDateRange({}, {});
}

int DateListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_start.isValid() || !m_end.isValid())
        return 0;
    // From 1 March to 4 March daysTo gives 3, so rows 0 to 2 are 1, 2 and 3 March. A reversed
    // range gives a negative count, clamped to 0 before the narrowing cast.
    return static_cast<int>(std::clamp<qint64>(m_start.daysTo(m_end), 0, MaxRows));
}

QVariant DateListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QDate date = m_start.addDays(index.row());
    if (role == Qt::DisplayRole)
        return QLocale().toString(date, QStringLiteral("d MMMM yyyy"));
    if (role == DateRole)
        return date;
    return {};
}

QHash<int, QByteArray> DateListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(DateRole, "date");
    return names;
}

} // namespace Touch
