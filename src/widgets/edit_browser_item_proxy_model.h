#pragma once

// Offers in-place renaming in a browser list: every valid row editable.

#include <QIdentityProxyModel>

class EditBrowserItemProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
