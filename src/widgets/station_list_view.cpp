#include "widgets/station_list_view.h"

#include "pellin_widgets/models/archive_object_model.h"

StationListView::StationListView(ItemUnderMouse& itemUnderMouse, QWidget* parent)
    : BrowserItemView(itemUnderMouse, parent)
{
}

StationListView::~StationListView() = default;

void StationListView::setItemUnderMouse(const QModelIndex& index)
{
    // A view may report an index without a row; that is no station at all.
    if (!index.isValid())
        return;
    itemUnderMouse().setStation(int(index.data(ArchiveObjectModel::ObjectIdRole).toUInt()));
}
