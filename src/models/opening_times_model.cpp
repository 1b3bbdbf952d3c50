#include "models/opening_times_model.h"

#include "archive/array_change.h"

OpeningTimesModel::OpeningTimesModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

OpeningTimesModel::~OpeningTimesModel() = default;

int OpeningTimesModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant OpeningTimesModel::data(const QModelIndex&, int) const
{
    return {};
}

void OpeningTimesModel::onTagSetArrayChanged(const Archive::ArrayChange<TagSet>&)
{
}
