#include "scheduling/views/city_model.h"

CityModel::CityModel(const QString& folder, QObject* parent)
    : QAbstractListModel(parent), m_folder(folder)
{
}

CityModel::~CityModel() = default;

int CityModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant CityModel::data(const QModelIndex&, int) const
{
    return {};
}
