#pragma once

// The schedule's tag sets and their occurrences around today, with
// astronomical times from the project's location.

#include <QAbstractListModel>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
template <class T>
class ArrayChange;
} // namespace Archive
namespace Scheduling {
class Event;
}
class AstronomicalEventCalculator;

class ScheduleTagSetModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ScheduleTagSetModel(AstronomicalEventCalculator& calculator, QObject* parent = nullptr);
    ~ScheduleTagSetModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);
    void onScheduleViewStateChanged(const Archive::ObjectChangeSignal& signal);
    void onEventArrayChanged(const Archive::ArrayChange<Scheduling::Event>& changes);

signals:
    void scheduleChanged();
    void scheduleObjectsChanged();

private:
    AstronomicalEventCalculator& m_calculator;
};
