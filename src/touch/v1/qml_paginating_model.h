#pragma once

// A theme's paged view of any list model: an identity proxy over its own
// pager, so the theme sets `sourceModel` to the list it wants paged and reads
// the rows of the current page. Every structural change reaches views as one
// reset, which is what `count` and `modelChanged` follow.

#include <QIdentityProxyModel>

#include <memory>

class PaginatingModel;

namespace Touch::V1 {

class QmlPaginatingModel : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize NOTIFY pageSizeChanged)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY pageIndexChanged)
    Q_PROPERTY(int count READ count NOTIFY modelChanged)

public:
    explicit QmlPaginatingModel(QObject* parent = nullptr);
    ~QmlPaginatingModel() override;

    int pageSize() const;
    void setPageSize(int size);
    int pageIndex() const;
    void setPageIndex(int index);
    int count() const { return rowCount(); }

    // The model to page; this proxy's own source stays the pager.
    void setSourceModel(QAbstractItemModel* model) override;
    PaginatingModel& pager() { return *m_pager; }

signals:
    void pageSizeChanged(int size);
    void pageIndexChanged(int index);
    void modelChanged();

private:
    std::unique_ptr<PaginatingModel> m_pager;
};

} // namespace Touch::V1
