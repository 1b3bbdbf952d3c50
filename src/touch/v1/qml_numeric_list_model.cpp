/*
 * Serves the integers from m_start to m_end as decimal texts, computed from the row number, so
 * nothing is stored per row. Each setter pulls the other bound along to keep the two in order,
 * which rowCount relies on. Change signals follow the reset, the bound that was set coming first.
 */
#include "touch/v1/qml_numeric_list_model.h"

#include <algorithm>
#include <limits>

namespace Touch::V1 {

namespace {

constexpr int ModelDataRole = Qt::UserRole;

} // namespace

QmlNumericListModel::QmlNumericListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void QmlNumericListModel::setStart(int start)
{
    if (start == m_start)
        return;
    // Kept because raising start can move end: from 0..5, setStart(8) gives 8..8 and both signals,
    // while setStart(3) gives 3..5 and startChanged alone.
    const int oldEnd = m_end;
    beginResetModel();
    m_start = start;
    m_end = std::max(m_end, start);
    endResetModel();
    emit startChanged(m_start);
    if (m_end != oldEnd)
        emit endChanged(m_end);
}

void QmlNumericListModel::setEnd(int end)
{
    if (end == m_end)
        return;
    const int oldStart = m_start;
    beginResetModel();
    m_end = end;
    m_start = std::min(m_start, end);
    endResetModel();
    emit endChanged(m_end);
    if (m_start != oldStart)
        emit startChanged(m_start);
}

int QmlNumericListModel::rowCount(const QModelIndex&) const
{
    // The full int range holds one row more than an int can count; the rows
    // past the largest count are simply not offered.
    const qint64 rows = static_cast<qint64>(m_end) - m_start + 1;
    // Both bounds count, so 0 to 23 gives 24 rows.
    return static_cast<int>(std::min<qint64>(rows, std::numeric_limits<int>::max()));
}

QVariant QmlNumericListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != ModelDataRole)
        return {};
    // Added in 64 bits; with start 5, row 2 reads "7".
    return QString::number(static_cast<qint64>(m_start) + index.row());
}

QHash<int, QByteArray> QmlNumericListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ModelDataRole, QByteArrayLiteral("modelData"));
    return names;
}

} // namespace Touch::V1
