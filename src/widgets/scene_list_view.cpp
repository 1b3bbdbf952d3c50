#include "widgets/scene_list_view.h"

#include "pellin_widgets/models/archive_object_model.h"

SceneListView::SceneListView(ItemUnderMouse& itemUnderMouse, QWidget* parent)
    : BrowserItemView(itemUnderMouse, parent)
{
}

SceneListView::~SceneListView() = default;

void SceneListView::setItemUnderMouse(const QModelIndex& index)
{
    // A view may report an index without a row; that is no scene at all.
    if (!index.isValid())
        return;
    itemUnderMouse().setScene(int(index.data(ArchiveObjectModel::ObjectIdRole).toUInt()));
}
