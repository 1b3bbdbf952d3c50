#pragma once

// Offers in-place renaming in the browser's scene list to numbered scenes
// only (the Off scene has no number and no name of its own).

#include <QIdentityProxyModel>

class SceneBrowserItemProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // The scene list's user-number role.
    static constexpr int UserNumberRole = 263;

    using QIdentityProxyModel::QIdentityProxyModel;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
