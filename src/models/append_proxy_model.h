/*
 * Presents the top-level rows of a source in column 0 and places a vector of own values after
 * them. The boundary between the two parts is the source's current row count, asked anew at each
 * use, so appended rows move when the source grows or shrinks. Source signals are passed on with
 * unchanged row numbers, which works because the source's rows come first.
 */
#pragma once

// A flat list of its source's rows followed by rows of its own, each
// carrying a value (a "none" or "all" entry after the real choices). Source
// rows behave as in the source; appended rows are selectable and enabled and
// show what a subclass's data() gives them.

#include <QAbstractProxyModel>

#include <vector>

template <typename Value>
class AppendProxyModel : public QAbstractProxyModel
{
public:
    explicit AppendProxyModel(QObject* parent = nullptr) : QAbstractProxyModel(parent) {}

    void appendValue(const Value& value)
    {
        // The new row's number counts the source's rows too: with 3 source rows and 1 value
        // already appended, it is row 4.
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row);
        m_values.push_back(value);
        endInsertRows();
    }
    const std::vector<Value>& appendedValues() const { return m_values; }
    int sourceRowCount() const { return sourceModel() ? sourceModel()->rowCount() : 0; }
    // The appended value of a row past the source's rows.
    const Value* appendedValue(const QModelIndex& index) const
    {
        // With 3 source rows, row 4 gives 1, the second appended value. A source row or an invalid
        // index gives a negative number and so null. The pointer leads into the vector, so a later
        // appendValue may invalidate it.
        const int at = index.isValid() ? index.row() - sourceRowCount() : -1;
        return at >= 0 && std::size_t(at) < m_values.size() ? &m_values[std::size_t(at)] : nullptr;
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
            return {};
        return createIndex(row, column);
    }
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A valid parent has no children, which keeps the list flat for views that ask.
        return parent.isValid() ? 0 : sourceRowCount() + int(m_values.size());
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 1; }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (index.isValid() && index.row() < sourceRowCount())
            return sourceModel()->flags(mapToSource(index));
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    }
    QModelIndex mapToSource(const QModelIndex& proxy) const override
    {
        // An appended row has no counterpart in the source, so it maps to an invalid index; code
        // that maps rows must expect that.
        if (!proxy.isValid() || proxy.row() >= sourceRowCount())
            return {};
        return sourceModel()->index(proxy.row(), 0);
    }
    QModelIndex mapFromSource(const QModelIndex& source) const override
    {
        // Children and further columns of the source are not shown here, so they map to nothing.
        if (!source.isValid() || source.parent().isValid() || source.column() != 0)
            return {};
        return index(source.row(), 0);
    }
    void setSourceModel(QAbstractItemModel* source) override
    {
        // The same source again: nothing to reset.
        if (source == sourceModel())
            return;
        // The whole exchange lies inside one reset, because both the row count and the boundary to
        // the appended values may change. The appended values themselves are kept.
        beginResetModel();
        // Cuts every connection from the old source to this object, including those made by
        // follow, so that its later signals cannot announce rows that are no longer shown.
        if (sourceModel())
            QObject::disconnect(sourceModel(), nullptr, this, nullptr);
        QAbstractProxyModel::setSourceModel(source);
        if (source)
            follow(source);
        endResetModel();
    }

private:
    void follow(QAbstractItemModel* source)
    {
        QObject::connect(source, &QAbstractItemModel::dataChanged, this,
                         [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                             // Changes below a top-level row concern rows this list does not have.
                             if (first.parent().isValid())
                                 return;
                             // Whatever columns changed, the report names column 0, the only one
                             // here.
                             emit dataChanged(index(first.row(), 0), index(last.row(), 0), roles);
                         });
        QObject::connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        QObject::connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
        QObject::connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                         [this](const QModelIndex& parent, int first, int last) {
                             // Source row numbers hold here as they are: a row added at the end of
                             // 3 source rows becomes row 3, ahead of the appended values.
                             if (!parent.isValid())
                                 beginInsertRows(QModelIndex(), first, last);
                         });
        QObject::connect(source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
            // Tests the same condition as the handler before it, so each end call has its begin
            // call.
            if (!parent.isValid())
                endInsertRows();
        });
        QObject::connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                         [this](const QModelIndex& parent, int first, int last) {
                             if (!parent.isValid())
                                 beginRemoveRows(QModelIndex(), first, last);
                         });
        QObject::connect(source, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
            if (!parent.isValid())
                endRemoveRows();
        });
    }

    std::vector<Value> m_values;
};
