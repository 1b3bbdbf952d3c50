#pragma once

// The choices a theme's event editor offers (how an event repeats and ends,
// clock or astronomical time, which astronomical event, week days, weeks of
// the month) as ready list models, and the largest astronomical offset it
// lets the user pick. Everything is fixed at construction.

#include <QObject>

class QAbstractListModel;

namespace Touch::V1 {

class QmlEditEventModelsAndConstants : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* astroTypeModel READ astroTypeModel CONSTANT)
    Q_PROPERTY(QObject* eventEndTypeModel READ eventEndTypeModel CONSTANT)
    Q_PROPERTY(QObject* recurrenceTypeModel READ recurrenceTypeModel CONSTANT)
    Q_PROPERTY(QObject* recurrenceEndTypeModel READ recurrenceEndTypeModel CONSTANT)
    Q_PROPERTY(QObject* weeklyDaysTypeModel READ weeklyDaysTypeModel CONSTANT)
    Q_PROPERTY(QObject* monthlyWeeksTypeModel READ monthlyWeeksTypeModel CONSTANT)
    Q_PROPERTY(QObject* timeTypeModel READ timeTypeModel CONSTANT)
    Q_PROPERTY(int maxAstroOffset READ maxAstroOffset CONSTANT)

public:
    // Minutes, the unit of an event's astronomical offsets.
    static constexpr int MaxAstroOffset = 240;

    explicit QmlEditEventModelsAndConstants(QObject* parent = nullptr);
    ~QmlEditEventModelsAndConstants() override;

    QObject* astroTypeModel() const;
    QObject* eventEndTypeModel() const;
    QObject* recurrenceTypeModel() const;
    QObject* recurrenceEndTypeModel() const;
    QObject* weeklyDaysTypeModel() const;
    QObject* monthlyWeeksTypeModel() const;
    QObject* timeTypeModel() const;
    int maxAstroOffset() const { return MaxAstroOffset; }

private:
    void createModels();

    QAbstractListModel* m_recurrenceTypes = nullptr;
    QAbstractListModel* m_recurrenceEndTypes = nullptr;
    QAbstractListModel* m_timeTypes = nullptr;
    QAbstractListModel* m_astroTypes = nullptr;
    QAbstractListModel* m_eventEndTypes = nullptr;
    QAbstractListModel* m_days = nullptr;
    QAbstractListModel* m_weeks = nullptr;
};

} // namespace Touch::V1
