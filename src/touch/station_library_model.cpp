#include "touch/station_library_model.h"

#include "touch/station_model_library.h"

StationLibraryModel::StationLibraryModel(const StationModelLibrary& library, QObject* parent)
    : QAbstractListModel(parent)
    , m_library(library)
{
}

StationLibraryModel::~StationLibraryModel() = default;

int StationLibraryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_library.count();
}

int StationLibraryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant StationLibraryModel::headerData(int section, Qt::Orientation, int role) const
{
    if (section == 0 && role == Qt::DisplayRole)
        return tr("Name");
    return {};
}

QVariant StationLibraryModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const StationModel* model = m_library.modelAt(index.row());
    if (!model)
        return {};
    if (role == KeyRole)
        return model->key;
    if (role == Qt::DisplayRole && index.column() == 0)
        return model->name;
    return {};
}
