#include "touch/v1/qml_paginating_model.h"

#include "touch/paginating_model.h"

namespace Touch::V1 {

QmlPaginatingModel::QmlPaginatingModel(QObject* parent)
    : QIdentityProxyModel(parent)
    , m_pager(std::make_unique<PaginatingModel>())
{
    QIdentityProxyModel::setSourceModel(m_pager.get());
    connect(m_pager.get(), &PaginatingModel::pageSizeChanged, this, &QmlPaginatingModel::pageSizeChanged);
    connect(m_pager.get(), &PaginatingModel::pageIndexChanged, this, &QmlPaginatingModel::pageIndexChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &QmlPaginatingModel::modelChanged);
}

QmlPaginatingModel::~QmlPaginatingModel()
{
    // Cut loose from the pager before it goes, quietly: views must not hear
    // a reset from a half-destroyed model.
    blockSignals(true);
    QIdentityProxyModel::setSourceModel(nullptr);
}

int QmlPaginatingModel::pageSize() const
{
    return m_pager->pageSize();
}

void QmlPaginatingModel::setPageSize(int size)
{
    m_pager->setPageSize(size);
}

int QmlPaginatingModel::pageIndex() const
{
    return m_pager->pageIndex();
}

void QmlPaginatingModel::setPageIndex(int index)
{
    m_pager->setPageIndex(index);
}

void QmlPaginatingModel::setSourceModel(QAbstractItemModel* model)
{
    // Paging itself is never a source of the pager.
    if (model == this || model == m_pager.get())
        return;
    m_pager->setSourceModel(model);
}

} // namespace Touch::V1
