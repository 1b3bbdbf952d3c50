#include "widgets/scene_list_view.h"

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
    itemUnderMouse().setScene(int(index.data(257).toUInt()));
}
