#pragma once

// The schedule's tag sets and their occurrences around today, with
// astronomical times from the project's location.

#include <QAbstractListModel>

class AstronomicalEventCalculator;

class ScheduleTagSetModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ScheduleTagSetModel(AstronomicalEventCalculator& calculator, QObject* parent = nullptr);
    ~ScheduleTagSetModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;


signals:
    void scheduleChanged();
    void scheduleObjectsChanged();

private:
    AstronomicalEventCalculator& m_calculator;
};
