#include "models/space_child_sort_model.h"

#include <algorithm>
#include <cstdint>

namespace {

// An invalid value reads as `missing`.
std::uint32_t unsignedOf(const QModelIndex& index, int role, std::uint32_t missing)
{
    if (role < 0)
        return missing;
    const QVariant value = index.data(role);
    return value.isValid() ? value.toUInt() : missing;
}

} // namespace

SpaceChildSortModel::SpaceChildSortModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // Whatever moves, adds or drops this proxy's rows drops the held order.
    for (const auto signal : {&QAbstractItemModel::layoutAboutToBeChanged, &QAbstractItemModel::layoutChanged})
        connect(this, signal, this, &SpaceChildSortModel::forgetShownOrder);
    for (const auto signal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsInserted,
                              &QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &SpaceChildSortModel::forgetShownOrder);
    for (const auto signal : {&QAbstractItemModel::rowsAboutToBeMoved, &QAbstractItemModel::rowsMoved})
        connect(this, signal, this, &SpaceChildSortModel::forgetShownOrder);
    for (const auto signal : {&QAbstractItemModel::modelAboutToBeReset, &QAbstractItemModel::modelReset})
        connect(this, signal, this, &SpaceChildSortModel::forgetShownOrder);
    // A sort or an invalidation (which the owner calls for what changed
    // without a signal of the source) starts from the values read now; the
    // sort then holds each row's values as it first compares the row. The
    // base proxy also announces a layout change while it moves the rows of a
    // data change it takes: their values were refreshed from that change.
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
        if (m_changing == 0)
            forgetKeys();
    });
}

SpaceChildSortModel::~SpaceChildSortModel() = default;

void SpaceChildSortModel::setFirstSortRole(int role)
{
    if (role != m_first) {
        m_first = role;
        forgetKeys();
        invalidate();
    }
}

void SpaceChildSortModel::setSecondSortRole(int role)
{
    if (role != m_second) {
        m_second = role;
        forgetKeys();
        invalidate();
    }
}

void SpaceChildSortModel::setThirdSortRole(int role)
{
    if (role != m_third) {
        m_third = role;
        forgetKeys();
        invalidate();
    }
}

void SpaceChildSortModel::setSourceModel(QAbstractItemModel* source)
{
    if (source == sourceModel())
        return;
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    m_changing = 0;
    m_changeAtTop = false;
    m_takesChanges = false;
    forgetKeys();
    // Connected before the base proxy's own handlers, so that the values of
    // the changed rows are read again (and the held values of rows that come
    // or go dropped) before the proxy re-checks their order.
    if (source) {
        m_sourceConnections.push_back(
            connect(source, &QAbstractItemModel::dataChanged, this, &SpaceChildSortModel::onSourceDataChanged));
        for (const auto signal : {&QAbstractItemModel::layoutAboutToBeChanged, &QAbstractItemModel::layoutChanged})
            m_sourceConnections.push_back(connect(source, signal, this, &SpaceChildSortModel::forgetKeys));
        for (const auto signal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsInserted,
                                  &QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsRemoved})
            m_sourceConnections.push_back(connect(source, signal, this, &SpaceChildSortModel::forgetKeys));
        for (const auto signal : {&QAbstractItemModel::rowsAboutToBeMoved, &QAbstractItemModel::rowsMoved})
            m_sourceConnections.push_back(connect(source, signal, this, &SpaceChildSortModel::forgetKeys));
        for (const auto signal : {&QAbstractItemModel::modelAboutToBeReset, &QAbstractItemModel::modelReset})
            m_sourceConnections.push_back(connect(source, signal, this, &SpaceChildSortModel::forgetKeys));
    }
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    // The base proxy takes data changes in a slot of its own. Where this Qt
    // has it, the proxy takes them in its place and hands it only those that
    // may filter or move rows; elsewhere the base takes every change and the
    // count of changes being taken ends after it.
    const int handler = metaObject()->indexOfMethod("_q_sourceDataChanged(QModelIndex,QModelIndex,QList<int>)");
    if (handler >= 0) {
        m_baseHandler = metaObject()->method(handler);
        m_takesChanges = disconnect(source, SIGNAL(dataChanged(QModelIndex, QModelIndex, QList<int>)), this,
                                    SLOT(_q_sourceDataChanged(QModelIndex, QModelIndex, QList<int>)));
    }
    if (!m_takesChanges)
        m_sourceConnections.push_back(
            connect(source, &QAbstractItemModel::dataChanged, this, &SpaceChildSortModel::endSourceChange));
}

void SpaceChildSortModel::onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                              const QList<int>& roles)
{
    if (m_takesChanges)
        takeSourceChange(topLeft, bottomRight, roles);
    else
        beginSourceChange(topLeft, bottomRight, roles);
}

void SpaceChildSortModel::takeSourceChange(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                           const QList<int>& roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    const bool valuesKept = beginSourceChange(topLeft, bottomRight, roles);
    if (keepsEveryRow(topLeft, bottomRight, valuesKept))
        passOnChange(topLeft, bottomRight, roles);
    else
        m_baseHandler.invoke(this, Qt::DirectConnection, Q_ARG(QModelIndex, topLeft), Q_ARG(QModelIndex, bottomRight),
                             Q_ARG(QList<int>, roles));
    endSourceChange();
}

void SpaceChildSortModel::passOnChange(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                       const QList<int>& roles)
{
    const QAbstractItemModel* source = sourceModel();
    const int rows = source->rowCount();
    int first = 0;
    int last = rowCount() - 1;
    // A change of some rows is announced over the proxy rows they span, as
    // the base proxy announces it.
    if (topLeft.row() > 0 || bottomRight.row() < rows - 1 || rowCount() != rows) {
        first = rowCount();
        last = -1;
        for (int row = topLeft.row(); row <= bottomRight.row() && row < rows; ++row) {
            const QModelIndex shown = mapFromSource(source->index(row, topLeft.column()));
            if (shown.isValid()) {
                first = std::min(first, shown.row());
                last = std::max(last, shown.row());
            }
        }
    }
    if (last < first)
        return;
    const int lastColumn = std::min(bottomRight.column(), columnCount() - 1);
    emit dataChanged(index(first, topLeft.column()), index(last, lastColumn), roles);
}

bool SpaceChildSortModel::beginSourceChange(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                            const QList<int>& roles)
{
    if (sortRole() != m_heldSortRole) {
        forgetKeys();
        m_heldSortRole = sortRole();
    }
    const bool top = !topLeft.parent().isValid();
    m_changeAtTop = m_changing == 0 ? top : m_changeAtTop && top;
    ++m_changing;
    return top && refreshChangedRows(topLeft, bottomRight, roles);
}

bool SpaceChildSortModel::refreshChangedRows(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                             const QList<int>& roles)
{
    const auto touched = [&roles](int role) { return role >= 0 && (roles.isEmpty() || roles.contains(role)); };
    const Touched parts{touched(m_first), touched(m_second), touched(m_third), touched(sortRole())};
    if (!parts.first && !parts.second && !parts.third && !parts.order)
        return true;
    const QAbstractItemModel* source = sourceModel();
    if (!source || sortColumn() < 0 || topLeft.row() < 0)
        return false;
    const int rows = source->rowCount();
    if (m_keys.size() < static_cast<std::size_t>(rows))
        m_keys.resize(static_cast<std::size_t>(rows));
    bool kept = true;
    for (int row = topLeft.row(); row <= bottomRight.row() && row < rows; ++row)
        kept = refreshRow(m_keys[static_cast<std::size_t>(row)], source->index(row, sortColumn()), parts) && kept;
    return kept;
}

bool SpaceChildSortModel::refreshRow(Kept& kept, const QModelIndex& index, const Touched& parts) const
{
    if (!kept.held) {
        hold(kept, index);
        return false;
    }
    const Key before = kept.key;
    // Only the values the change touched are read again.
    if (parts.first)
        kept.key.first = std::int32_t(unsignedOf(index, m_first, 0xFFFFFFFFu));
    if (parts.second)
        kept.key.second = unsignedOf(index, m_second, 0);
    if (parts.third)
        kept.key.third = unsignedOf(index, m_third, 0);
    bool same = before.first == kept.key.first && before.second == kept.key.second && before.third == kept.key.third;
    if (parts.order) {
        const QVariant value = index.data(sortRole());
        const bool isText = value.userType() == QMetaType::QString;
        // A value that is not text is compared by the base proxy alone.
        same = same && isText && kept.orderIsText && value.toString() == kept.orderText;
        kept.orderIsText = isText;
        kept.orderText = isText ? value.toString() : QString();
    }
    return same;
}

bool SpaceChildSortModel::keepsEveryRow(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                        bool valuesKept) const
{
    // A filter may take rows out or bring them back.
    if (topLeft.parent().isValid() || !filterRegularExpression().pattern().isEmpty())
        return false;
    if (valuesKept || !dynamicSortFilter() || sortColumn() < 0)
        return true;
    holdShownOrder();
    const int rows = sourceModel()->rowCount();
    std::vector<int>& shownRows = m_changedShownRows;
    shownRows.clear();
    for (int row = topLeft.row(); row <= bottomRight.row() && row < rows; ++row) {
        const auto at = static_cast<std::size_t>(row);
        if (at >= m_shownAt.size() || m_shownAt[at] < 0)
            return false;
        shownRows.push_back(m_shownAt[at]);
    }
    std::sort(shownRows.begin(), shownRows.end());
    return neighboursInOrder(shownRows);
}

void SpaceChildSortModel::holdShownOrder() const
{
    if (m_shownHeld)
        return;
    const QAbstractItemModel* source = sourceModel();
    const int count = rowCount();
    m_shown.assign(static_cast<std::size_t>(count), -1);
    m_shownAt.assign(static_cast<std::size_t>(source ? source->rowCount() : 0), -1);
    for (int row = 0; row < count; ++row) {
        const int sourceRow = mapToSource(index(row, 0)).row();
        m_shown[static_cast<std::size_t>(row)] = sourceRow;
        if (sourceRow >= 0 && static_cast<std::size_t>(sourceRow) < m_shownAt.size())
            m_shownAt[static_cast<std::size_t>(sourceRow)] = row;
    }
    m_shownHeld = true;
}

void SpaceChildSortModel::forgetShownOrder()
{
    m_shownHeld = false;
}

bool SpaceChildSortModel::neighboursInOrder(const std::vector<int>& shownRows) const
{
    // The base proxy's own test, a changed row moving when it no longer
    // orders after the row shown before it and before the row shown after
    // it; here each pair of neighbouring rows is compared once, however many
    // changed rows it touches, on the held values and the held order.
    const int count = static_cast<int>(m_shown.size());
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    const bool textsCompare = !isSortLocaleAware();
    const Qt::CaseSensitivity sensitivity = sortCaseSensitivity();
    const auto pairInOrder = [&](int upper) {
        const int first = m_shown[static_cast<std::size_t>(upper)];
        const int second = m_shown[static_cast<std::size_t>(upper + 1)];
        const int before = ascending ? second : first;
        const int after = ascending ? first : second;
        return !heldLessThan(before, after, textsCompare, sensitivity);
    };
    int comparedUpTo = 0;
    for (const int shown : shownRows) {
        for (int upper = std::max(shown - 1, comparedUpTo); upper <= shown && upper + 1 < count; ++upper)
            if (!pairInOrder(upper))
                return false;
        comparedUpTo = std::max(comparedUpTo, shown + 1);
    }
    return true;
}

bool SpaceChildSortModel::heldLessThan(int leftRow, int rightRow, bool textsCompare,
                                       Qt::CaseSensitivity sensitivity) const
{
    const QAbstractItemModel* source = sourceModel();
    const int column = sortColumn();
    if (leftRow < 0 || rightRow < 0)
        return false;
    const auto left = static_cast<std::size_t>(leftRow);
    const auto right = static_cast<std::size_t>(rightRow);
    if (std::max(left, right) >= m_keys.size() || !m_keys[left].held || !m_keys[right].held)
        return lessThan(source->index(leftRow, column), source->index(rightRow, column));
    const Kept& a = m_keys[left];
    const Kept& b = m_keys[right];
    if (a.key.first != b.key.first)
        return a.key.first < b.key.first;
    if (a.key.second != b.key.second)
        return a.key.second < b.key.second;
    if (a.key.third != b.key.third)
        return a.key.third < b.key.third;
    if (!textsCompare || !a.orderIsText || !b.orderIsText)
        return lessThan(source->index(leftRow, column), source->index(rightRow, column));
    return QString::compare(a.orderText, b.orderText, sensitivity) < 0;
}

void SpaceChildSortModel::endSourceChange()
{
    if (m_changing > 0)
        --m_changing;
}

void SpaceChildSortModel::forgetKeys()
{
    m_keys.clear();
    m_shownHeld = false;
}

SpaceChildSortModel::Key SpaceChildSortModel::readKey(const QModelIndex& index) const
{
    // The first role compares signed: a row without a value (-1) comes first.
    Key key;
    key.first = std::int32_t(unsignedOf(index, m_first, 0xFFFFFFFFu));
    if (m_second != -1)
        key.second = unsignedOf(index, m_second, 0);
    key.third = unsignedOf(index, m_third, 0);
    return key;
}

int SpaceChildSortModel::keptRow(const QModelIndex& index) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source || index.model() != source || index.row() < 0 || sortRole() != m_heldSortRole)
        return -1;
    // Only top-level rows are held; within a change known to be at the top
    // level the row is not asked again.
    if ((m_changing == 0 || !m_changeAtTop) && index.parent().isValid())
        return -1;
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= m_keys.size())
        m_keys.resize(std::max(row + 1, static_cast<std::size_t>(source->rowCount())));
    return index.row();
}

void SpaceChildSortModel::hold(Kept& kept, const QModelIndex& index) const
{
    kept.key = readKey(index);
    const QVariant value = index.data(sortRole());
    kept.orderIsText = value.userType() == QMetaType::QString;
    kept.orderText = kept.orderIsText ? value.toString() : QString();
    kept.held = true;
}

SpaceChildSortModel::Key SpaceChildSortModel::keyOf(int kept, const QModelIndex& index) const
{
    if (kept < 0)
        return readKey(index);
    Kept& entry = m_keys[static_cast<std::size_t>(kept)];
    if (!entry.held)
        hold(entry, index);
    return entry.key;
}

bool SpaceChildSortModel::orderLessThan(int leftKept, const QModelIndex& left, int rightKept,
                                        const QModelIndex& right) const
{
    if (leftKept < 0 || rightKept < 0 || isSortLocaleAware())
        return QSortFilterProxyModel::lessThan(left, right);
    const Kept& a = orderOf(leftKept, left);
    const Kept& b = orderOf(rightKept, right);
    // Two texts compare as the base proxy compares them; anything else is
    // left to it.
    if (!a.orderIsText || !b.orderIsText)
        return QSortFilterProxyModel::lessThan(left, right);
    return QString::compare(a.orderText, b.orderText, sortCaseSensitivity()) < 0;
}

const SpaceChildSortModel::Kept& SpaceChildSortModel::orderOf(int kept, const QModelIndex& index) const
{
    Kept& entry = m_keys[static_cast<std::size_t>(kept)];
    if (!entry.held)
        hold(entry, index);
    return entry;
}

bool SpaceChildSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int leftKept = keptRow(left);
    const int rightKept = keptRow(right);
    const Key a = keyOf(leftKept, left);
    const Key b = keyOf(rightKept, right);
    if (a.first != b.first)
        return a.first < b.first;
    if (a.second != b.second)
        return a.second < b.second;
    if (a.third != b.third)
        return a.third < b.third;
    return orderLessThan(leftKept, left, rightKept, right);
}
