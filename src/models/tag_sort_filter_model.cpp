#include "models/tag_sort_filter_model.h"

TagSortFilterModel::TagSortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

TagSortFilterModel::~TagSortFilterModel() = default;
