#include "widgets/scene_browser_item_proxy_model.h"

Qt::ItemFlags SceneBrowserItemProxyModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    return index.data(UserNumberRole).toUInt() != 0 ? flags | Qt::ItemIsEditable : flags;
}
