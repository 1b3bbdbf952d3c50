#include "scheduling/views/time_zone_model.h"

TimeZoneModel::TimeZoneModel(const QString& folder, QObject* parent)
    : QAbstractListModel(parent), m_folder(folder)
{
}

TimeZoneModel::~TimeZoneModel() = default;

int TimeZoneModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant TimeZoneModel::data(const QModelIndex&, int) const
{
    return {};
}
