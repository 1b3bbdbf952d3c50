/*
 * Sorts the source's station models and adds the drag flag to each row, even where the source does
 * not grant it.
 */
#include "widgets/station_library/station_library_proxy_model.h"

StationLibraryProxyModel::StationLibraryProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
}

StationLibraryProxyModel::~StationLibraryProxyModel() = default;

Qt::ItemFlags StationLibraryProxyModel::flags(const QModelIndex& index) const
{
    return QSortFilterProxyModel::flags(index) | Qt::ItemIsDragEnabled;
}
