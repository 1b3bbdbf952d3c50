#include "models/tag_set_filter_model.h"

TagSetFilterModel::TagSetFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

TagSetFilterModel::~TagSetFilterModel() = default;
