#include "touch/station_library_model.h"

StationLibraryModel::StationLibraryModel(const std::vector<std::unique_ptr<StationModel>>& models, QObject* parent)
    : QAbstractListModel(parent)
    , m_models(models)
{
}

StationLibraryModel::~StationLibraryModel() = default;

int StationLibraryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_models.size());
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
    if (index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_models.size())
        return {};
    const StationModel* model = m_models[static_cast<std::size_t>(index.row())].get();
    if (role == KeyRole)
        return model->key;
    if (role == Qt::DisplayRole && index.column() == 0)
        return model->name;
    return {};
}
