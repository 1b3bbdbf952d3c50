#include "models/schedule_tag_set_model.h"

#include "archive/array_change.h"
#include "archive/change_signals.h"

ScheduleTagSetModel::ScheduleTagSetModel(AstronomicalEventCalculator& calculator, QObject* parent)
    : QAbstractListModel(parent), m_calculator(calculator)
{
}

ScheduleTagSetModel::~ScheduleTagSetModel() = default;

int ScheduleTagSetModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant ScheduleTagSetModel::data(const QModelIndex&, int) const
{
    return {};
}

void ScheduleTagSetModel::onProjectPropertiesChanged(const Archive::ObjectChangeSignal&)
{
}

void ScheduleTagSetModel::onScheduleViewStateChanged(const Archive::ObjectChangeSignal&)
{
}

void ScheduleTagSetModel::onEventArrayChanged(const Archive::ArrayChange<Scheduling::Event>&)
{
}
