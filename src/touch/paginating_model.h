#pragma once

// One page of a flat source list, for themes that show long lists (scenes,
// groups, tags) a page at a time: the source rows from pageSize * pageIndex
// up to the next page. Any structural change of the source resets the whole
// proxy; the page index then stays on a page that exists.

#include <QAbstractProxyModel>
#include <QMetaObject>

#include <vector>

class PaginatingModel : public QAbstractProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize NOTIFY pageSizeChanged)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY pageIndexChanged)

public:
    explicit PaginatingModel(QObject* parent = nullptr);
    ~PaginatingModel() override;

    int pageSize() const { return m_pageSize; }
    int pageIndex() const { return m_pageIndex; }
    // Below 2 gives 1. The page index is clamped to the pages that remain.
    void setPageSize(int size);
    // Clamped to 0 .. lastPageIndex().
    void setPageIndex(int index);
    int clampedPageIndex(int index) const;
    // The number of pages less one, never below 0.
    int lastPageIndex() const;

    void setSourceModel(QAbstractItemModel* model) override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

signals:
    void pageSizeChanged(int size);
    void pageIndexChanged(int index);

private:
    int sourceRows() const;
    int pageStart() const;
    void sourceAboutToChange();
    void sourceChanged();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    int m_pageSize = 1;
    int m_pageIndex = 0;
    bool m_resetting = false;
    std::vector<QMetaObject::Connection> m_sourceConnections;
};
