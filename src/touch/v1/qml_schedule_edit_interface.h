#pragma once

// The schedule page's edit actions as a theme calls them
// ("scheduleEditState"): each runs the same-named operation of the schedule
// coordinator and nothing else.

#include <QObject>

namespace Touch {
class ScheduleEditInterface;
}

namespace Touch::V1 {

class QmlScheduleEditInterface : public QObject
{
    Q_OBJECT

public:
    // The interface outlives the wrapper; without one every call does nothing.
    explicit QmlScheduleEditInterface(ScheduleEditInterface* edit, QObject* parent = nullptr);
    ~QmlScheduleEditInterface() override;

    Q_INVOKABLE void startAddNewEvent();
    Q_INVOKABLE void startEditSeries();
    Q_INVOKABLE void startEditInstance();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void commit();
    Q_INVOKABLE void deleteSeries();
    Q_INVOKABLE void deleteInstance();

private:
    ScheduleEditInterface* m_edit;
};

} // namespace Touch::V1
