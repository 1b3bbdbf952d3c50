#pragma once

// A proxy that shows each distinct value of one column and role of a flat
// source model once, in the order of first occurrence; each proxy row stands for
// the first source row carrying its value.

#include <QAbstractProxyModel>

#include <map>
#include <set>

class UniqueProxyModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit UniqueProxyModel(QObject* parent = nullptr);

    // Value changes in the source (dataChanged) rebuild the proxy only while
    // dynamic; structural changes always do, so no row maps past the source.
    void setDynamic(bool dynamic);
    bool isDynamic() const { return m_dynamic; }
    void setKeyColumn(int column);
    int getKeyColumn() const { return m_keyColumn; }
    void setKeyRole(int role);
    int getKeyRole() const { return m_keyRole; }

    void setSourceModel(QAbstractItemModel* source) override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    // Only top-level source rows are mapped.
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

    // The source rows that carry a proxy row's value, ascending.
    std::set<int> sourceRows(int proxyRow) const;

private:
    void rebuild();
    void rebuildIfDynamic();

    bool m_dynamic = false;
    int m_keyColumn = 0;
    int m_keyRole = Qt::DisplayRole;
    std::map<int, int> m_sourceToProxy;
    std::map<int, std::set<int>> m_proxyToSources;
};
